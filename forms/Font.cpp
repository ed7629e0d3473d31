#include "forms/Font.h"

#include "forms/Handle.h"
#include "forms/Screen.h"

namespace forms {

HFONT DefaultFont() {
    static UniqueFont font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
        return UniqueFont();
    }();
    return font ? font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

namespace {

bool IsFarEast(BYTE charset) {
    return charset == SHIFTJIS_CHARSET || charset == HANGUL_CHARSET || charset == GB2312_CHARSET ||
           charset == CHINESEBIG5_CHARSET;
}

// The width of a full-width character (an ideographic space) in the font.
int FullWidthCell(HFONT font) {
    WindowDC screen(nullptr);
    SelectedObject selected(screen.Get(), font);
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), L"\x3000", 1, &size);
    return size.cx;
}

} // namespace

HFONT CreatePointFont(const std::wstring& face, int points, BYTE charset, bool bold) {
    LOGFONTW logFont{};
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfCharSet = charset;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    // A point is 20 twips: the font scales by the same rule as the controls.
    const int size = Screen::TwipsToPixelsY(points * 20);
    // A fixed-pitch Japanese font draws a full-width character as two
    // half-width cells of whole pixels, so at an odd size it is a pixel wider
    // than the size (16 pixels at 15): text laid out for the size would wrap
    // early. Such a font takes the next size down whose character fits.
    for (int height = size;; --height) {
        logFont.lfHeight = -height;
        UniqueFont font(CreateFontIndirectW(&logFont));
        if (!font || height <= 1 || !IsFarEast(charset) || FullWidthCell(font.Get()) <= size) return font.Release();
    }
}

} // namespace forms
