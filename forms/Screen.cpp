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

// Read once: the system's DPI holds for the process's life, and each reading
// takes a device context of the screen, a round trip to the system, where a
// window and its controls convert twips dozens of times as they come up.
int DpiX() {
    static const int dpi = Dpi(LOGPIXELSX);
    return dpi;
}
int DpiY() {
    static const int dpi = Dpi(LOGPIXELSY);
    return dpi;
}
int WidthPixels() { return GetSystemMetrics(SM_CXSCREEN); }
int HeightPixels() { return GetSystemMetrics(SM_CYSCREEN); }
int WidthTwips() { return PixelsToTwipsX(WidthPixels()); }
int HeightTwips() { return PixelsToTwipsY(HeightPixels()); }
int TwipsToPixelsX(int twips) { return base::TwipsToPixels(twips, DpiX()); }
int TwipsToPixelsY(int twips) { return base::TwipsToPixels(twips, DpiY()); }
int PixelsToTwipsX(int pixels) { return base::PixelsToTwips(pixels, DpiX()); }
int PixelsToTwipsY(int pixels) { return base::PixelsToTwips(pixels, DpiY()); }

} // namespace forms::Screen
