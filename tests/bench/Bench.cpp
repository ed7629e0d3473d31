// Zentrova's benchmark, in the program's own process: how long frames take
// to build against writing the frame files alone, and how much memory 255
// frames take. scripts/bench runs it and measures a playback's CPU as well.
#include "app/Module1.h"
#include "app/Options.h"
#include "demo/LogoArt.h"
#include "playback/LogoFile.h"
#include "playback/Splash.h"
#include "tests/support/Logos.h"
#include "tests/support/Win.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace testing_support;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MilliSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Writing the frame files alone, as many as a build writes.
double WriteOnlyMs(const fs::path& frameFile, int frames) {
    using namespace zentrova;
    const LogoRecords records = LogoModuleRecords();
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        WriteFrameFile(frameFile, records);
        RotatePalette(gPalette, 1);
    }
    const double ms = MilliSince(start);
    DeleteFileW(frameFile.c_str());
    return ms;
}

PROCESS_MEMORY_COUNTERS Memory() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory;
}

} // namespace

int main() {
    using namespace zentrova;
    TempDir dir;
    const fs::path logo = dir / L"logo.sys";
    WriteFile(logo, SolidLogo(7, 1));

    const PROCESS_MEMORY_COUNTERS before = Memory();
    SplashForm splash(SystemLogos({}));
    gPlayType = 0;
    splash.Load();
    splash.LoadLogo(logo.wstring());  // the first picture load pays for loading the image code

    std::printf("Frame building (c = 1): the first build, then the median of 9 more\n");
    for (const bool all : {false, true}) {
        gPlayType = all ? ptAllFrames : 0;
        std::vector<double> build, write;
        for (int run = 0; run < 10; ++run) {
            auto start = Clock::now();
            splash.LoadLogo(logo.wstring());
            build.push_back(MilliSince(start));
            write.push_back(WriteOnlyMs(splash.FrameFilePath(), gLastFrame + 1));
        }
        const double first = build.front(), firstWrite = write.front();
        build.erase(build.begin());
        write.erase(write.begin());
        const double b = Median(build), w = Median(write);
        std::printf("  %3d frames: first %7.1f ms (%.2f x its writes); then %7.1f ms, writing the frame files "
                    "alone %7.1f ms: ratio %.2f\n",
                    gLastFrame + 1, first, first / firstWrite, b, w, b / w);
    }

    const PROCESS_MEMORY_COUNTERS withFrames = Memory();
    std::printf("Memory with 255 frames built: peak private %.1f MB (%.1f MB before any frame), "
                "peak working set %.1f MB (shared system DLLs included)\n",
                withFrames.PeakPagefileUsage / 1048576.0, before.PagefileUsage / 1048576.0,
                withFrames.PeakWorkingSetSize / 1048576.0);

    return 0;
}
