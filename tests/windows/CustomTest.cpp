// The usage window, created in this process, shown and driven through its
// controls and the keyboard as a user would, and read back from its windows.
#include "base/LittleEndian.h"
#include "forms/Events.h"
#include "forms/Handle.h"
#include "forms/Screen.h"
#include "tests/support/Input.h"
#include "tests/support/Usage.h"
#include "tests/support/Win.h"
#include "usage/Custom.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using forms::Screen::TwipsToPixelsX;
using forms::Screen::TwipsToPixelsY;

// Input from SendInput, and what it causes, arrive through the queue: it is
// pumped until nothing waits in it.
void PumpUntilIdle() {
    const auto end = Clock::now() + 5s;
    do forms::DoEvents();
    while (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0 && Clock::now() < end);
}

class UsageWindow : public testing::Test {
protected:
    void SetUp() override {
        form = &zentrova::Custom();
        form->Show();
        SetForegroundWindow(form->Handle());
        PumpUntil([this] { return GetForegroundWindow() == form->Handle(); }, 3s);
        PumpUntilIdle();
        // The controls as a user meets them: children of the window.
        HWND window = form->Handle();
        box = FindWindowExW(window, nullptr, L"Edit", nullptr);
        closeButton = FindWindowExW(window, nullptr, L"Button", L"閉じる");
        createButton = FindWindowExW(window, nullptr, L"Button", L"ショートカットを作成");
        ASSERT_TRUE(box && closeButton && createButton);
    }
    void TearDown() override { zentrova::ReleaseCustom(); }

    zentrova::CustomForm* form = nullptr;
    HWND box = nullptr;
    HWND closeButton = nullptr;
    HWND createButton = nullptr;
};

TEST_F(UsageWindow, TextBoxHoldsTheHelpTextWithThisBuildsVersion) {
    // That the text reaches the box: its lines are checked on their own
    // (HelpTextTest), its version on a build of another (UsageExe).
    EXPECT_EQ(TextOf(box), HelpTextOfThisBuild());
}

TEST_F(UsageWindow, DesignSettingsAndTheProgramsIcon) {
    HWND window = form->Handle();
    EXPECT_EQ(TextOf(window), L"Zentrova.exeの使い方");
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    for (LONG bit : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, TwipsToPixelsX(7440));
    EXPECT_EQ(client.bottom, TwipsToPixelsY(3195));
    const RECT outer = WindowRect(window);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);

    // Front of the stacking order first: the buttons lie over the text box.
    HWND first = GetWindow(window, GW_CHILD);
    EXPECT_EQ(first, createButton);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), closeButton);
    EXPECT_EQ(GetWindow(closeButton, GW_HWNDNEXT), box);
    for (HWND button : {closeButton, createButton})
        EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << "the window has no default button";

    // Long lines wrap: a vertical scroll bar only.
    const LONG boxStyle = GetWindowLongW(box, GWL_STYLE);
    for (LONG bit : {ES_MULTILINE, ES_READONLY, WS_VSCROLL}) EXPECT_EQ(boxStyle & bit, bit) << std::hex << bit;
    EXPECT_EQ(boxStyle & (WS_HSCROLL | ES_AUTOHSCROLL), 0);

    HICON icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    forms::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectW(colour.Get(), sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 32);
    EXPECT_EQ(bitmap.bmHeight, 32);
    // The 32 x 32 image with 256 colours, not another size scaled to 32: the
    // window's icon draws as that image, made into an icon on its own.
    const std::vector<std::uint8_t> group = ResourceBytes(nullptr, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    std::vector<std::uint8_t> image;
    for (std::size_t i = 0; group.size() >= 6 && i < base::U16At(group, 4); ++i) {
        const std::size_t entry = 6 + 14 * i;
        if (group[entry] == 32) image = ResourceBytes(nullptr, MAKEINTRESOURCEW(base::U16At(group, entry + 12)), RT_ICON);
    }
    ASSERT_GE(image.size(), 40u);
    EXPECT_EQ(image[14], 8) << "256 colours";
    HICON expected = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, 32, 32,
                                              LR_DEFAULTCOLOR);
    ASSERT_NE(expected, nullptr);
    for (const COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)})
        EXPECT_TRUE(DrawnIcon(icon, 32, background) == DrawnIcon(expected, 32, background));
    DestroyIcon(expected);
}

// The program's own items close the window menu, after the system's and a
// separator; the last is the version item.
TEST_F(UsageWindow, TheWindowMenuEndsWithTheVersionItem) {
    HMENU menu = GetSystemMenu(form->Handle(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 2);
    const auto textOf = [&](int position) {
        wchar_t text[64]{};
        GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
        return std::wstring(text);
    };
    EXPECT_EQ(textOf(count - 1), L"バージョン情報(&A)...");
    int close = -1, separator = -1;
    for (int position = 0; position < count - 1; ++position) {
        if (GetMenuItemID(menu, position) == SC_CLOSE) close = position;
        if (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) separator = position;
    }
    EXPECT_GE(close, 0) << "the system's items stay";
    EXPECT_GT(separator, close) << "a separator between the system's items and the program's";
}

// The buttons and labels are as large as the system's other text: their
// font has the height of the system's message font, in a Japanese face.
TEST_F(UsageWindow, TheButtonsTakeTheHeightOfTheSystemsMessageFont) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (HWND button : {closeButton, createButton}) {
        LOGFONTW font{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font, &font));
        EXPECT_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight) << TextOf(button);
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    }
}

TEST_F(UsageWindow, LayoutAtTheFirstShowingAndAfterEveryResize) {
    HWND window = form->Handle();
    const auto resize = [window](int width, int height) {
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"first showing", [] {}},
        {"larger", [&] { resize(900, 640); }},
        {"smaller than the buttons", [&] { resize(140, 90); }},
        {"maximised", [window] { ShowWindow(window, SW_MAXIMIZE); }},
        {"restored", [window] { ShowWindow(window, SW_RESTORE); }},
        {"minimised", [window] { ShowWindow(window, SW_MINIMIZE); }},
        {"restored again", [window] { ShowWindow(window, SW_RESTORE); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.change();
        PumpUntilIdle();
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(Describe(PlaceInParent(box)), Describe(client));

        EXPECT_EQ(Describe(PlaceInParent(closeButton)), Describe(TwipsToPixels(10, 10, 735, 375)));
        EXPECT_EQ(Describe(PlaceInParent(createButton)), Describe(TwipsToPixels(755, 10, 2295, 375)));
    }
}

TEST_F(UsageWindow, TheBoxHasTheFocusAndTabFollowsTheTabOrder) {
    EXPECT_EQ(GetFocus(), box);
    for (HWND next : {closeButton, createButton, box}) {
        PressKey(VK_TAB);
        EXPECT_TRUE(PumpUntil([next] { return GetFocus() == next; }, 3s)) << TextOf(next);
    }
}

// Keys typed from the keyboard are tried on the whole program (UsageExe);
// here the messages that change an edit box's text.
TEST_F(UsageWindow, EditingMessagesChangeNothing) {
    const auto selectAll = [this] { SendMessageW(box, EM_SETSEL, 0, -1); };
    struct Case {
        const char* name;
        std::function<void()> input;
    };
    const Case cases[] = {
        {"WM_CHAR", [this] { PostMessageW(box, WM_CHAR, L'z', 1); }},
        {"WM_CHAR of a line break", [this] { PostMessageW(box, WM_CHAR, L'\r', 1); }},
        {"WM_CHAR of a backspace", [&] { selectAll(); PostMessageW(box, WM_CHAR, L'\b', 1); }},
        {"WM_PASTE", [&] { selectAll(); SetClipboardText(L"pasted"); SendMessageW(box, WM_PASTE, 0, 0); }},
        {"WM_CUT", [&] { selectAll(); SendMessageW(box, WM_CUT, 0, 0); }},
        {"WM_CLEAR", [&] { selectAll(); SendMessageW(box, WM_CLEAR, 0, 0); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetFocus(box);
        test.input();
        PumpUntilIdle();
        EXPECT_EQ(GetFocus(), box);
        const std::wstring now = TextOf(box);
        EXPECT_TRUE(now == HelpTextOfThisBuild()) << "the text became: " << now.substr(0, 40);
        EXPECT_TRUE(form->Visible());
    }
}

TEST_F(UsageWindow, SelectedTextCanBeCopied) {
    const std::wstring text = HelpTextOfThisBuild();
    const std::wstring heading = L"◆このソフトの使い方";
    const auto start = text.find(heading);
    ASSERT_NE(start, std::wstring::npos);
    SetClipboardText(L"");
    SendMessageW(box, EM_SETSEL, start, start + heading.size());
    PressKey('C', true);
    EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == heading; }, 3s)) << "clipboard: " << ClipboardText().value_or(L"-");
}

// The carets of the line after "★" must stand under "ショートカットを実行": the
// box's font has to be fixed-pitch with full-width characters two half-width
// cells wide, and every character of the text must have a glyph in it.
TEST_F(UsageWindow, CaretsStandUnderTheWordsTheyMark) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW asked{};
    // This gives the font as it was asked for, not the one the system matched to it; the metrics,
    // widths and glyphs below test the real one.
    GetObjectW(font, sizeof asked, &asked);
    forms::WindowDC dc(box);
    EXPECT_STREQ(asked.lfFaceName, L"ＭＳ ゴシック");
    // A negative height means character height without internal leading: 9 points at 96 dpi give
    // -12.
    EXPECT_EQ(asked.lfHeight, -MulDiv(9, GetDeviceCaps(dc.Get(), LOGPIXELSY), 72));
    EXPECT_EQ(asked.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(asked.lfWeight, FW_NORMAL);

    // Measuring uses whatever font is selected in the DC, so this comes before every measurement.
    forms::SelectedObject selected(dc.Get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit is set for a variable pitch";
    const auto extent = [&](const std::wstring& piece) {
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), piece.c_str(), static_cast<int>(piece.size()), &size);
        return size.cx;
    };
    const std::wstring word = L"ショートカットを実行";
    // With a cell of 6 pixels, the ten characters of the word take 120, as do twenty carets;
    // twenty-one take 126.
    const LONG cell = extent(L"^");
    EXPECT_GT(cell, 0);
    EXPECT_EQ(extent(L"実"), 2 * cell);
    // Ten characters on each side: the star and the comma must be full-width too.
    EXPECT_EQ(extent(L"★\u3000設定を行ったら、"), extent(std::wstring(10, L'\u3000')));
    // Twenty carets cover the words; the twenty-first stands one cell past them.
    EXPECT_EQ(extent(std::wstring(20, L'^')), extent(word));
    EXPECT_EQ(extent(std::wstring(21, L'^')), extent(word) + cell);

    // Line breaks are left out, as they need no glyph.
    std::wstring characters;
    for (wchar_t c : HelpTextOfThisBuild())
        if (c != L'\r' && c != L'\n') characters += c;
    std::vector<WORD> glyphs(characters.size());
    GetGlyphIndicesW(dc.Get(), characters.c_str(), static_cast<int>(characters.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    // GGI_MARK_NONEXISTING_GLYPHS puts 0xFFFF where the font lacks a character.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << int(characters[i]);

    // Where the box itself puts the characters.
    const std::wstring text = HelpTextOfThisBuild();
    const auto wordAt = text.find(word + L"してください");
    const auto caretsAt = text.find(L'^');
    ASSERT_NE(wordAt, std::wstring::npos);
    ASSERT_NE(caretsAt, std::wstring::npos);
    // The two coordinates come packed in one value and are signed, since a character scrolled out
    // of view can lie at a negative position.
    const auto at = [this](std::size_t index) {
        const LRESULT position = SendMessageW(box, EM_POSFROMCHAR, index, 0);
        return POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    };
    EXPECT_EQ(at(caretsAt).x, at(wordAt).x);
    // The position of the character after each run is that run's right edge, so both ends are
    // compared.
    EXPECT_EQ(at(caretsAt + 20).x, at(wordAt + word.size()).x);
    EXPECT_EQ(at(caretsAt).y - at(wordAt).y, metrics.tmHeight) << "on the line directly below";
}

} // namespace
