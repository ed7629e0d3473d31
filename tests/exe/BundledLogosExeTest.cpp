// Zentrova.exe on a system with and without its own logo files: for each
// selected kind the system's file plays where there is one, else the file of
// that name in the logos folder beside the program, else nothing. Read from
// the screen, from program folders of several names.
#include "tests/support/Logos.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// The colours in the middle of the program's window, in the order shown,
// until it ends; only the given colours count.
std::vector<std::uint32_t> WatchColours(Process& zentrova, const std::vector<std::uint32_t>& known) {
    std::vector<std::uint32_t> seen;
    while (zentrova.Running()) {
        for (HWND window : TopWindows(zentrova.Id(), L"ZentrovaForm", true)) {
            const RECT client = ClientRectOnScreen(window);
            const std::uint32_t colour = ScreenPixel((client.left + client.right) / 2, (client.top + client.bottom) / 2);
            const bool counts = std::find(known.begin(), known.end(), colour) != known.end();
            if (counts && (seen.empty() || seen.back() != colour)) seen.push_back(colour);
        }
        std::this_thread::sleep_for(2ms);
    }
    return seen;
}

TEST(BundledLogosExe, TheSystemsLogoElseTheProgramsOwnElseNothing) {
    const struct {
        const wchar_t* switchText;
        fs::path system;
        const wchar_t* name;
    } kinds[] = {
        {L"/L", WindowsFolder().root_path() / L"logo.sys", L"logo.sys"},
        {L"/W", WindowsFolder() / L"logow.sys", L"logow.sys"},
        {L"/S", WindowsFolder() / L"logos.sys", L"logos.sys"},
    };
    enum Place { SystemOnly, BundledOnly, Both, Neither };
    const char* const placeNames[] = {"system only", "bundled only", "both", "neither"};
    TempDir dir;
    std::vector<std::uint32_t> known;
    for (int index = 10; index < 16; ++index) known.push_back(TestColour(index));

    for (const wchar_t* folderName : {L"Zentrova", L"ロゴ フォルダ"}) {
        const fs::path folder = dir / folderName;
        fs::create_directories(folder / L"logos");
        fs::copy_file(ZentrovaExe(), folder / L"Zentrova.exe");
        for (int kind = 0; kind < 3; ++kind) {
            for (const Place place : {SystemOnly, BundledOnly, Both, Neither}) {
                SCOPED_TRACE(testing::Message() << fs::path(folderName).string() << ", "
                                                << fs::path(kinds[kind].switchText).string() << ", "
                                                << placeNames[place]);
                const std::uint32_t systemColour = TestColour(10 + kind), bundledColour = TestColour(13 + kind);
                std::optional<ScopedFile> system;
                std::optional<ScopedAbsence> noSystem;
                if (place == SystemOnly || place == Both) system.emplace(kinds[kind].system, SolidLogo(std::uint8_t(10 + kind)));
                else noSystem.emplace(kinds[kind].system);
                const fs::path bundled = folder / L"logos" / kinds[kind].name;
                std::error_code ignored;
                fs::remove(bundled, ignored);
                if (place == BundledOnly || place == Both) WriteFile(bundled, SolidLogo(std::uint8_t(13 + kind)));

                Process zentrova(folder / L"Zentrova.exe",
                                 std::wstring(kinds[kind].switchText) + L" /T1:300 /T2:300 /T3:300");
                const std::vector<std::uint32_t> seen = WatchColours(zentrova, known);
                EXPECT_EQ(zentrova.Wait(5s), std::optional<DWORD>(0));
                std::vector<std::uint32_t> expected;
                if (place == SystemOnly || place == Both) expected = {systemColour};
                if (place == BundledOnly) expected = {bundledColour};
                EXPECT_EQ(seen, expected);
            }
        }
        EXPECT_TRUE(FilesStartingWith(folder, L"~logo").empty());
    }

    // Each kind found on its own: the system's starting logo, the program's
    // waiting logo, no shutdown logo at all.
    const fs::path folder = dir / L"Zentrova";
    ScopedFile starting(kinds[0].system, SolidLogo(10));
    ScopedAbsence noWaiting(kinds[1].system), noShutdown(kinds[2].system);
    WriteFile(folder / L"logos" / L"logo.sys", SolidLogo(13));
    WriteFile(folder / L"logos" / L"logow.sys", SolidLogo(14));
    std::error_code ignored;
    fs::remove(folder / L"logos" / L"logos.sys", ignored);
    Process zentrova(folder / L"Zentrova.exe", L"/L /W /S /T1:300 /T2:300 /T3:300");
    EXPECT_EQ(WatchColours(zentrova, known), (std::vector<std::uint32_t>{TestColour(10), TestColour(14)}));
    EXPECT_EQ(zentrova.Wait(5s), std::optional<DWORD>(0));
}

} // namespace
