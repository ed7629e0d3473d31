#include "forms/ComboBox.h"

namespace forms {

ComboBox::ComboBox(Form& parent, ControlPlace design, int tabIndex, std::vector<std::wstring> items,
                   std::function<void()> change)
    : Control(parent, design, tabIndex), mItems(std::move(items)), mChange(std::move(change)) {}

HWND ComboBox::CreateWindowIn(HWND parent, int x, int y, int width, int height) {
    HWND window = CreateChild(parent, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, x, y, width,
                              height);
    if (!window) return window;
    for (const std::wstring& item : mItems) SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(mIndex), 0);
    return window;
}

void ComboBox::SetListIndex(int index) {
    mIndex = index;
    if (Handle()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ComboBox::OnCommand(WORD notification) {
    if (notification != CBN_SELCHANGE) return;
    const LRESULT chosen = SendMessageW(Handle(), CB_GETCURSEL, 0, 0);
    if (chosen == CB_ERR || chosen == mIndex) return;
    mIndex = static_cast<int>(chosen);
    if (mChange) mChange();
}

} // namespace forms
