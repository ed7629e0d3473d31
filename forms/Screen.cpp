#include "forms/Screen.h"

#include "forms/Handle.h"
#include "base/Twips.h"

#include <windows.h>

namespace forms::Screen {

namespace {

struct ScreenDpi {
    int x;
    int y;
};

// Read once, both at once: the system's DPI holds for the process's life, and
// each reading takes a device context of the screen, a round trip to the
// system, where a window and its controls convert twips dozens of times as
// they come up.
const ScreenDpi& Dpi() {
    static const ScreenDpi dpi = [] {
        const WindowDC screen(nullptr);
        const auto read = [&screen](int index) {
            const int value = GetDeviceCaps(screen.Get(), index);
            return value > 0 ? value : 96;
        };
        return ScreenDpi{read(LOGPIXELSX), read(LOGPIXELSY)};
    }();
    return dpi;
}

} // namespace

int DpiX() { return Dpi().x; }
int DpiY() { return Dpi().y; }
int WidthPixels() { return GetSystemMetrics(SM_CXSCREEN); }
int HeightPixels() { return GetSystemMetrics(SM_CYSCREEN); }
int WidthTwips() { return PixelsToTwipsX(WidthPixels()); }
int HeightTwips() { return PixelsToTwipsY(HeightPixels()); }
int TwipsToPixelsX(int twips) { return base::TwipsToPixels(twips, DpiX()); }
int TwipsToPixelsY(int twips) { return base::TwipsToPixels(twips, DpiY()); }
int PixelsToTwipsX(int pixels) { return base::PixelsToTwips(pixels, DpiX()); }
int PixelsToTwipsY(int pixels) { return base::PixelsToTwips(pixels, DpiY()); }

} // namespace forms::Screen
