// Where a window stands and how large it is, in twips and in pixels, and
// where it comes up at its first showing.
#include "forms/Form.h"

#include "forms/Screen.h"

namespace forms {

namespace {

// Without a window the rectangle is all zero, so the position and size getters return 0 before
// loading.
RECT OuterRect(HWND window) {
    RECT r{};
    if (window) GetWindowRect(window, &r);
    return r;
}

// A client rectangle starts at 0,0, which is why right and bottom serve as width and height below.
RECT ClientRect(HWND window) {
    RECT r{};
    if (window) GetClientRect(window, &r);
    return r;
}

} // namespace

// Show calls this once per load, before the window becomes visible, so the user does not see it
// jump. Except with Manual, it overrides a position set earlier by Move.
void Form::PlaceAtFirstShowing() {
    if (mDesign.startPosition == StartPosition::Manual) return;
    const RECT outer = OuterRect(mWindow);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // The screen is the fallback, also for CenterOwner when the owner is hidden or there is none.
    RECT area{0, 0, Screen::WidthPixels(), Screen::HeightPixels()};
    if (mDesign.startPosition == StartPosition::CenterOwner) {
        HWND owner = GetWindow(mWindow, GW_OWNER);
        // Without an owner, the thread's active window stands in for it.
        if (!owner) owner = GetActiveWindow();
        if (owner && owner != mWindow && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    }
    // Half of the spare room goes on each side. Over an owner from 100 to 900, a window 320 wide
    // starts at 100 + (800 - 320) / 2 = 340. A window larger than the area gets a start before its
    // edge.
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    // A window that covers the screen is in its place already; each change
    // of place is a round trip to the system.
    if (left == outer.left && top == outer.top) return;
    SetWindowPos(mWindow, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::Left() const { return Screen::PixelsToTwipsX(OuterRect(mWindow).left); }
int Form::Top() const { return Screen::PixelsToTwipsY(OuterRect(mWindow).top); }
int Form::Width() const {
    const RECT r = OuterRect(mWindow);
    return Screen::PixelsToTwipsX(r.right - r.left);
}
int Form::Height() const {
    const RECT r = OuterRect(mWindow);
    return Screen::PixelsToTwipsY(r.bottom - r.top);
}

void Form::SetSize(int widthTwips, int heightTwips) {
    Load();
    // Neither side needs the current rectangle, as both are replaced.
    SetWindowPos(mWindow, nullptr, 0, 0, Screen::TwipsToPixelsX(widthTwips), Screen::TwipsToPixelsY(heightTwips),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Move(int leftTwips, int topTwips) {
    Load();
    SetWindowPos(mWindow, nullptr, Screen::TwipsToPixelsX(leftTwips), Screen::TwipsToPixelsY(topTwips), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::ScaleWidthPixels() const { return ClientRect(mWindow).right; }
int Form::ScaleHeightPixels() const { return ClientRect(mWindow).bottom; }
int Form::ScaleWidth() const { return Screen::PixelsToTwipsX(ScaleWidthPixels()); }
int Form::ScaleHeight() const { return Screen::PixelsToTwipsY(ScaleHeightPixels()); }

} // namespace forms
