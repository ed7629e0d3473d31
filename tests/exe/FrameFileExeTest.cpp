// Zentrova.exe's frame file and other programs: one that holds it open as
// the build ends does not keep it in place or stall the playback, and a run
// ended from outside during its build leaves none behind, while the frame
// file of a copy that still runs is left alone. Where the file goes: the
// program's folder or the temporary folder and nowhere else, frame files
// left there swept, and a user's files of like names kept.
#include "base/Files.h"
#include "base/Handle.h"
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    const base::UniqueFile held(CreateFileW(runningCopys.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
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
        for (int attempt = 1; attempt <= 10 && !duringTheBuild; ++attempt) {
            // A waiting time that this run alone is given (only the starting
            // logo plays) lets the shell find its Linux process by its command line.
            const std::wstring mark = std::to_wstring(10000 + (GetTickCount64() + attempt) % 20000);
            Process zentrova(program.Exe(), L"/L /A /T1:10 /T2:" + mark);
            const fs::path frameFile = FrameFileOf(program, zentrova.Id());
            if (c.unixKill) {
                // Finds the process first, then waits for the frame file
                // itself without sleeping, so that the kill comes within
                // moments of the build's start.
                const std::string file = UnixPathOf(frameFile), markText(mark.begin(), mark.end());
                ASSERT_FALSE(file.empty());
                const ShellResult killed = RunUnixShell(
                    // The last digit in brackets: the pattern does not find this shell.
                    "p=; i=0; while [ ${#p} -eq 0 ] && [ $i -lt 3000 ]; do p=$(pgrep -f " +
                    ShellQuoted("Zentrova.exe .*/T2:" + markText.substr(0, markText.size() - 1) + "[" + markText.back() +
                                "]") +
                    "); i=$((i+1)); done; "
                    "i=0; while [ ! -e " + ShellQuoted(file) + " ] && [ $i -lt 1000000 ]; do i=$((i+1)); done; "
                    "for q in $p; do kill -9 $q && echo ended; done; [ -e " + ShellQuoted(file) + " ] && echo building");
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

// How a run ended: the error report it showed (answered), whether a logo
// showed, its exit code.
struct RunEnd {
    std::wstring report;
    bool played = false;
    std::optional<DWORD> code;
};

RunEnd RunToItsEnd(Process& zentrova) {
    RunEnd end;
    const bool ended = WaitUntil(
        [&] {
            for (const ListedWindow& window : ShownTopWindows(zentrova.Id())) {
                if (window.className == L"ZentrovaForm") end.played = true;
                if (window.className != L"#32770" || !end.report.empty()) continue;
                WaitUntil([&] { return !(end.report = MessageBoxText(window.handle)).empty(); }, 10s);
                ClickMessageBoxOk(window.handle);
            }
            return !zentrova.Running();
        },
        60s, 2ms);
    if (!ended) zentrova.Kill();
    end.code = zentrova.Wait(5s);
    return end;
}

// A frame file that a run left in the folder where it built (the system
// went down meanwhile), and files of like names that are no frame files: a
// user's, which no run may delete.
const std::vector<std::uint8_t> kLeftBytes(129078, 0x5A), kUsersBytes{'m', 'i', 'n', 'e'};
constexpr const wchar_t* kLeft = L"~logo-99991.tmp";
constexpr const wchar_t* kUsers[] = {L"~logo-old.tmp", L"~logo-.tmp", L"~logo-12345678901.tmp"};

void PutLeftAndUsersFiles(const fs::path& folder) {
    WriteFile(folder / kLeft, kLeftBytes);
    for (const wchar_t* name : kUsers) WriteFile(folder / name, kUsersBytes);
}

void ExpectUsersFilesKept(const fs::path& folder) {
    for (const wchar_t* name : kUsers) EXPECT_EQ(ReadFile(folder / name), kUsersBytes) << fs::path(name).string();
}

// The next run sweeps the folder it builds in, the temporary folder when the
// program's folder refuses files (a killed run from a read-only folder left
// its file there), and no other.
TEST(FrameFileExe, TheNextRunSweepsLeftFramesWhereItBuildsAndKeepsTheUsersFiles) {
    ScopedFile logo(StartingLogoPath(), SolidLogo(5, 100));
    for (const bool programFolderRefuses : {false, true}) {
        SCOPED_TRACE(programFolderRefuses ? "the program's folder refuses files" : "the program's folder takes them");
        const IsolatedProgram program;
        const TempDir temporary;
        PutLeftAndUsersFiles(program.Folder());
        PutLeftAndUsersFiles(temporary.Path());
        std::optional<ImmutableFolder> immutable;
        if (programFolderRefuses) {
            immutable.emplace(program.Folder());
            ASSERT_TRUE(immutable->Held());
        }
        std::optional<Process> zentrova;
        {
            const TemporaryFolderForChildren environment(temporary.Path());
            zentrova.emplace(program.Exe(), L"/L /T1:10");
        }
        const RunEnd end = RunToItsEnd(*zentrova);
        EXPECT_EQ(end.code, std::optional<DWORD>(0));
        EXPECT_TRUE(end.played);
        EXPECT_EQ(end.report, L"");
        const fs::path built = programFolderRefuses ? temporary.Path() : program.Folder();
        const fs::path other = programFolderRefuses ? program.Folder() : temporary.Path();
        EXPECT_FALSE(fs::exists(built / kLeft)) << "the left frame file where the run built";
        EXPECT_EQ(ReadFile(other / kLeft), kLeftBytes) << "swept where the run did not build";
        ExpectUsersFilesKept(program.Folder());
        ExpectUsersFilesKept(temporary.Path());
        EXPECT_FALSE(fs::exists(built / (L"~logo-" + std::to_wstring(zentrova->Id()) + L".tmp")));
    }
}

// A folder of that many characters, made in steps, each name well within
// what a folder name may have.
fs::path FolderOfLength(const fs::path& base, std::size_t length) {
    fs::path folder = base;
    while (folder.wstring().size() < length) {
        const std::size_t left = length - folder.wstring().size() - 1;
        folder /= std::wstring(std::min<std::size_t>(left, 120), L'x');
    }
    fs::create_directories(folder);
    return folder;
}

// A temporary folder whose path does not fit into what the program holds
// (GetTempPathW needs more than MAX_PATH + 1 characters) refuses the frame
// file like one that takes no files: the frame file goes nowhere else, no
// sweep runs elsewhere, and a user's ~logo-4242.tmp in the current folder
// and in the root of the current drive stays.
TEST(FrameFileExe, ATemporaryFolderTooLongToHoldRefusesTheFrameFile) {
    ScopedFile logo(StartingLogoPath(), SolidLogo(5, 100));
    const TempDir base;
    const fs::path longFolder = FolderOfLength(base.Path(), 267);
    ASSERT_TRUE(fs::is_directory(longFolder));
    ASSERT_EQ(longFolder.wstring().size(), 267u);
    const TempDir current;
    const std::vector<std::uint8_t> users{'k', 'e', 'e', 'p'};
    ScopedFile inRoot(current.Path().root_path() / L"~logo-4242.tmp", users);
    WriteFile(current / L"~logo-4242.tmp", users);
    for (const bool programFolderRefuses : {false, true}) {
        SCOPED_TRACE(programFolderRefuses ? "the program's folder refuses files" : "the program's folder takes them");
        const IsolatedProgram program;
        std::optional<ImmutableFolder> immutable;
        if (programFolderRefuses) {
            immutable.emplace(program.Folder());
            ASSERT_TRUE(immutable->Held());
        }
        std::optional<Process> zentrova;
        {
            const TemporaryFolderForChildren environment(longFolder);
            // Wine's GetTempPathW then gives nothing, Windows' the length it needs.
            ASSERT_EQ(base::TemporaryFolder(), L"") << "the path fits";
            zentrova.emplace(program.Exe(), L"/L /T1:10", current.Path());
        }
        const std::wstring frameFile = L"~logo-" + std::to_wstring(zentrova->Id()) + L".tmp";
        const RunEnd end = RunToItsEnd(*zentrova);
        ASSERT_TRUE(end.code.has_value()) << "the program did not end";
        if (programFolderRefuses) {
            EXPECT_NE(end.report.find(L"'75'"), std::wstring::npos) << "the report names the error";
            EXPECT_FALSE(end.played);
            EXPECT_EQ(*end.code, 1u);
        } else {
            EXPECT_EQ(end.report, L"");
            EXPECT_TRUE(end.played);
            EXPECT_EQ(*end.code, 0u);
        }
        for (const fs::path& folder : {current.Path(), current.Path().root_path(), longFolder}) {
            EXPECT_FALSE(fs::exists(folder / frameFile)) << folder.string();
        }
        EXPECT_EQ(ReadFile(current.Path().root_path() / L"~logo-4242.tmp"), users) << "in the drive's root";
        EXPECT_EQ(ReadFile(current / L"~logo-4242.tmp"), users) << "in the current folder";
    }
}

} // namespace
