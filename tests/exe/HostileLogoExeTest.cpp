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
    // A logo that does not play must end the program before the first tick
    // of its timer could have come, however slowly the machine starts it; a
    // playable one plays its 20 frames quickly.
    constexpr auto kRefusedInterval = 30000ms;
    const IsolatedProgram program;
    int row = 0;
    Clock::duration slowestRefusal{};
    for (const HostileLogo& logo : HostileLogos()) {
        SCOPED_TRACE(logo.what);
        // Every other file as the waiting logo: both ways of finding a logo file.
        const bool waiting = row++ % 2 == 1;
        const fs::path path = waiting ? WindowsFolder() / L"logow.sys" : WindowsFolder().root_path() / L"logo.sys";
        PlacedLogo placed(path, logo);
        ASSERT_TRUE(placed.Ready());

        // A still (one frame) shows for one interval only: long enough to be
        // seen from here on a busy machine.
        const auto playing = logo.lastFrame && *logo.lastFrame == 0 ? 500 : 10;
        const std::wstring interval = std::to_wstring(logo.lastFrame ? playing : kRefusedInterval.count());
        const auto start = Clock::now();
        Process zentrova(program.Exe(), std::wstring(waiting ? L"/W" : L"/L") + L" /T1:" + interval + L" /T2:" + interval);
        bool played = false;
        std::wstring otherWindow, report;
        BoxIcon reportIcon = BoxIcon::None;
        const bool ended = WaitUntil(
            [&] {
                for (const ListedWindow& window : ShownTopWindows(zentrova.Id())) {
                    if (window.className == L"ZentrovaForm") {
                        played = true;
                    } else if (window.className == L"#32770" && logo.error != 0) {
                        // Read once and answered; it may still show a moment after.
                        if (!report.empty()) continue;
                        WaitUntil([&] { return !(report = MessageBoxText(window.handle)).empty(); }, 10s);
                        reportIcon = MessageBoxIcon(window.handle);
                        ClickMessageBoxOk(window.handle);
                    } else {
                        otherWindow = window.className;
                    }
                }
                return !zentrova.Running();
            },
            kRefusedInterval + 30s, 2ms);
        const auto elapsed = Clock::now() - start;
        if (!ended) zentrova.Kill();
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(zentrova.Wait(1s), std::optional<DWORD>(logo.error != 0 ? 1 : 0));
        EXPECT_EQ(played, logo.lastFrame.has_value());
        EXPECT_EQ(otherWindow, L"") << "no message, no other window";
        if (logo.error != 0) {
            EXPECT_NE(report.find(L"'" + std::to_wstring(logo.error) + L"'"), std::wstring::npos) << "the report";
            EXPECT_NE(report.find(L"ピクチャが不正です。"), std::wstring::npos);
            EXPECT_EQ(reportIcon, BoxIcon::Information);
        }
        if (!logo.lastFrame && logo.error == 0) {
            EXPECT_LT(elapsed, kRefusedInterval) << "a refusal waited for its timer";
            slowestRefusal = std::max(slowestRefusal, elapsed);
        }
        EXPECT_TRUE(FilesStartingWith(program.Folder(), L"~logo").empty());
    }
    std::printf("[          ] the slowest refusal ended %lld ms after the start\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(slowestRefusal).count()));
}

} // namespace
