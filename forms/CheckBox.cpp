#include "forms/CheckBox.h"

namespace forms {

CheckBox::CheckBox(Form& parent, std::wstring caption, ControlPlace design, int tabIndex, std::int16_t value,
                   std::int16_t index, std::function<void(std::int16_t Index)> click)
    : Control(parent, design, tabIndex), mCaption(std::move(caption)), mDesignValue(value), mValue(value),
      mIndex(index), mClick(std::move(click)) {}

HWND CheckBox::CreateWindowIn(HWND parent, int x, int y, int width, int height) {
    mValue = mDesignValue;
    // BS_3STATE leaves the value to us. Windows' own three-state cycle would
    // take a checked box to greyed and a greyed one to clear; a user expects
    // a click on a greyed box to check it and the next click to clear it.
    HWND window = CreateChild(parent, L"BUTTON", mCaption, WS_TABSTOP | BS_3STATE, 0, x, y, width, height);
    if (window) SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(mValue), 0);
    // The caption stands right of the box and a gap.
    FitCaption(window, mCaption, GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE));
    return window;
}

void CheckBox::SetValue(std::int16_t value) {
    mValue = value;
    if (Handle()) SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void CheckBox::OnCommand(WORD notification) {
    if (notification != BN_CLICKED) return;
    // A click on a clear or a greyed box checks it; a click on a checked box clears it.
    SetValue(mValue == kChecked ? kUnchecked : kChecked);
    if (mClick) mClick(mIndex);
}

} // namespace forms
