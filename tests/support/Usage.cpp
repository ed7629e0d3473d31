/*
 * Gives the usage window's tests the expected help text, and rectangles in pixels that can be
 * compared and printed.
 */
#include "tests/support/Usage.h"

#include "Version.h"
#include "forms/Screen.h"
#include "tests/support/Win.h"
#include "usage/HelpText.h"

namespace testing_support {

std::wstring HelpTextOfThisBuild() {
    return zentrova::BuildHelpText(ZENTROVA_VERSION_MAJOR, ZENTROVA_VERSION_MINOR, ZENTROVA_VERSION_PATCH);
}

RECT PlaceInParent(HWND control) {
    RECT r = WindowRect(control);
    // A RECT is passed as two points, its top left and bottom right corners.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT TwipsToPixels(int left, int top, int width, int height) {
    using forms::Screen::TwipsToPixelsX;
    using forms::Screen::TwipsToPixelsY;
    const int x = TwipsToPixelsX(left), y = TwipsToPixelsY(top);
    // Position and size are converted separately and then added; converting left + width at once
    // could round to another pixel.
    return {x, y, x + TwipsToPixelsX(width), y + TwipsToPixelsY(height)};
}

std::wstring Describe(const RECT& r) {
    return L"(" + std::to_wstring(r.left) + L", " + std::to_wstring(r.top) + L", " + std::to_wstring(r.right) +
           L", " + std::to_wstring(r.bottom) + L")";
}

} // namespace testing_support
