#include "forms/Screen.h"

#include "forms/Handle.h"

#include <windows.h>

namespace forms::Screen {

namespace {

int Dpi(int index) {
    WindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.Get(), index);
    return dpi > 0 ? dpi : 96;
}

int RoundDiv(int value, int divisor) {
    return value >= 0 ? (value + divisor / 2) / divisor : -((-value + divisor / 2) / divisor);
}

} // namespace

// Twips per pixel are whole numbers at the common DPIs (15 at 96, 12 at 120,
// 10 at 144); at others the nearest whole number is taken.
int TwipsPerPixelX() { return RoundDiv(1440, Dpi(LOGPIXELSX)); }
int TwipsPerPixelY() { return RoundDiv(1440, Dpi(LOGPIXELSY)); }
int WidthPixels() { return GetSystemMetrics(SM_CXSCREEN); }
int HeightPixels() { return GetSystemMetrics(SM_CYSCREEN); }
int WidthTwips() { return WidthPixels() * TwipsPerPixelX(); }
int HeightTwips() { return HeightPixels() * TwipsPerPixelY(); }
int TwipsToPixelsX(int twips) { return RoundDiv(twips, TwipsPerPixelX()); }
int TwipsToPixelsY(int twips) { return RoundDiv(twips, TwipsPerPixelY()); }
int PixelsToTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
int PixelsToTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

} // namespace forms::Screen
