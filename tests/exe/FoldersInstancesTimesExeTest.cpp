// Zentrova.exe where its folder takes no frame file, two of it at once, times
// of zero and below, and its window closed by someone else: each run comes to
// its end and leaves no frame file.
#include "tests/support/Logos.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

fs::path StartingLogoPath() { return WindowsFolder().root_path() / L"logo.sys"; }
bool NoFrameFileLeft(const IsolatedProgram& program) { return FilesStartingWith(program.Folder(), L"~logo").empty(); }

HWND VisibleWindowOf(DWORD processId) {
    const auto shown = TopWindows(processId, L"ZentrovaForm", true);
    return shown.empty() ? nullptr : shown.front();
}

fs::path FrameFileOf(const IsolatedProgram& program, DWORD processId) {
    return program.Folder() / (L"~logo-" + std::to_wstring(processId) + L".tmp");
}

// The program started with its first thread held, so that the test knows its
// process id, and with it the name of its frame file, before it runs.
class HeldProcess {
public:
    HeldProcess(const fs::path& exe, const std::wstring& arguments) {
        std::wstring commandLine = L"\"" + exe.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        const std::wstring folder = exe.parent_path().wstring();
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                            folder.c_str(), &startup, &mInfo))
            mInfo = {};
    }
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;
    ~HeldProcess() {
        if (!mInfo.hProcess) return;
        if (WaitForSingleObject(mInfo.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(mInfo.hProcess, 99);
            WaitForSingleObject(mInfo.hProcess, 5000);
        }
        CloseHandle(mInfo.hThread);
        CloseHandle(mInfo.hProcess);
    }
    bool Started() const { return mInfo.hProcess != nullptr; }
    bool Running() const { return WaitForSingleObject(mInfo.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD Id() const { return mInfo.dwProcessId; }
    void Release() { ResumeThread(mInfo.hThread); }
    // Stops its first thread, which does all its work, wherever it is.
    void Hold() { SuspendThread(mInfo.hThread); }
    std::optional<DWORD> Wait(std::chrono::milliseconds timeout) {
        if (WaitForSingleObject(mInfo.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return {};
        DWORD code = 0;
        GetExitCodeProcess(mInfo.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION mInfo{};
};

// A folder where this run's frame file would go: as if the folder refused
// writing. The program's folder first, then the temporary folder.
TEST(FoldersExe, WithoutAFolderThatTakesTheFrameFileTheRunEndsWithTheErrorReport) {
    ScopedFile logo(StartingLogoPath(), SolidLogo(5, 100));
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    for (const bool tempRefuses : {false, true}) {
        SCOPED_TRACE(tempRefuses ? "neither folder takes it" : "only the temporary folder takes it");
        const IsolatedProgram program;
        HeldProcess zentrova(program.Exe(), L"/L /T1:10");
        ASSERT_TRUE(zentrova.Started());
        const fs::path frameFile = FrameFileOf(program, zentrova.Id());
        const fs::path inTemp = fs::path(temp) / frameFile.filename();
        ASSERT_TRUE(fs::create_directory(frameFile));
        if (tempRefuses) {
            ASSERT_TRUE(fs::create_directory(inTemp));
        }
        zentrova.Release();

        HWND box = nullptr;
        bool played = false;
        const bool ended = WaitUntil(
            [&] {
                for (const ListedWindow& window : ShownTopWindows(zentrova.Id())) {
                    if (window.className == L"#32770") box = window.handle;
                    else if (window.className == L"ZentrovaForm") played = true;
                }
                return box != nullptr || !zentrova.Running();
            },
            30s);
        if (box) {
            std::wstring text;
            WaitUntil([&] { return !(text = MessageBoxText(box)).empty(); }, 10s);
            EXPECT_NE(text.find(L"'75'"), std::wstring::npos) << "the report names the error";
            EXPECT_NE(text.find(L"パス名が無効です。"), std::wstring::npos);
            EXPECT_EQ(TextOf(box), L"Zentrova");
            EXPECT_EQ(MessageBoxIcon(box), BoxIcon::Information);
            ClickMessageBoxOk(box);
        }
        const auto code = zentrova.Wait(30s);
        std::error_code ignored;
        fs::remove(frameFile, ignored);
        if (tempRefuses) fs::remove(inTemp, ignored);
        ASSERT_TRUE(ended) << "neither an error report nor an end";
        ASSERT_TRUE(code.has_value()) << "the program did not end";
        EXPECT_EQ(box != nullptr, tempRefuses) << "the error report";
        EXPECT_EQ(played, !tempRefuses);
        EXPECT_EQ(*code, tempRefuses ? 1u : 0u);
        EXPECT_FALSE(fs::exists(inTemp));
        EXPECT_TRUE(NoFrameFileLeft(program));
    }
}

TEST(InstancesExe, TwoStartedTogetherPlayTheirOwnFrames) {
    struct Instance {
        const wchar_t* switches;
        std::int32_t c;
        fs::path logo;
    };
    const Instance instances[2] = {
        {L"/L /A /T1:40", 1, StartingLogoPath()},
        {L"/W /A /T2:40", 100, WindowsFolder() / L"logow.sys"},
    };
    ScopedFile starting(instances[0].logo, BlockLogo(instances[0].c));
    ScopedFile waiting(instances[1].logo, BlockLogo(instances[1].c));
    const IsolatedProgram program;
    HeldProcess first(program.Exe(), instances[0].switches);
    HeldProcess second(program.Exe(), instances[1].switches);
    ASSERT_TRUE(first.Started() && second.Started());
    HeldProcess* processes[2] = {&first, &second};

    // The first is stopped in the middle of its build until the second
    // builds too: both build in the one folder at once, however the machine
    // schedules them.
    const auto building = [&](const HeldProcess& process) { return fs::exists(FrameFileOf(program, process.Id())); };
    first.Release();
    ASSERT_TRUE(WaitUntil([&] { return building(first); }, 30s, 1ms)) << "the first never built its frames";
    first.Hold();
    second.Release();
    const bool bothBuilding = WaitUntil([&] { return building(second); }, 30s, 1ms) && building(first);
    first.Release();
    EXPECT_TRUE(bothBuilding) << "the two never built their frames at the same time";

    HWND windows[2] = {};
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (int i = 0; i < 2; ++i)
                if (!windows[i]) windows[i] = VisibleWindowOf(processes[i]->Id());
            return windows[0] && windows[1];
        },
        30s, 1ms));

    // Both are centred; side by side they can be told apart on the screen.
    const RECT outer = WindowRect(windows[0]);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    SetWindowPos(windows[0], nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(windows[1], nullptr, GetSystemMetrics(SM_CXSCREEN) - width, GetSystemMetrics(SM_CYSCREEN) - height,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND window : windows) EXPECT_TRUE(Answers(window)) << "a copy does not take its messages";

    // Ten frames of each, however slowly the captures come: each plays for
    // ten seconds.
    std::vector<int> steps[2];
    int unrecognised[2] = {};
    const auto end = Clock::now() + 9s;
    while (Clock::now() < end && (steps[0].size() < 10 || steps[1].size() < 10)) {
        for (int i = 0; i < 2; ++i) {
            // Two captures that agree: the frame has reached the screen whole.
            const int step = RecognizeBlockFrame(windows[i], instances[i].c);
            if (step != RecognizeBlockFrame(windows[i], instances[i].c)) continue;
            if (step < 0) ++unrecognised[i];
            else if (steps[i].empty() || steps[i].back() != step) steps[i].push_back(step);
        }
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "instance " << i);
        EXPECT_GE(steps[i].size(), 10u);
        EXPECT_TRUE(std::is_sorted(steps[i].begin(), steps[i].end())) << "frames out of order";
        EXPECT_LE(unrecognised[i], 2) << "frames that are not its own logo's";
        PostClick(windows[i]);
        EXPECT_EQ(processes[i]->Wait(30s), std::optional<DWORD>(0));
    }
    EXPECT_TRUE(NoFrameFileLeft(program));
}

TEST(TimesExe, ZeroAndNegativeTimesStillEnd) {
    const struct {
        const wchar_t* switches;
        fs::path logo;
    } cases[] = {
        {L"/L /T1:0", StartingLogoPath()},
        {L"/L /T1:-5", StartingLogoPath()},
        {L"/W /T2:0", WindowsFolder() / L"logow.sys"},
        {L"/S /T3:-32768", WindowsFolder() / L"logos.sys"},
    };
    const IsolatedProgram program;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.switches));
        ScopedFile logo(c.logo, SolidLogo(6, 100));    // 20 frames
        const auto start = Clock::now();
        Process zentrova(program.Exe(), c.switches);
        Clock::time_point shownAt{};
        const bool ended = WaitUntil(
            [&] {
                if (shownAt == Clock::time_point{} && VisibleWindowOf(zentrova.Id())) shownAt = Clock::now();
                return !zentrova.Running();
            },
            60s, 1ms);
        const auto endedAt = Clock::now();
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(zentrova.Wait(1s), std::optional<DWORD>(0));
        ASSERT_NE(shownAt, Clock::time_point{}) << "the logo never showed";
        const auto playing = std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - shownAt);
        const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - start);
        // 20 frames and the tick that ends them, 10 ms apart: well under the
        // 21 ticks of the shortest default time, 200 ms.
        EXPECT_LT(playing, 21 * 200ms * 3 / 4);
        std::printf("[          ] %ls: shown for %lld ms, %lld ms in all\n", c.switches,
                    static_cast<long long>(playing.count()), static_cast<long long>(total.count()));
        EXPECT_TRUE(NoFrameFileLeft(program));
    }
}

// The starting logo plays 255 frames far apart, and the shutdown logo would
// take a minute: closed in either phase, the program must end before another
// tick of the starting logo could come, so neither the rest of it nor the
// next logo plays.
TEST(ClosedExe, ClosedFromOutsideTheProgramEnds) {
    constexpr auto kInterval = 10000ms;
    const struct {
        const char* what;
        bool whilePlaying;
    } cases[] = {{"while a logo plays", true}, {"while its frames are built", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFile starting(StartingLogoPath(), SolidLogo(7, 1));
        ScopedFile shutdown(WindowsFolder() / L"logos.sys", SolidLogo(8));
        const IsolatedProgram program;
        const std::wstring interval = std::to_wstring(kInterval.count());
        HeldProcess zentrova(program.Exe(), L"/L /S /A /T1:" + interval + L" /T3:30000");
        ASSERT_TRUE(zentrova.Started());
        zentrova.Release();
        HWND window = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                const auto windows = TopWindows(zentrova.Id(), L"ZentrovaForm", c.whilePlaying);
                if (!windows.empty()) window = windows.front();
                return window != nullptr && (c.whilePlaying || fs::exists(FrameFileOf(program, zentrova.Id())));
            },
            kInterval + 30s, 1ms));
        // Held while the close is posted, so that it comes in the phase asked for.
        zentrova.Hold();
        const bool building = fs::exists(FrameFileOf(program, zentrova.Id()));
        PostMessageW(window, WM_CLOSE, 0, 0);
        const auto closedAt = Clock::now();
        zentrova.Release();
        EXPECT_EQ(zentrova.Wait(kInterval + 30s), std::optional<DWORD>(0));
        const auto ending = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closedAt);
        EXPECT_LT(ending, kInterval);
        std::printf("[          ] closed %s: ended %lld ms later\n", c.what, static_cast<long long>(ending.count()));
        EXPECT_EQ(building, !c.whilePlaying);
        EXPECT_TRUE(NoFrameFileLeft(program));
    }
}

} // namespace
