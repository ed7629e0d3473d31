#include "forms/Screen.h"

#include "forms/Handle.h"
#include "base/Twips.h"

#include <windows.h>

namespace forms::Screen {

namespace {

int Dpi(int index) {
    WindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.Get(), index);
    return dpi > 0 ? dpi : 96;
}

} // namespace

int DpiX() { return Dpi(LOGPIXELSX); }
int DpiY() { return Dpi(LOGPIXELSY); }
int WidthPixels() { return GetSystemMetrics(SM_CXSCREEN); }
int HeightPixels() { return GetSystemMetrics(SM_CYSCREEN); }
int WidthTwips() { return PixelsToTwipsX(WidthPixels()); }
int HeightTwips() { return PixelsToTwipsY(HeightPixels()); }
int TwipsToPixelsX(int twips) { return base::TwipsToPixels(twips, DpiX()); }
int TwipsToPixelsY(int twips) { return base::TwipsToPixels(twips, DpiY()); }
int PixelsToTwipsX(int pixels) { return base::PixelsToTwips(pixels, DpiX()); }
int PixelsToTwipsY(int pixels) { return base::PixelsToTwips(pixels, DpiY()); }

} // namespace forms::Screen
