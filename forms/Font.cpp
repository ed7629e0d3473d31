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

HFONT CreatePointFont(const std::wstring& face, int points, BYTE charset, bool bold) {
    LOGFONTW logFont{};
    // A point is 20 twips: the font scales by the same rule as the controls.
    logFont.lfHeight = -Screen::TwipsToPixelsY(points * 20);
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfCharSet = charset;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&logFont);
}

} // namespace forms
