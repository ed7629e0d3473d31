// Zentrova.exe's usage window and options dialog at the screen's DPI,
// measured from outside the program. scripts/test-dpi runs these tests once
// for each DPI, in a Wine prefix of their own, and tells them the DPI it set
// (ZENTROVA_DPI) and a folder where the run at 96 DPI leaves what the others
// compare with (ZENTROVA_DPI_RECORDS).
#include "base/Twips.h"
#include "tests/support/Logos.h"
#include "tests/support/Usage.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// 0 stands for a variable that is unset or not a number; SetUp fails on it before a test can
// measure anything.
int Dpi() {
    const char* value = std::getenv("ZENTROVA_DPI");
    return value ? std::atoi(value) : 0;
}

fs::path Records() {
    const wchar_t* value = _wgetenv(L"ZENTROVA_DPI_RECORDS");
    return value ? fs::path(value) : fs::path();
}

// A control as designed, in twips (1440 to the inch, 15 to a pixel at 96 DPI), with its place
// relative to the client area of its parent. The class name and caption are also the key by which
// ChildWith finds it.
struct Design {
    const wchar_t* className;
    const wchar_t* caption;
    int left, top, width, height;
};

// Place and size are converted separately and then added, so the right edge is the rounded left
// plus the rounded width, not the rounded sum. At 96 DPI a control at 240, 240 of 4095 x 255 twips
// gives left 16, top 16, right 289, bottom 33.
RECT InPixels(const Design& d) {
    const int dpi = Dpi();
    const int x = base::TwipsToPixels(d.left, dpi), y = base::TwipsToPixels(d.top, dpi);
    return {x, y, x + base::TwipsToPixels(d.width, dpi), y + base::TwipsToPixels(d.height, dpi)};
}

bool WithinAPixel(const RECT& a, const RECT& b) {
    return std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 && std::abs(a.right - b.right) <= 1 &&
           std::abs(a.bottom - b.bottom) <= 1;
}

// For messages to the other process: a program that hangs costs at most five seconds instead of
// blocking the test. The answer is then 0, which a caller cannot tell from a real 0.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

// The font that the program's controls have: the system's message font,
// which this process sees at the same DPI.
SIZE TextExtent(const std::wstring& text) {
    NONCLIENTMETRICSW metrics{};
    // The size has to be set before the call; the system uses it to tell which form of the
    // structure it is given.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The font must be out of the device context before it is deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size;
}

// Where a check box's caption starts, as drawn: the first ink after the gap
// that follows the box.
int CaptionLeftOnScreen(HWND box) {
    // This reads the screen itself, so the control must be drawn and uncovered by now, and the
    // capture is taken at its place on the screen.
    const RECT r = WindowRect(box);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const std::vector<std::uint32_t> pixels = CaptureScreen(r);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t background = Rgb(GetRValue(face), GetGValue(face), GetBValue(face));
    // A column has ink as soon as one pixel differs at all from the button face colour, so the
    // faint edge of a smoothed letter counts too.
    const auto inkIn = [&](int x) {
        for (int y = 0; y < height; ++y) {
            if (pixels[static_cast<std::size_t>(y * width + x)] != background) return true;
        }
        return false;
    };
    // With a box in columns 0 to 12 and a caption from column 16, the three loops stop at 0, 13
    // and 16. Where no caption is found, x ends at the full width, which leaves CaptionCut no room
    // and makes the check fail.
    int x = 0;
    while (x < width && !inkIn(x)) ++x;  // before the box
    while (x < width && inkIn(x)) ++x;   // the box
    while (x < width && !inkIn(x)) ++x;  // the gap
    return x;
}

// The room a caption has in its control: all of a label, a check box from
// where its caption starts, a button inside its edges.
std::string CaptionCut(HWND control, const std::wstring& className, const std::wstring& caption) {
    RECT r{};
    GetClientRect(control, &r);
    int room = r.right;
    if (className == L"Button") {
        // The button type is a number in the low bits, not a set of flags, so it is masked and
        // compared whole. Only these two types are measured from the drawn caption; another one,
        // BS_AUTOCHECKBOX for instance, would be measured as a push button.
        const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        if (type == BS_3STATE || type == BS_RADIOBUTTON) room -= CaptionLeftOnScreen(control);
        else room -= 2 * GetSystemMetrics(SM_CXEDGE);
    }
    // An empty string means that the caption fits; otherwise the sizes come back as text, so that
    // the caller's comparison with "" prints them. The text is measured as a single line.
    const SIZE text = TextExtent(caption);
    if (text.cx <= room && text.cy <= r.bottom) return {};
    std::ostringstream out;
    out << "the caption takes " << text.cx << " x " << text.cy << " pixels, its room is " << room << " x "
        << r.bottom;
    return out.str();
}

// Looks through the direct children only and returns the first whose caption is exactly the same,
// spaces included, or null when there is none.
HWND ChildWith(HWND parent, const wchar_t* className, const wchar_t* caption) {
    for (HWND child = FindWindowExW(parent, nullptr, className, nullptr); child;
         child = FindWindowExW(parent, child, className, nullptr)) {
        if (TextOf(child) == caption) return child;
    }
    return nullptr;
}

// The window's client area and each control at their twips, each caption whole.
void ExpectAtTheirTwips(HWND window, int clientWidth, int clientHeight, std::span<const Design> designs) {
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_TRUE(WithinAPixel(client, InPixels({L"", L"", 0, 0, clientWidth, clientHeight}))) << Describe(client);
    for (const Design& design : designs) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(design.caption)));
        HWND control = ChildWith(window, design.className, design.caption);
        // A missing control ends this helper, not the test that called it: the designs after it go
        // unchecked and the caller carries on.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(WithinAPixel(PlaceInParent(control), InPixels(design)))
            << Describe(PlaceInParent(control)) << " for " << Describe(InPixels(design));
        EXPECT_EQ(CaptionCut(control, design.className, design.caption), "");
    }
}

// The program started without switches, its usage window open.
struct UsageProgram {
    Process process{ZentrovaExe(), L""};
    HWND window = nullptr;
    HWND box = nullptr;

    // The window can exist before its box is filled, so the wait goes on until the box holds the
    // whole help text. The window is stored as soon as it is seen, so the destructor can close it
    // even when Open returns false.
    bool Open() {
        const bool open = WaitUntil(
            [&] {
                const auto windows = TopWindows(process.Id(), L"ZentrovaForm", true);
                if (windows.empty()) return false;
                window = windows.front();
                box = FindWindowExW(window, nullptr, L"Edit", nullptr);
                return box && TextOf(box) == HelpTextOfThisBuild();
            },
            20s);
        // Settled: it has handled what came with the showing.
        return open && Answers(window);
    }
    // The close is posted, not sent, so a program that no longer answers cannot hold up the test;
    // after ten seconds it is killed, and none is left for the next test.
    ~UsageProgram() {
        if (window) PostMessageW(window, WM_CLOSE, 0, 0);
        if (!process.Wait(10s)) process.Kill();
    }
};

// Guards each test against measuring at the wrong DPI: a failed assertion in SetUp keeps the
// test's body from running. The screen's DPI is the real one only because main makes this process
// DPI aware first.
class LayoutAtDpi : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Dpi(), 0) << "scripts/test-dpi runs these tests and names the DPI";
        HDC screen = GetDC(nullptr);
        const int x = GetDeviceCaps(screen, LOGPIXELSX), y = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(x, Dpi()) << "the prefix's DPI did not take";
        ASSERT_EQ(y, Dpi());
    }
};

TEST_F(LayoutAtDpi, UsageWindowControlsAtTheirTwipsAndTheTextInTheLinesOf96Dpi) {
    UsageProgram program;
    ASSERT_TRUE(program.Open());
    RECT client{};
    GetClientRect(program.window, &client);
    // 7440 x 3195 twips are 496 x 213 pixels at 96 DPI.
    EXPECT_TRUE(WithinAPixel(client, InPixels({L"", L"", 0, 0, 7440, 3195}))) << Describe(client);
    // No tolerance here: both rectangles are measured in pixels, with no conversion from twips
    // between them.
    EXPECT_EQ(Describe(PlaceInParent(program.box)), Describe(client)) << "the box fills the client area";
    const Design buttons[] = {
        {L"Button", L"閉じる", 10, 10, 735, 375},
        {L"Button", L"ショートカットを作成", 755, 10, 2295, 375},
    };
    for (const Design& design : buttons) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(design.caption)));
        HWND button = ChildWith(program.window, design.className, design.caption);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(WithinAPixel(PlaceInParent(button), InPixels(design)))
            << Describe(PlaceInParent(button)) << " for " << Describe(InPixels(design));
        EXPECT_EQ(CaptionCut(button, design.className, design.caption), "");
    }

    // Where each line of the box starts: the same characters as at 96 DPI.
    std::ostringstream lines;
    // EM_LINEINDEX gives the index of a line's first character, so the list of them changes when a
    // line wraps elsewhere and also when the number of lines differs.
    const auto count = Ask(program.box, EM_GETLINECOUNT);
    for (LRESULT line = 0; line < count; ++line) lines << Ask(program.box, EM_LINEINDEX, line) << ' ';
    const fs::path record = Records() / L"usage-lines.txt";
    // The run at 96 DPI only writes the record and compares nothing; the other runs read it, so
    // all of them need the same records folder.
    if (Dpi() == 96) {
        std::ofstream(record) << lines.str();
    } else {
        std::ifstream in(record);
        ASSERT_TRUE(in) << "the run at 96 DPI comes first";
        const std::string at96((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(lines.str(), at96) << count << " lines";
    }
}

TEST_F(LayoutAtDpi, OptionsDialogControlsAtTheirTwipsWithTheirCaptionsWhole) {
    // The three number labels are found by the values they show, leading space included, so a
    // change to the dialog's starting values of 200, 1500 and 1200 must be made here as well.
    const Design designs[] = {
        {L"Button", L"Starting-LOGO 「Windowsを起動しています」", 240, 240, 4095, 255},
        {L"Button", L"すべてのフレームを表示", 720, 600, 3735, 255},
        {L"Button", L"Waiting-LOGO 「Windowsを終了しています」", 240, 960, 4095, 255},
        {L"Button", L"Shutdown-LOGO 「電源を切る準備ができました」", 240, 1320, 4095, 255},
        {L"Button", L"フルスクリーン表示", 240, 1680, 3375, 255},
        {L"Static", L"(ミリ秒)", 3960, 1800, 615, 255},
        {L"Static", L"起動ﾌﾚｰﾑ表示間隔", 240, 2040, 1815, 255},
        {L"Static", L" 200", 4080, 2040, 615, 255},
        {L"Static", L"待ちロゴ表示時間", 240, 2400, 1815, 255},
        {L"Static", L" 1500", 4080, 2400, 615, 255},
        {L"Static", L"終了ロゴ表示時間", 240, 2760, 1815, 255},
        {L"Static", L" 1200", 4080, 2760, 615, 255},
        {L"Button", L"作成", 240, 3120, 2175, 375},
        {L"Button", L"キャンセル", 2520, 3120, 1935, 375},
    };
    // The scroll bars have no caption to be found by, so they are kept apart from the designs and
    // matched by their order. They differ only in their top, 360 twips or 24 pixels at 96 DPI from
    // one to the next.
    const Design bars[] = {
        {L"ScrollBar", L"", 2160, 2040, 1815, 255},
        {L"ScrollBar", L"", 2160, 2400, 1815, 255},
        {L"ScrollBar", L"", 2160, 2760, 1815, 255},
    };
    UsageProgram program;
    ASSERT_TRUE(program.Open());
    HWND create = ChildWith(program.window, L"Button", L"ショートカットを作成");
    ASSERT_NE(create, nullptr);
    // Posted, because a sent click returns only when its handler does, and a handler that opens a
    // dialog may not return until the dialog is closed.
    PostMessageW(create, BM_CLICK, 0, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The usage window and the dialog share one window class, so only the title tells them
            // apart.
            for (HWND window : TopWindows(program.process.Id(), L"ZentrovaForm", true)) {
                if (TextOf(window) == L"ショートカットの作成") dialog = window;
            }
            return dialog != nullptr;
        },
        10s));
    ASSERT_TRUE(Answers(dialog));

    ExpectAtTheirTwips(dialog, 4680, 3570, designs);
    HWND bar = nullptr;
    for (const Design& design : bars) {
        // Each search starts after the bar found last, so the bars are taken in their window
        // order, and the array above must keep that order.
        bar = FindWindowExW(dialog, bar, L"ScrollBar", nullptr);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(WithinAPixel(PlaceInParent(bar), InPixels(design)))
            << Describe(PlaceInParent(bar)) << " for " << Describe(InPixels(design));
    }
    PostMessageW(ChildWith(dialog, L"Button", L"キャンセル"), BM_CLICK, 0, 0);
    // The test asks only that the dialog is gone from the screen, whether hidden or destroyed. The
    // usage window is still open then and is closed by the destructor of program.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5s));
}

TEST_F(LayoutAtDpi, LogoMakerControlsAtTheirTwipsWithTheirCaptionsWhole) {
    const Design designs[] = {
        {L"Static", L"ロゴの種類", 5160, 120, 3240, 255},
        {L"Button", L"起動ロゴ (logo.sys)", 5280, 390, 3120, 255},
        {L"Button", L"待ちロゴ (logow.sys)", 5280, 660, 3120, 255},
        {L"Button", L"終了ロゴ (logos.sys)", 5280, 930, 3120, 255},
        {L"Static", L"画像の合わせ方", 5160, 1260, 3240, 255},
        {L"Button", L"画像全体 (余白をつける)", 5280, 1530, 3120, 255},
        {L"Button", L"画面いっぱい (はみ出しを切る)", 5280, 1800, 3120, 255},
        {L"Static", L"アニメーション", 5160, 2130, 3240, 255},
        {L"Button", L"なし (静止画)", 5280, 2400, 3120, 255},
        {L"Button", L"帯:", 5280, 2700, 1080, 255},
        {L"Button", L"すべての色", 5280, 3030, 3120, 255},
        {L"Button", L"ディザリング", 5160, 3390, 3240, 255},
        {L"Static", L"画像: picture.bmp", 120, 3780, 4800, 255},
        {L"Button", L"再生", 120, 4140, 1215, 375},
        {L"Button", L"保存", 4440, 4140, 1215, 375},
        {L"Button", L"名前を付けて保存...", 5760, 4140, 1815, 375},
        {L"Button", L"閉じる", 7680, 4140, 735, 375},
    };
    // Declared before the process and so destroyed after it: the folder outlives the program's
    // handle here. The file name is also part of a label's caption in the designs, so both must
    // change together.
    TempDir dir;
    WriteFile(dir / L"picture.bmp", PictureBmp(160, 120));
    // The quotes keep the path one argument when the temporary folder has a space in its name.
    Process process(ZentrovaExe(), L"\"" + (dir / L"picture.bmp").wstring() + L"\"");
    HWND maker = WaitForShownWindow(process.Id(), L"ロゴの作成", 20s);
    ASSERT_NE(maker, nullptr);
    // The captions of the choices are measured from the screen's pixels, so the controls need time
    // to be drawn after the window shows.
    std::this_thread::sleep_for(300ms);

    ExpectAtTheirTwips(maker, 8520, 4680, designs);
    // The list takes the height of its font; its place is its left, top and width.
    HWND list = FindWindowExW(maker, nullptr, L"ComboBox", nullptr);
    ASSERT_NE(list, nullptr);
    // The height of 330 twips is not compared. What limits the list instead is the next choice,
    // whose top is at 3030 twips: from 2655 that leaves 375 twips, 25 pixels at 96 DPI.
    const RECT place = PlaceInParent(list), design = InPixels({L"", L"", 6420, 2655, 1980, 330});
    EXPECT_TRUE(std::abs(place.left - design.left) <= 1 && std::abs(place.top - design.top) <= 1 &&
                std::abs(place.right - design.right) <= 1)
        << Describe(place);
    EXPECT_LE(place.bottom, InPixels({L"", L"", 5280, 3030, 3120, 255}).top) << "the list reaches the next choice";
    PostMessageW(ChildWith(maker, L"Button", L"閉じる"), BM_CLICK, 0, 0);
    // The close button must end the whole program, not just hide its window; the exit code itself
    // is not looked at.
    EXPECT_TRUE(process.Wait(10s).has_value());
}

} // namespace

// Awareness has to be set before the first question about the screen. Without it Windows reports
// 96 DPI and scaled coordinates to this process, and SetUp would fail at every other DPI.
int main(int argc, char** argv) {
    // Pixels as the screen has them, as the program sees them.
    SetProcessDPIAware();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
