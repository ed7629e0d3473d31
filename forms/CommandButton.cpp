#include "forms/CommandButton.h"

namespace forms {

CommandButton::CommandButton(Form& parent, std::wstring caption, ControlPlace design, int tabIndex,
                             ButtonRole role, std::function<void()> click)
    : Control(parent, design, tabIndex), mCaption(std::move(caption)), mRole(role), mClick(std::move(click)) {}

HWND CommandButton::CreateWindowIn(HWND parent, int x, int y, int width, int height) {
    const DWORD style = WS_TABSTOP | (mRole == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND window = CreateChild(parent, L"BUTTON", mCaption, style, 0, x, y, width, height);
    // Inside the button's edges.
    FitCaption(window, mCaption, 2 * GetSystemMetrics(SM_CXEDGE));
    return window;
}

void CommandButton::OnCommand(WORD notification) {
    if (notification == BN_CLICKED) PerformClick();
}

void CommandButton::PerformClick() {
    if (mClick) mClick();
}

} // namespace forms
