// The program's message boxes as windows: the font their text is drawn in,
// their size against the work area, and where the text and the buttons stand
// on the screen.
#include "forms/Font.h"
#include "forms/MessageBox.h"
#include "tests/support/Glyphs.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// What a watcher read of a box while it was open.
struct SeenBox {
    bool shown = false;
    HFONT textFont = nullptr;
    RECT box{}, client{}, text{}, work{};
    std::vector<RECT> buttons;
    int inkedTextLines = 0, textLines = 0;
    bool buttonCaptionsDrawn = true;
    std::vector<std::wstring> drawnAsBoxes;
    XAgreement onX;
};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool HasInk(const std::vector<std::uint32_t>& pixels, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count && i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        if ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 160) return true;
    }
    return false;
}

// Shows the box as the program does, and reads it from a second thread once
// the box takes messages, then presses OK.
SeenBox ShowAndRead(const std::wstring& prompt) {
    SeenBox seen;
    std::thread watcher([&] {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindMessageBox(GetCurrentProcessId())) != nullptr; }, 10s)) return;
        // A round trip: the box has been laid out and activated.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        seen.shown = true;
        HWND text = GetDlgItem(box, 0xFFFF);
        seen.textFont = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
        seen.box = WindowRect(box);
        seen.client = ClientRectOnScreen(box);
        seen.text = WindowRect(text);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &seen.work, 0);

        // The lines the text needs in its font at its width, each with ink on
        // the screen.
        {
            HDC dc = GetDC(text);
            HGDIOBJ before = SelectObject(dc, seen.textFont);
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            RECT laid{0, 0, seen.text.right - seen.text.left, 0};
            DrawTextW(dc, prompt.c_str(), -1, &laid,
                      DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
            SelectObject(dc, before);
            ReleaseDC(text, dc);
            const int lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
            seen.textLines = laid.bottom / lineHeight;
            // Painting follows the layout: wait for it.
            const auto width = static_cast<std::size_t>(seen.text.right - seen.text.left);
            WaitUntil(
                [&] {
                    const std::vector<std::uint32_t> pixels = CaptureScreen(seen.text);
                    seen.inkedTextLines = 0;
                    for (int line = 0; line < seen.textLines; ++line) {
                        bool inked = false;
                        for (int y = line * lineHeight; y < (line + 1) * lineHeight && !inked; ++y)
                            inked = HasInk(pixels, static_cast<std::size_t>(y) * width, width);
                        seen.inkedTextLines += inked ? 1 : 0;
                    }
                    return seen.inkedTextLines == seen.textLines;
                },
                5s);
        }
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (_wcsicmp(ClassOf(child).c_str(), L"Button") != 0 || !IsWindowVisible(child)) continue;
            const RECT button = WindowRect(child);
            seen.buttons.push_back(button);
            // Where the caption stands: centred, as wide and high as it is.
            const std::wstring caption = TextOf(child);
            HDC dc = GetDC(child);
            HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
            SelectObject(dc, before);
            ReleaseDC(child, dc);
            const LONG x = (button.left + button.right - extent.cx) / 2, y = (button.top + button.bottom - extent.cy) / 2;
            const RECT area{x, y, x + std::max(1L, extent.cx), y + std::max(1L, extent.cy)};
            if (!WaitUntil([&] { const auto pixels = CaptureScreen(area); return HasInk(pixels, 0, pixels.size()); }, 5s))
                seen.buttonCaptionsDrawn = false;
        }
        seen.onX = WaitUntilXShowsWhatWineDrew(seen.box);
        seen.drawnAsBoxes = ControlsDrawnAsBoxes(box);
        ClickMessageBoxOk(box);
    });
    const int answer = forms::ShowMessageBox(nullptr, prompt, L"Zentrova", MB_OK | MB_ICONINFORMATION);
    watcher.join();
    EXPECT_EQ(answer, IDOK);
    return seen;
}

void ExpectLaidOut(const SeenBox& seen) {
    ASSERT_TRUE(seen.shown) << "no message box";
    EXPECT_TRUE(seen.onX.agreed) << Describe(seen.onX);
    EXPECT_EQ(seen.drawnAsBoxes, std::vector<std::wstring>{}) << "drawn as missing-glyph boxes";
    EXPECT_LE(seen.box.right - seen.box.left, seen.work.right - seen.work.left) << "wider than the work area";
    EXPECT_TRUE(Inside(seen.box, seen.work)) << "outside the work area";
    EXPECT_TRUE(Inside(seen.text, seen.client)) << "the text outside the box";
    EXPECT_GT(seen.textLines, 0);
    EXPECT_EQ(seen.inkedTextLines, seen.textLines) << "a line of the text not drawn";
    ASSERT_FALSE(seen.buttons.empty());
    for (const RECT& button : seen.buttons) {
        EXPECT_TRUE(Inside(button, seen.client)) << "a button outside the box";
        EXPECT_GE(button.top, seen.text.bottom) << "a button over the text";
    }
    EXPECT_TRUE(seen.buttonCaptionsDrawn);
}

// A folder path of 200 characters without a blank, in folders of 14
// characters or in one: wider than the screen on one line, it must break
// inside itself.
std::wstring LongSuccessMessage(bool oneFolder = false) {
    std::wstring path = L"C:\\";
    const std::wstring letters = L"abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t i = 0; path.size() < 200; ++i) {
        if (oneFolder) path += letters[i % letters.size()];
        else path += L"LongFolderName\\";
    }
    if (oneFolder) path += L"\\";
    return L"ｼｮｰﾄｶｯﾄ[" + path + L"Zentrova.lnk]を作成しました。";
}

TEST(MessageBoxes, TheTextTakesTheControlsFontAndTheBoxFitsTheWorkArea) {
    const struct {
        const char* name;
        std::wstring prompt;
    } cases[] = {
        {"the failure message", L"ショートカットを作成できませんでした。"},
        {"the success message", L"ｼｮｰﾄｶｯﾄ[C:\\Tools\\Zentrova.lnk]を作成しました。"},
        {"a path of 200 characters", LongSuccessMessage()},
        {"a folder name of 200 characters", LongSuccessMessage(true)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const SeenBox seen = ShowAndRead(test.prompt);
        ExpectLaidOut(seen);
        EXPECT_EQ(seen.textFont, forms::DefaultFont()) << "the system's message font has no Japanese here";
    }
    const SeenBox wide = ShowAndRead(LongSuccessMessage(true));
    EXPECT_GT(wide.textLines, 1) << "the path on one line";
}

// Under a Japanese locale the message font may be a fixed-pitch face that
// has the characters: the text then takes the controls' font all the same,
// here a larger one than the box laid its text out for, so that the box
// grows taller and its buttons move down under the text.
TEST(MessageBoxes, AFixedPitchMessageFontGivesWayToTheControlsFont) {
    const HFONT controls = forms::DefaultFont();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const NONCLIENTMETRICSW saved = metrics;
    wcscpy_s(metrics.lfMessageFont.lfFaceName, L"ＭＳ ゴシック");
    metrics.lfMessageFont.lfCharSet = SHIFTJIS_CHARSET;
    metrics.lfMessageFont.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    metrics.lfMessageFont.lfHeight = metrics.lfMessageFont.lfHeight * 3 / 4;
    // This process only: nothing is written to the prefix's settings.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    {
        // The font the box would keep: fixed pitch, with the characters.
        HFONT fixed = CreateFontIndirectW(&metrics.lfMessageFont);
        HDC screen = GetDC(nullptr);
        HGDIOBJ before = SelectObject(screen, fixed);
        TEXTMETRICW text{};
        GetTextMetricsW(screen, &text);
        SelectObject(screen, before);
        ReleaseDC(nullptr, screen);
        DeleteObject(fixed);
        EXPECT_EQ(text.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the face asked for is not fixed pitch here";
    }
    const struct {
        const char* name;
        std::wstring prompt;
    } cases[] = {
        {"lines of their own", L"ショートカットを作成できませんでした。\r\n一\r\n二\r\n三\r\n四\r\n五\r\n六\r\n七"},
        {"a path of 200 characters", LongSuccessMessage()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const SeenBox seen = ShowAndRead(test.prompt);
        ExpectLaidOut(seen);
        EXPECT_EQ(seen.textFont, controls);
    }
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved, const_cast<NONCLIENTMETRICSW*>(&saved), 0);
}

// A dialog that comes up on the thread while a box is open (a timer's, say)
// is left as it is: only the box gets the controls' font.
INT_PTR CALLBACK ClosingDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(dialog);
    return message == WM_INITDIALOG;
}

HWND tOtherDialog = nullptr;

void CALLBACK OpenOtherDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    // A dialog template in memory: one static with the box's text id.
    alignas(4) static std::uint8_t bytes[256] = {};
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(bytes);
    dialog->style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    dialog->cdit = 1;
    dialog->cx = 160;
    dialog->cy = 40;
    auto* words = reinterpret_cast<WORD*>(dialog + 1);
    words += 3;    // no menu, the default class, no title
    words = reinterpret_cast<WORD*>((reinterpret_cast<std::uintptr_t>(words) + 3) & ~std::uintptr_t{3});
    auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(words);
    item->style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    item->x = 4;
    item->y = 4;
    item->cx = 150;
    item->cy = 20;
    item->id = 0xFFFF;
    words = reinterpret_cast<WORD*>(item + 1);
    *words++ = 0xFFFF;
    *words++ = 0x0082;    // a static
    for (const wchar_t ch : std::wstring(L"別のダイアログ")) *words++ = ch;
    *words++ = 0;
    *words++ = 0;    // no creation data
    tOtherDialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog, nullptr, &ClosingDialog, 0);
}

TEST(MessageBoxes, ADialogOpenedWhileTheBoxIsUpKeepsItsFont) {
    tOtherDialog = nullptr;
    HFONT otherFont = nullptr;
    bool otherSeen = false;
    std::thread watcher([&] {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindMessageBox(GetCurrentProcessId())) != nullptr; }, 10s)) return;
        // The other dialog, once it has come up and taken messages.
        otherSeen = WaitUntil([&] { return tOtherDialog != nullptr && IsWindowVisible(tOtherDialog); }, 10s);
        if (otherSeen) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(tOtherDialog, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
            otherFont = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(tOtherDialog, 0xFFFF), WM_GETFONT, 0, 0));
            PostMessageW(tOtherDialog, WM_CLOSE, 0, 0);
        }
        ClickMessageBoxOk(box);
    });
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &OpenOtherDialog);
    forms::ShowMessageBox(nullptr, L"ショートカットを作成できませんでした。", L"Zentrova", MB_OK | MB_ICONINFORMATION);
    watcher.join();
    KillTimer(nullptr, timer);
    ASSERT_TRUE(otherSeen) << "the other dialog did not come up";
    EXPECT_NE(otherFont, forms::DefaultFont()) << "the box's hook changed another dialog";
}

} // namespace
