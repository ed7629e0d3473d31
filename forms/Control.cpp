#include "forms/Control.h"

#include "forms/Font.h"
#include "forms/Form.h"
#include "forms/Screen.h"

namespace forms {

Control::Control(Form& parent, ControlPlace design, int tabIndex)
    : mParent(parent), mDesign(design), mPlace(design), mTabIndex(tabIndex) {
    parent.AddControl(*this);
}

Control::~Control() {
    if (mWindow) DestroyWindow(mWindow);
    mParent.RemoveControl(*this);
}

void Control::CreateIn(HWND parent) {
    // Drops what earlier Move calls set, so a reload starts from the design place.
    mPlace = mDesign;
    mWindow = CreateWindowIn(parent, Screen::TwipsToPixelsX(mPlace.left), Screen::TwipsToPixelsY(mPlace.top),
                             Screen::TwipsToPixelsX(mPlace.width), Screen::TwipsToPixelsY(mPlace.height));
}

HWND Control::CreateChild(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
                          DWORD exStyle, int x, int y, int width, int height) {
    HWND window = CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                  x, y, width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window && FontIsUsable(DefaultFont()))
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
    return window;
}

void Control::FitCaption(HWND window, const std::wstring& caption, int reserved) {
    if (!window) return;
    RECT client{};
    GetClientRect(window, &client);
    const HFONT font = DefaultFontFitting(caption, client.right - reserved);
    if (font != reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) && FontIsUsable(font))
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Control::Move(int left, int top) { Move(left, top, mPlace.width, mPlace.height); }

void Control::Move(int left, int top, int width, int height) {
    mPlace = ControlPlace{left, top, width, height};
    Place();
}

void Control::Place() const {
    if (!mWindow) return;
    const RECT wanted{Screen::TwipsToPixelsX(mPlace.left), Screen::TwipsToPixelsY(mPlace.top),
                      Screen::TwipsToPixelsX(mPlace.left) + Screen::TwipsToPixelsX(mPlace.width),
                      Screen::TwipsToPixelsY(mPlace.top) + Screen::TwipsToPixelsY(mPlace.height)};
    // A control already in its place is left alone: each move is a round
    // trip to the system, and a form places its controls again at its first
    // showing.
    RECT now{};
    GetWindowRect(mWindow, &now);
    MapWindowPoints(nullptr, GetParent(mWindow), reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&now, &wanted)) return;
    SetWindowPos(mWindow, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetFocus() {
    if (mWindow) ::SetFocus(mWindow);
}

} // namespace forms
