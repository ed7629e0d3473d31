#include "forms/Font.h"

#include "forms/Handle.h"
#include "forms/Screen.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

namespace forms {

namespace {

// Where fonts are enumerated and measured: a memory DC of the screen's kind
// measures as the screen does, and making one needs no round trip to the
// system, which taking the screen's own DC does.
UniqueDC MeasuringDc() { return UniqueDC(CreateCompatibleDC(nullptr)); }

// Japanese UI faces, the narrow ones first: the controls were laid out in
// twips for them. Windows has the first ones; the others are what fontconfig
// offers on Linux desktops.
const wchar_t* const kJapaneseUiFaces[] = {
    L"MS UI Gothic", L"ＭＳ Ｐゴシック", L"Meiryo UI", L"Yu Gothic UI",
    L"IPAPGothic", L"IPAexGothic", L"Noto Sans CJK JP", L"VL PGothic", L"TakaoPGothic",
};

struct JapaneseFaces {
    std::vector<std::wstring> proportional;
    std::vector<std::wstring> fixed;
};

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    auto* faces = reinterpret_cast<JapaneseFaces*>(found);
    // "@" faces are the same fonts turned for vertical text.
    if (font->lfFaceName[0] == L'@') return 1;
    ((font->lfPitchAndFamily & 3) == FIXED_PITCH ? faces->fixed : faces->proportional).push_back(font->lfFaceName);
    return 1;
}

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Whether the system has the face with the Japanese characters. Asked by
// name, the system looks at that face alone; listing every Japanese face
// makes Wine load each face of the system, about 2 ms of a start.
bool HasJapaneseFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    std::wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The face that the controls' Japanese text is drawn in. Only a face that
// the system really has: Wine maps any face it lacks to its fixed-pitch
// Japanese font, whose wider text no longer fits the controls. "" when no
// font has the Japanese characters.
std::wstring JapaneseUiFace() {
    const UniqueDC screen = MeasuringDc();
    for (const wchar_t* face : kJapaneseUiFaces) {
        if (HasJapaneseFace(screen.Get(), face)) return face;
    }
    JapaneseFaces faces;
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    EnumFontFamiliesExW(screen.Get(), &wanted, &CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    if (!faces.proportional.empty()) return faces.proportional.front();
    if (!faces.fixed.empty()) return faces.fixed.front();
    return {};
}

} // namespace

HFONT DefaultFont() {
    static UniqueFont font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        LOGFONTW logFont{};
        // The system's message font gives the size; 9 points without it.
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) logFont = metrics.lfMessageFont;
        else logFont.lfHeight = -Screen::TwipsToPixelsY(9 * 20);
        // The message font itself may have no Japanese (Wine's has none, and
        // links none to it): the text asks for a Japanese font by its face
        // and the Japanese character set.
        const std::wstring face = JapaneseUiFace();
        if (!face.empty()) {
            std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), L'\0');
            face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
            logFont.lfCharSet = SHIFTJIS_CHARSET;
        }
        return UniqueFont(CreateFontIndirectW(&logFont));
    }();
    return font ? font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

namespace {

int TextWidth(HFONT font, const std::wstring& text) {
    const UniqueDC screen = MeasuringDc();
    const SelectedObject selected(screen.Get(), font);
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

HFONT DefaultFontFitting(const std::wstring& text, int room) {
    const HFONT font = DefaultFont();
    if (text.empty() || TextWidth(font, text) <= room) return font;
    LOGFONTW logFont{};
    if (!GetObjectW(font, sizeof logFont, &logFont) || logFont.lfHeight >= 0) return font;
    // Made once for each size and kept for the program's life: the controls
    // that show them go with the program.
    static std::vector<std::pair<LONG, UniqueFont>> smaller;
    for (LONG height = logFont.lfHeight + 1; height < 0; ++height) {
        auto made = std::find_if(smaller.begin(), smaller.end(), [height](const auto& kept) { return kept.first == height; });
        if (made == smaller.end()) {
            LOGFONTW sized = logFont;
            sized.lfHeight = height;
            smaller.emplace_back(height, UniqueFont(CreateFontIndirectW(&sized)));
            made = smaller.end() - 1;
        }
        if (!made->second) break;
        if (TextWidth(made->second.Get(), text) <= room) return made->second.Get();
    }
    return font;
}

namespace {

bool IsFarEast(BYTE charset) {
    return charset == SHIFTJIS_CHARSET || charset == HANGUL_CHARSET || charset == GB2312_CHARSET ||
           charset == CHINESEBIG5_CHARSET;
}

// The width of a full-width character (an ideographic space) in the font.
int FullWidthCell(HFONT font) {
    const UniqueDC screen = MeasuringDc();
    SelectedObject selected(screen.Get(), font);
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), L"\x3000", 1, &size);
    return size.cx;
}

} // namespace

bool FontIsUsable(HFONT font) {
    if (!font) return false;
    const UniqueDC screen = MeasuringDc();
    const SelectedObject selected(screen.Get(), font);
    TEXTMETRICW metrics{};
    return GetTextMetricsW(screen.Get(), &metrics) && metrics.tmHeight > 0;
}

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
