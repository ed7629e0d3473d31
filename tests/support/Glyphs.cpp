#include "tests/support/Glyphs.h"

#include "tests/support/Win.h"

#include <algorithm>
#include <set>

namespace testing_support {

namespace {

using Column = std::vector<bool>;

bool IsEmpty(const Column& column) { return std::none_of(column.begin(), column.end(), [](bool dark) { return dark; }); }

// Whether the cells [x, x + advance) and [x + advance, x + 2 advance) are
// the same picture, one with ink in it and not a uniform one (a line).
bool SameCell(const std::vector<Column>& columns, int x, int advance) {
    std::set<Column> distinct;
    for (int i = 0; i < advance; ++i) {
        const Column& here = columns[static_cast<std::size_t>(x + i)];
        if (here != columns[static_cast<std::size_t>(x + advance + i)]) return false;
        distinct.insert(here);
    }
    return distinct.size() >= 2 && std::any_of(distinct.begin(), distinct.end(), [](const Column& c) { return !IsEmpty(c); });
}

bool HasJapanese(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t ch) { return ch >= 0x3000; });
}

struct Found {
    std::vector<std::wstring> texts;
};

BOOL CALLBACK CheckControl(HWND control, LPARAM parameter) {
    auto* found = reinterpret_cast<Found*>(parameter);
    const std::wstring className = ClassOf(control);
    const std::wstring text = TextOf(control);
    if (!IsWindowVisible(control) || !HasJapanese(text)) return TRUE;
    if (_wcsicmp(className.c_str(), L"Button") != 0 && _wcsicmp(className.c_str(), L"Static") != 0) return TRUE;
    RECT area = ClientRectOnScreen(control);
    // Inside a button's frame and focus rectangle, whose lines repeat at every column.
    if (_wcsicmp(className.c_str(), L"Button") == 0 &&
        (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
        InflateRect(&area, -5, -5);
    }
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return TRUE;
    if (ShowsMissingGlyphBoxes(CaptureScreen(area), width, height)) found->texts.push_back(text);
    return TRUE;
}

} // namespace

bool ShowsMissingGlyphBoxes(const std::vector<std::uint32_t>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    std::vector<Column> columns(static_cast<std::size_t>(width), Column(static_cast<std::size_t>(height)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            const int level = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            columns[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = level < 96;
        }
    }
    // A box is about as wide as the font is high: a longer period is text
    // that repeats itself, such as a folder name typed twice.
    HDC screen = GetDC(nullptr);
    const int widest = MulDiv(24, GetDeviceCaps(screen, LOGPIXELSY), 96);
    ReleaseDC(nullptr, screen);
    for (int advance = 3; advance <= std::min(widest, width / 3); ++advance) {
        for (int x = 0; x + 3 * advance <= width; ++x) {
            if (SameCell(columns, x, advance) && SameCell(columns, x + advance, advance)) return true;
        }
    }
    return false;
}

std::vector<std::wstring> ControlsDrawnAsBoxes(HWND window) {
    Found found;
    EnumChildWindows(window, &CheckControl, reinterpret_cast<LPARAM>(&found));
    return found.texts;
}

} // namespace testing_support
