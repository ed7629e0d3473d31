#include "forms/OptionButton.h"

namespace forms {

OptionButton::OptionButton(Form& parent, std::wstring caption, ControlPlace design, int tabIndex,
                           std::int16_t index, std::function<void(std::int16_t Index)> click)
    : Control(parent, design, tabIndex), mCaption(std::move(caption)), mIndex(index), mClick(std::move(click)) {}

HWND OptionButton::CreateWindowIn(HWND parent, int x, int y, int width, int height) {
    // BS_RADIOBUTTON leaves the value to us: the form keeps one chosen.
    HWND window = CreateChild(parent, L"BUTTON", mCaption, WS_TABSTOP | BS_RADIOBUTTON, 0, x, y, width, height);
    if (window) SendMessageW(window, BM_SETCHECK, mValue ? BST_CHECKED : BST_UNCHECKED, 0);
    return window;
}

void OptionButton::SetValue(bool value) {
    mValue = value;
    if (Handle()) SendMessageW(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void OptionButton::OnCommand(WORD notification) {
    if (notification != BN_CLICKED) return;
    SetValue(true);
    if (mClick) mClick(mIndex);
}

} // namespace forms
