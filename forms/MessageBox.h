#pragma once

#include <windows.h>

#include <string>

namespace forms {

// A message box titled with the application title unless told otherwise.
int MsgBox(const std::wstring& prompt, UINT style = MB_OK | MB_ICONINFORMATION);
int MsgBox(const std::wstring& prompt, UINT style, const std::wstring& title);

} // namespace forms
