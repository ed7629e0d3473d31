// What the tests of the usage window share: the text it must show and its
// layout in pixels.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// The help text with the version that this build gives the program.
std::wstring HelpTextOfThisBuild();

// A control's rectangle in its parent's client area, in pixels.
RECT PlaceInParent(HWND control);
// A rectangle given in twips, in pixels at the screen's DPI as the forms
// layer places controls.
RECT TwipsToPixels(int left, int top, int width, int height);
std::wstring Describe(const RECT& r);

} // namespace testing_support
