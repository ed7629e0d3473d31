// Zentrova.exe started with switches, watched from outside as a user would.
#include "tests/support/Glyphs.h"
#include "tests/support/Logos.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

std::vector<HWND> ProgramWindows(const Process& process) { return TopWindows(process.Id(), L"ZentrovaForm"); }

TEST(PlaybackExe, UnknownTextEndsAtOnceWithNoWindow) {
    const IsolatedProgram program;
    Process zentrova(program.Exe(), L"HELLO");
    ASSERT_NE(zentrova.Handle(), nullptr) << "the program started";
    bool anyVisible = false;
    WaitUntil(
        [&] {
            if (!ShownTopWindows(zentrova.Id()).empty()) anyVisible = true;
            return !zentrova.Running();
        },
        30s, 2ms);
    EXPECT_EQ(zentrova.Wait(1s), std::optional<DWORD>(0));
    EXPECT_FALSE(anyVisible);
}

TEST(PlaybackExe, OverflowingTimeShowsTheErrorReportAndPlaysNothing) {
    ScopedFile logo(fs::path(WindowsFolder()).root_path() / L"logo.sys", SolidLogo(3));
    const IsolatedProgram program;
    Process zentrova(program.Exe(), L"/L /T1:99999");
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(zentrova.Id())) != nullptr; }, 30s));
    const std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(L"'6'"), std::wstring::npos) << "the report names the error's number";
    EXPECT_NE(text.find(L"オーバーフロー"), std::wstring::npos) << "the report names an overflow";
    EXPECT_EQ(TextOf(box), L"Zentrova");
    EXPECT_EQ(MessageBoxIcon(box), BoxIcon::Information);
    const XAgreement onX = WaitUntilXShowsWhatWineDrew(WindowRect(box));
    EXPECT_TRUE(onX.agreed) << "the report on X: " << Describe(onX);
    EXPECT_EQ(ControlsDrawnAsBoxes(box), std::vector<std::wstring>{}) << "drawn as missing-glyph boxes";
    EXPECT_TRUE(ProgramWindows(zentrova).empty()) << "no playback window before the report";
    ClickMessageBoxOk(box);
    const auto code = zentrova.Wait(30s);
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0u);
}

// The window comes up one interval after it was made (the first tick draws
// the one frame) and goes one interval later (the second tick ends the logo).
// Both spans are measured against the interval the test sets, which is far
// from every default time, so neither a slow start nor a busy machine moves
// them much while a wrong time or a tick too many or too few does.
TEST(PlaybackExe, OneFrameShutdownLogoStaysTwoIntervals) {
    constexpr auto kInterval = 3000ms;
    ScopedFile logo(WindowsFolder() / L"logos.sys", SolidLogo(42));
    const IsolatedProgram program;
    Process zentrova(program.Exe(), L"/S /T3:" + std::to_wstring(kInterval.count()));
    HWND window = nullptr;
    Clock::time_point madeAt{}, shownAt{};
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto made = ProgramWindows(zentrova);
            if (made.empty()) return false;
            if (madeAt == Clock::time_point{}) madeAt = Clock::now();
            window = made.front();
            return IsWindowVisible(window) != FALSE;
        },
        30s, 2ms));
    shownAt = Clock::now();
    // The frame reaches the screen once the program is idle again.
    const RECT client = ClientRectOnScreen(window);
    const POINT middle{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    std::uint32_t shownColour = 0;
    WaitUntil([&] { return (shownColour = ScreenPixel(middle.x, middle.y)) == TestColour(42); }, 2s, 10ms);
    EXPECT_EQ(shownColour, TestColour(42));
    const XAgreement onX = WaitUntilXShowsWhatWineDrew(client, 2s);
    EXPECT_TRUE(onX.agreed) << "the logo on X: " << Describe(onX);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ASSERT_EQ(zentrova.Wait(30s), std::optional<DWORD>(0));
    const auto endedAt = Clock::now();
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const auto hidden = duration_cast<milliseconds>(shownAt - madeAt);
    const auto shown = duration_cast<milliseconds>(endedAt - shownAt);
    std::printf("[          ] hidden for %lld ms, shown for %lld ms\n", static_cast<long long>(hidden.count()),
                static_cast<long long>(shown.count()));
    EXPECT_GT(hidden, kInterval * 9 / 10);
    EXPECT_LT(hidden, kInterval * 8 / 5);
    EXPECT_GT(shown, kInterval * 9 / 10);
    EXPECT_LT(shown, kInterval * 8 / 5);
    EXPECT_TRUE(FilesStartingWith(program.Folder(), L"~logo").empty());
}

} // namespace
