// Zentrova.exe's frame file and other programs: one that holds it open as
// the build ends does not keep it in place or stall the playback, and a run
// ended from outside during its build leaves none behind, while the frame
// file of a copy that still runs is left alone.
#include "forms/Handle.h"
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

fs::path StartingLogoPath() { return WindowsFolder().root_path() / L"logo.sys"; }
fs::path FrameFileOf(const IsolatedProgram& program, DWORD processId) {
    return program.Folder() / (L"~logo-" + std::to_wstring(processId) + L".tmp");
}

HANDLE OpenSharing(const fs::path& path, DWORD share) {
    return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(FrameFileExe, HeldByAnotherProgramAcrossTheEndOfTheBuild) {
    ScopedFile logo(StartingLogoPath(), BlockLogo(1));    // 255 frames with /A
    const IsolatedProgram program;
    // A build takes a fraction of a second: on a busy machine it may be over
    // before the file can be opened, and the run is then tried again.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        Process zentrova(program.Exe(), L"/L /A /T1:10");
        const fs::path frameFile = FrameFileOf(program, zentrova.Id());
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(frameFile) || !zentrova.Running(); }, 15s, 1ms));

        // A scanner's way, sharing reading and writing only, is refused: it
        // would keep the file in place. Sharing deleting as well, it may hold it.
        HANDLE scanner = OpenSharing(frameFile, FILE_SHARE_READ | FILE_SHARE_WRITE);
        const DWORD scannerError = GetLastError();
        if (scanner != INVALID_HANDLE_VALUE) CloseHandle(scanner);
        HANDLE holder = OpenSharing(frameFile, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        if (holder == INVALID_HANDLE_VALUE || scannerError == ERROR_FILE_NOT_FOUND) {
            if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
            EXPECT_TRUE(zentrova.Wait(30s).has_value());
            continue;
        }
        EXPECT_EQ(scanner, INVALID_HANDLE_VALUE);
        EXPECT_EQ(scannerError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));

        // Held all through the playback: it goes on and ends as usual.
        bool shown = false;
        const bool ended = WaitUntil(
            [&] {
                if (!TopWindows(zentrova.Id(), L"ZentrovaForm", true).empty()) shown = true;
                return !zentrova.Running();
            },
            30s, 2ms);
        if (!ended) zentrova.Kill();
        CloseHandle(holder);
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(zentrova.Wait(1s), std::optional<DWORD>(0));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(WaitUntil([&] { return FilesStartingWith(program.Folder(), L"~logo").empty(); }, 5s))
            << "the frame file stayed after its holder let go";
        return;
    }
    FAIL() << "every build was over before its frame file could be held";
}

TEST(FrameFileExe, EndedFromOutsideDuringTheBuildLeavesNone) {
    const struct {
        const char* how;
        bool unixKill;
    } cases[] = {{"TerminateProcess", false}, {"kill -9 of its Linux process", true}};
    ScopedFile logo(StartingLogoPath(), BlockLogo(1));
    const IsolatedProgram program;
    // Stands for the frame file of a copy that is still building: this
    // test's own process id, in the program's folder, held open as a copy
    // holds its frame file for the whole build.
    const fs::path runningCopys = FrameFileOf(program, GetCurrentProcessId());
    const std::vector<std::uint8_t> copysBytes(129078, 0x5A);
    WriteFile(runningCopys, copysBytes);
    const forms::UniqueFile held(CreateFileW(runningCopys.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                             FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    // Read through the handle: sharing no deletion, nobody else may open it.
    const auto copysFileNow = [&] {
        std::vector<std::uint8_t> bytes(copysBytes.size() + 1);
        OVERLAPPED fromStart{};
        DWORD read = 0;
        if (!::ReadFile(held.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, &fromStart)) read = 0;
        bytes.resize(read);
        return bytes;
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A build takes a fraction of a second: on a busy machine the end may
        // come after it, and the run is then tried again.
        bool duringTheBuild = false;
        for (int attempt = 1; attempt <= 3 && !duringTheBuild; ++attempt) {
            // A waiting time that this run alone is given (only the starting
            // logo plays) lets the shell find its Linux process by its command line.
            const std::wstring mark = std::to_wstring(10000 + (GetTickCount64() + attempt) % 20000);
            Process zentrova(program.Exe(), L"/L /A /T1:10 /T2:" + mark);
            const fs::path frameFile = FrameFileOf(program, zentrova.Id());
            if (c.unixKill) {
                // Waits for the frame file itself, so that the kill comes
                // within moments of the build's start.
                const std::string file = UnixPathOf(frameFile), markText(mark.begin(), mark.end());
                ASSERT_FALSE(file.empty());
                const ShellResult killed = RunUnixShell(
                    "i=0; while [ ! -e " + ShellQuoted(file) + " ] && [ $i -lt 15000 ]; do sleep 0.001; i=$((i+1)); "
                    "done; "
                    // The last digit in brackets: the pattern does not find this shell.
                    "for p in $(pgrep -f " +
                    ShellQuoted("Zentrova.exe .*/T2:" + markText.substr(0, markText.size() - 1) + "[" + markText.back() +
                                "]") +
                    "); do kill -9 $p && echo ended; done; [ -e " + ShellQuoted(file) + " ] && echo building");
                ASSERT_NE(killed.output.find("ended"), std::string::npos) << killed.output;
                duringTheBuild = killed.output.find("building") != std::string::npos;
                ASSERT_TRUE(zentrova.Wait(10s).has_value());
            } else {
                ASSERT_TRUE(WaitUntil([&] { return fs::exists(frameFile) || !zentrova.Running(); }, 15s, 1ms));
                duringTheBuild = TopWindows(zentrova.Id(), L"ZentrovaForm", true).empty() && fs::exists(frameFile);
                zentrova.Kill();
            }
            ASSERT_FALSE(zentrova.Running());
            // The system removes it with the process.
            EXPECT_TRUE(WaitUntil([&] { return !fs::exists(frameFile); }, 5s)) << "the frame file stayed";

            // And the next run from that folder plays as usual.
            Process next(program.Exe(), L"/L /T1:10");
            EXPECT_EQ(next.Wait(30s), std::optional<DWORD>(0));
            EXPECT_FALSE(fs::exists(frameFile));
            EXPECT_FALSE(fs::exists(FrameFileOf(program, next.Id())));
            EXPECT_TRUE(fs::exists(runningCopys)) << "a running copy's frame file was deleted";
            EXPECT_EQ(copysFileNow(), copysBytes) << "a running copy's frame file was touched";
        }
        EXPECT_TRUE(duringTheBuild) << "every run was ended after its build";
    }
}

} // namespace
