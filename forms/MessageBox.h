#pragma once

#include <windows.h>

#include <string>

namespace forms {

// A message box titled with the application title unless told otherwise.
int MsgBox(const std::wstring& prompt, UINT style = MB_OK | MB_ICONINFORMATION);
int MsgBox(const std::wstring& prompt, UINT style, const std::wstring& title);
// MessageBoxW with the text in a font that has its characters.
int ShowMessageBox(HWND owner, const std::wstring& prompt, const std::wstring& title, UINT style) noexcept;

} // namespace forms
