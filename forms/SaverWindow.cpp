#include "forms/SaverWindow.h"

#include <cstdlib>

namespace forms {

RECT SaverWindow::VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void SaverWindow::PlacePixels(const RECT& area) {
    Load();
    SetWindowPos(Handle(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT SaverWindow::ParentClientArea() const {
    RECT area{};
    if (IsChildWindow()) GetClientRect(GetParent(Handle()), &area);
    return area;
}

bool SaverWindow::IsChildWindow() const {
    return Handle() && (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD) != 0;
}

void SaverWindow::Form_Click() {
    if (!IsChildWindow()) Form_UserInput();
}

void SaverWindow::Form_KeyDown(std::int16_t KeyCode) {
    (void)KeyCode;
    if (!IsChildWindow()) Form_UserInput();
}

LRESULT SaverWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsChildWindow()) {
        // A click on the preview leaves the focus where it was.
        if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
        return Form::OnMessage(message, wParam, lParam);
    }
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(nullptr);
        // A button pressed: the system asks for the pointer first, naming the
        // press, so the user is back then, not only when the button is let go.
        switch (HIWORD(lParam)) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            Form_UserInput();
            break;
        default:
            break;
        }
        return TRUE;
    // WM_KEYDOWN comes as Form_KeyDown.
    case WM_SYSKEYDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        Form_UserInput();
        return 0;
    case WM_MOUSEMOVE: {
        POINT at = PointOf(lParam);
        ClientToScreen(Handle(), &at);
        // The system's move as the window comes up under the pointer gives
        // the start. Asked before, Wine may answer with where it last saw the
        // pointer over one of its windows, which it may have left since.
        if (!mStart) {
            mStart = at;
            return 0;
        }
        if (std::abs(at.x - mStart->x) > kMoveThreshold || std::abs(at.y - mStart->y) > kMoveThreshold)
            Form_UserInput();
        return 0;
    }
    default:
        break;
    }
    return Form::OnMessage(message, wParam, lParam);
}

} // namespace forms
