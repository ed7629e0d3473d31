// Zentrova.exe given logo files that are no proper logo: a refused one ends
// the program at once with no window, a playable one plays, one whose frames
// are no picture ends it with the error report; none crashes or leaves a
// frame file.
#include "tests/support/HostileLogos.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

TEST(HostileLogoExe, EachFileIsRefusedOrPlayedAsSettled) {
    const fs::path programFolder = ZentrovaExe().parent_path();
    // A refusal ends the run as soon as one with nothing to play: measured
    // here, so that the bound follows the machine's load.
    Clock::duration nothingToPlay{};
    for (int i = 0; i < 2; ++i) {
        const auto start = Clock::now();
        Process zentrova(ZentrovaExe(), L"/F");
        ASSERT_EQ(zentrova.Wait(30s), std::optional<DWORD>(0));
        nothingToPlay = std::max(nothingToPlay, Clock::now() - start);
    }
    int row = 0;
    Clock::duration slowestRefusal{};
    for (const HostileLogo& logo : HostileLogos()) {
        SCOPED_TRACE(logo.what);
        // Every other file as the waiting logo: both ways of finding a logo file.
        const bool waiting = row++ % 2 == 1;
        const fs::path path = waiting ? WindowsFolder() / L"logow.sys" : WindowsFolder().root_path() / L"logo.sys";
        PlacedLogo placed(path, logo);
        ASSERT_TRUE(placed.Ready());

        const auto start = Clock::now();
        Process zentrova(ZentrovaExe(), std::wstring(waiting ? L"/W" : L"/L") + L" /T1:10 /T2:10 /T3:10");
        bool played = false, otherWindow = false;
        std::wstring report;
        const bool ended = WaitUntil(
            [&] {
                for (HWND window : TopWindows(zentrova.Id(), L"", true)) {
                    if (ClassOf(window) == L"ZentrovaForm") {
                        played = true;
                    } else if (ClassOf(window) == L"#32770" && logo.error != 0) {
                        // Read once and answered; it may still show a moment after.
                        if (!report.empty()) continue;
                        WaitUntil([&] { return !(report = MessageBoxText(window)).empty(); }, 5s);
                        ClickMessageBoxOk(window);
                    } else {
                        otherWindow = true;
                    }
                }
                return !zentrova.Running();
            },
            15s, 2ms);
        const auto elapsed = Clock::now() - start;
        if (!ended) zentrova.Kill();
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(zentrova.Wait(1s), std::optional<DWORD>(logo.error != 0 ? 1 : 0));
        EXPECT_EQ(played, logo.lastFrame.has_value());
        EXPECT_FALSE(otherWindow) << "no message, no other window";
        if (logo.error != 0) {
            EXPECT_NE(report.find(L"'" + std::to_wstring(logo.error) + L"'"), std::wstring::npos) << "the report";
            EXPECT_NE(report.find(L"ピクチャが不正です。"), std::wstring::npos);
        }
        if (!logo.lastFrame && logo.error == 0) {
            EXPECT_LT(elapsed, 5 * nothingToPlay + 3s);
            slowestRefusal = std::max(slowestRefusal, elapsed);
        }
        EXPECT_TRUE(FilesStartingWith(programFolder, L"~logo").empty());
    }
    using std::chrono::milliseconds;
    std::printf("[          ] the slowest refusal ended %lld ms after the start; a run with nothing to play %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<milliseconds>(slowestRefusal).count()),
                static_cast<long long>(std::chrono::duration_cast<milliseconds>(nothingToPlay).count()));
}

} // namespace
