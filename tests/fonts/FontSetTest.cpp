// Zentrova.exe with whatever fonts fontconfig offers, measured from outside
// the program. scripts/test-fonts runs these tests once for each set of
// fonts, each in a Wine prefix made under that set, and names the set
// (ZENTROVA_FONT_SET): "ipagothic" (IPAGothic alone, a fixed-pitch Japanese
// font) and "none" (no font at all).
#include "tests/support/Logos.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

std::string FontSet() {
    const char* value = std::getenv("ZENTROVA_FONT_SET");
    return value ? value : "";
}

// The rows of an area that hold ink, darker than the dialog's face.
std::vector<bool> InkedRows(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    const std::vector<std::uint32_t> pixels = CaptureScreen(area);
    std::vector<bool> rows(static_cast<std::size_t>(std::max(0, height)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            if ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 128) rows[static_cast<std::size_t>(y)] = true;
        }
    }
    return rows;
}

// Whether the ink of an area lies in one band of rows: a caption that wraps
// shows a second band under the first.
bool OneBandOfInk(const RECT& area) {
    const std::vector<bool> rows = InkedRows(area);
    int bands = 0;
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y] && (y == 0 || !rows[y - 1])) ++bands;
    return bands == 1;
}

// Whether the ink of a control reaches its right edge, as a caption cut
// short does.
bool InkAtTheRightEdge(HWND control) {
    const RECT area = ClientRectOnScreen(control);
    return InkedRows(RECT{area.right - 2, area.top, area.right, area.bottom}) != std::vector<bool>(
                                                                                     static_cast<std::size_t>(area.bottom - area.top));
}

HWND StartedUsageWindow(const Process& program) { return WaitForShownForm(program, 20s); }

TEST(FontSet, TheUsageWindowOpensAndEnds) {
    Process program(ZentrovaExe(), L"");
    HWND window = StartedUsageWindow(program);
    ASSERT_NE(window, nullptr) << "no usage window";
    EXPECT_EQ(TextOf(window), L"Zentrova.exeの使い方");
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(10s), std::optional<DWORD>(0));
}

TEST(FontSet, TheStartingLogoPlays) {
    ScopedFile logo(fs::path(WindowsFolder()).root_path() / L"logo.sys", SolidLogo(3));
    Process program(ZentrovaExe(), L"/L /T1:100");
    EXPECT_NE(WaitForShownForm(program, 20s), nullptr) << "no logo shown";
    EXPECT_EQ(program.Wait(20s), std::optional<DWORD>(0));
}

// Each label's caption on its one line, each check box's whole: in a
// fixed-pitch Japanese font the full-width characters are wider than the
// controls were laid out for.
TEST(FontSet, EveryCaptionOfTheOptionsDialogKeepsToItsLine) {
    if (FontSet() == "none") GTEST_SKIP() << "no font draws a caption";
    Process program(ZentrovaExe(), L"");
    HWND window = StartedUsageWindow(program);
    ASSERT_NE(window, nullptr);
    HWND create = FindWindowExW(window, nullptr, L"Button", L"ショートカットを作成");
    ASSERT_NE(create, nullptr);
    PostMessageW(create, BM_CLICK, 0, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (HWND shown : TopWindows(program.Id(), L"ZentrovaForm", true))
                if (TextOf(shown) == L"ショートカットの作成") dialog = shown;
            return dialog != nullptr;
        },
        10s));
    // A round trip: the dialog has drawn what it shows.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    int labels = 0, boxes = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring caption = TextOf(child);
        SCOPED_TRACE(testing::PrintToString(caption));
        if (ClassOf(child) == L"Static") {
            ++labels;
            EXPECT_TRUE(OneBandOfInk(ClientRectOnScreen(child))) << "wrapped onto a second line";
        } else if (ClassOf(child) == L"Button" && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_3STATE) {
            ++boxes;
            EXPECT_FALSE(InkAtTheRightEdge(child)) << "cut at the right edge";
        }
    }
    EXPECT_EQ(labels, 7);
    EXPECT_EQ(boxes, 5);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(10s), std::optional<DWORD>(0));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
