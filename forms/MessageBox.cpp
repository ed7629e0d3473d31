#include "forms/MessageBox.h"

#include "forms/Application.h"

namespace forms {

int MsgBox(const std::wstring& prompt, UINT style) { return MsgBox(prompt, style, App::Title()); }

int MsgBox(const std::wstring& prompt, UINT style, const std::wstring& title) {
    // Owned by the active window, so that the box is modal to it.
    return MessageBoxW(GetActiveWindow(), prompt.c_str(), title.c_str(), style);
}

} // namespace forms
