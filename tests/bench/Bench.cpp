// Zentrova's benchmark, in the program's own process: how long 255 frames
// take to build beside two floors measured in the same run, writing the 255
// frame files alone as a plain program would (each created anew, written,
// closed), and that plus reading each back; and how much memory 255 frames
// take. scripts/bench runs it and measures a playback's CPU as well.
//   zentrova_bench                    the build figures
//   zentrova_bench wait-visible CLASS waits until a window of that class shows
#include "app/Module1.h"
#include "app/Options.h"
#include "forms/Application.h"
#include "playback/LogoFile.h"
#include "playback/Splash.h"
#include "tests/support/Logos.h"
#include "tests/support/Win.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

using namespace testing_support;

struct Spread {
    double median, low, high;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

double MilliSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The frame files of a build written the plain way: each created anew
// (truncating the last), written whole and closed; with readBack, each then
// opened again and read whole as well.
double NaiveWritesMs(const std::wstring& path, int frames, bool readBack) {
    using namespace zentrova;
    static std::vector<std::uint8_t> back(kLogoBytes);
    const LogoRecords records = LogoModuleRecords();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const auto bytes = FrameFileBytes(records);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD done = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
        CloseHandle(file);
        if (readBack) {
            file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ReadFile(file, back.data(), static_cast<DWORD>(back.size()), &done, nullptr);
            CloseHandle(file);
        }
        RotatePalette(gPalette, 1);
    }
    const double ms = MilliSince(start);
    DeleteFileW(path.c_str());
    return ms;
}

PROCESS_MEMORY_COUNTERS Memory() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory;
}

int WaitVisible(const wchar_t* windowClass) {
    const bool shown = WaitUntil(
        [&] {
            HWND window = FindWindowW(windowClass, nullptr);
            return window && IsWindowVisible(window);
        },
        std::chrono::seconds(60), std::chrono::milliseconds(2));
    return shown ? 0 : 1;
}

void PrintSpread(const char* what, const Spread& s) {
    std::printf("  %-44s median %7.1f ms (%.1f-%.1f)\n", what, s.median, s.low, s.high);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"wait-visible") == 0) return WaitVisible(argv[2]);

    using namespace zentrova;
    TempDir dir;
    const fs::path logo = dir / L"logo.sys";
    WriteFile(logo, SolidLogo(7, 1));

    const PROCESS_MEMORY_COUNTERS before = Memory();
    LogoFrames table(FrameFilePathIn(forms::App::Path()));
    SplashForm splash(SystemLogos({}), table);
    gPlayType = 0;
    splash.Load();
    // The first build pays for loading the image code and touching fresh
    // memory for every frame: shown apart.
    gPlayType = ptAllFrames;
    auto start = Clock::now();
    table.LoadLogo(logo.wstring());
    const double firstBuild = MilliSince(start);
    const int frames = gLastFrame + 1;
    const std::wstring naivePath = FrameFilePathIn(forms::App::Path()) + L".naive";

    // The three, in turn, 9 times: the machine's load falls on each alike.
    std::vector<double> build, writes, writesAndReads;
    for (int run = 0; run < 9; ++run) {
        start = Clock::now();
        table.LoadLogo(logo.wstring());
        build.push_back(MilliSince(start));
        writes.push_back(NaiveWritesMs(naivePath, frames, false));
        writesAndReads.push_back(NaiveWritesMs(naivePath, frames, true));
    }
    const Spread b = SpreadOf(build), w = SpreadOf(writes), wr = SpreadOf(writesAndReads);
    std::printf("Building %d frames (c = 1 with /A), 9 runs each, in turn; the first build of the run %.1f ms\n", frames,
                firstBuild);
    PrintSpread("build", b);
    PrintSpread("floor: the frame files written alone", w);
    PrintSpread("floor: written and each read back", wr);
    std::printf("  build / writes alone: %.2f (target <= 1.00); build / writes and reads: %.2f\n", b.median / w.median,
                b.median / wr.median);

    const PROCESS_MEMORY_COUNTERS withFrames = Memory();
    std::printf("Memory with 255 frames built: peak private %.1f MB (%.1f MB before any frame), "
                "peak working set %.1f MB (shared system DLLs included)\n",
                withFrames.PeakPagefileUsage / 1048576.0, before.PagefileUsage / 1048576.0,
                withFrames.PeakWorkingSetSize / 1048576.0);
    return 0;
}
