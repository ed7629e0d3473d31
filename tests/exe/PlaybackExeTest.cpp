// Zentrova.exe started with switches, watched from outside as a user would.
#include "demo/LogoArt.h"
#include "tests/support/Logos.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

std::vector<HWND> ProgramWindows(const Process& process) { return TopWindows(process.Id(), L"ZentrovaForm"); }

TEST(PlaybackExe, UnknownTextEndsAtOnceWithNoWindow) {
    Process zentrova(ZentrovaExe(), L"HELLO");
    ASSERT_TRUE(zentrova.Running() || zentrova.Wait(0ms));
    bool anyVisible = false;
    WaitUntil(
        [&] {
            if (!TopWindows(zentrova.Id(), L"", true).empty()) anyVisible = true;
            return !zentrova.Running();
        },
        10s, 2ms);
    EXPECT_EQ(zentrova.Wait(1s), std::optional<DWORD>(0));
    EXPECT_FALSE(anyVisible);
}

TEST(PlaybackExe, OverflowingTimeShowsTheErrorReportAndPlaysNothing) {
    ScopedFile logo(fs::path(WindowsFolder()).root_path() / L"logo.sys", SolidLogo(3));
    Process zentrova(ZentrovaExe(), L"/L /T1:99999");
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(zentrova.Id())) != nullptr; }, 10s));
    const std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(L"'6'"), std::wstring::npos) << "the report names the error's number";
    EXPECT_NE(text.find(L"オーバーフロー"), std::wstring::npos) << "the report names an overflow";
    EXPECT_EQ(TextOf(box), L"Zentrova");
    EXPECT_TRUE(ProgramWindows(zentrova).empty()) << "no playback window before the report";
    ClickMessageBoxOk(box);
    const auto code = zentrova.Wait(10s);
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0u);
}

TEST(PlaybackExe, OneFrameShutdownLogoStaysTwoIntervals) {
    ScopedFile logo(WindowsFolder() / L"logos.sys", SolidLogo(42));
    const auto start = Clock::now();
    Process zentrova(ZentrovaExe(), L"/S /T3:1000");
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto shown = TopWindows(zentrova.Id(), L"ZentrovaForm", true);
            if (!shown.empty()) window = shown.front();
            return window != nullptr;
        },
        10s, 2ms));
    const auto shownAfter = Clock::now() - start;
    std::this_thread::sleep_for(100ms);
    const RECT client = ClientRectOnScreen(window);
    EXPECT_EQ(ScreenPixel((client.left + client.right) / 2, (client.top + client.bottom) / 2), TestColour(42));
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ASSERT_EQ(zentrova.Wait(10s), std::optional<DWORD>(0));
    const auto total = Clock::now() - start;
    // Counted from before the process starts, which a busy machine makes slow.
    EXPECT_GT(shownAfter, 900ms);
    EXPECT_LT(shownAfter, 2500ms);
    EXPECT_GT(total, 1900ms);
    EXPECT_LT(total, 4500ms);
    EXPECT_TRUE(FilesStartingWith(ZentrovaExe().parent_path(), L"~logo").empty());
}

} // namespace
