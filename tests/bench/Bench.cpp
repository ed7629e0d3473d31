// Zentrova's benchmark, in the program's own code: each figure beside a floor
// that does the least the same work can take. scripts/bench runs each
// command in a fresh process, several times, in turn with its floor.
//   zentrova_bench first-build            the first build of 255 frames, ms
//   zentrova_bench io-floor own|pumped|plain
//                                         the same frame files written and
//                                         read back, ms: over one handle from
//                                         the start (pumped: with the events
//                                         pumped once a frame, as the design
//                                         asks), or each created anew
//   zentrova_bench play LOGO INTERVAL full|window
//                                         plays the logo: frames a second and
//                                         frames drawn between the marks
//   zentrova_bench draw-floor LOGO INTERVAL full|window rows|whole
//                                         the same for the same drawing in a
//                                         bare window
//   zentrova_bench memory                 MB private with 255 frames built,
//                                         before any, the frames' own bytes
//   zentrova_bench startup EXE ARGS...    start to the first window shown, ms
//   zentrova_bench wait-visible CLASS     waits until a window of that class shows
// With ZENTROVA_BENCH_INTERVALS set, a playback also lists the times between
// its ticks on the standard error.
#include "app/Module1.h"
#include "app/Options.h"
#include "forms/Application.h"
#include "forms/Events.h"
#include "playback/ChangingRows.h"
#include "playback/LogoFile.h"
#include "playback/Splash.h"
#include "tests/support/Logos.h"
#include "tests/support/BenchMarks.h"
#include "tests/support/Win.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

double MilliSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::vector<std::uint8_t> ReadLogo(const wchar_t* path) { return ReadFile(fs::path(path)); }

// The frame files of a build done with nothing but the file calls: with
// own, over one handle, each written from the start and read back through
// it; else each created anew, written, closed, opened and read back. Each
// frame is read into memory of its own, as the pictures are. With pumped,
// the events are pumped before each frame as well.
double IoFloorMs(const std::wstring& path, bool own, bool pumped, const std::vector<std::uint8_t>& frame, int frames) {
    std::vector<std::unique_ptr<std::uint8_t[]>> pictures;
    const DWORD size = static_cast<DWORD>(frame.size());
    const auto start = Clock::now();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (own)
        file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    for (int i = 0; i < frames; ++i) {
        if (pumped) forms::DoEvents();
        pictures.emplace_back(new std::uint8_t[size]);
        DWORD done = 0;
        if (own) {
            OVERLAPPED fromStart{};
            WriteFile(file, frame.data(), size, &done, &fromStart);
            OVERLAPPED again{};
            ReadFile(file, pictures.back().get(), size, &done, &again);
        } else {
            file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            WriteFile(file, frame.data(), size, &done, nullptr);
            CloseHandle(file);
            file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ReadFile(file, pictures.back().get(), size, &done, nullptr);
            CloseHandle(file);
        }
    }
    if (own) CloseHandle(file);
    const double ms = MilliSince(start);
    DeleteFileW(path.c_str());
    return ms;
}

std::int16_t PlayTypeOf(const wchar_t* size) {
    return static_cast<std::int16_t>(zentrova::ptStarting | (std::wcscmp(size, L"full") == 0 ? zentrova::ptFullScreen : 0));
}

// When each tick came. The first draws the whole frame and shows the
// window; the last ends the playback and draws nothing.
std::vector<Clock::time_point> gTicks;

// A tick has come, of a playback whose last tick is number last (from 0):
// the marks go at the second tick and at the last.
void CountTick(std::size_t last) {
    gTicks.push_back(Clock::now());
    if (gTicks.size() == 2) Mark(L"start");
    if (gTicks.size() == last + 1) Mark(L"end");
}

// Frames a second between the marks, the same once the first showing has
// settled, and how many frames were drawn between the marks.
int PrintTicks() {
    if (gTicks.size() < 5) {
        std::fprintf(stderr, "too few ticks (%zu)\n", gTicks.size());
        return 1;
    }
    const double frames = static_cast<double>(gTicks.size() - 2);
    const double seconds = std::chrono::duration<double>(gTicks.back() - gTicks[1]).count();
    // Once the window's first showing has settled: from the fourth tick on.
    const double steadyFrames = static_cast<double>(gTicks.size() - 4);
    const double steadySeconds = std::chrono::duration<double>(gTicks.back() - gTicks[3]).count();
    std::printf("%.2f %.2f %.0f\n", frames / seconds, steadyFrames / steadySeconds, frames);
    if (GetEnvironmentVariableW(L"ZENTROVA_BENCH_INTERVALS", nullptr, 0) > 0) {
        for (std::size_t i = 1; i < gTicks.size(); ++i)
            std::fprintf(stderr, "%.1f ", std::chrono::duration<double, std::milli>(gTicks[i] - gTicks[i - 1]).count());
        std::fprintf(stderr, "\n");
    }
    return 0;
}

LRESULT CALLBACK RecordTimerTicks(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_TIMER && ClassOf(message->hwnd) == L"ZentrovaForm")
        CountTick(static_cast<std::size_t>(zentrova::gLastFrame) + 1);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int Play(const wchar_t* logo, std::int16_t interval, const wchar_t* size) {
    using namespace zentrova;
    gPlayType = PlayTypeOf(size);
    gTimes = {interval, interval, interval};
    LogoFrames table(FrameFilePathIn(forms::App::Path()));
    SplashForm splash(LogoSource([&](std::int16_t) { return std::wstring(logo); }, {}), table);
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &RecordTimerTicks, nullptr, GetCurrentThreadId());
    splash.Load();
    UnhookWindowsHookEx(hook);
    return PrintTicks();
}

// The floor of the drawing: the frames of the logo as 8-bit pictures in
// memory, a bare window of the playback's size with a backing bitmap, and
// at each tick the next frame stretched into the bitmap (the whole frame or
// only its changing rows, clipped as the program clips) and copied to the
// window by its paint.
struct FloorWindow {
    std::vector<std::vector<std::uint8_t>> frames;   // BITMAPINFO, palette and pixels
    std::vector<forms::RowRange> rows;
    bool wholeFrames = true;
    HDC backing = nullptr;
    int width = 0, height = 0;
    int left = 0, top = 0;   // where it goes when it shows
    std::size_t next = 0;
};
FloorWindow gFloor;

void DrawFloorFrame(HWND window) {
    FloorWindow& f = gFloor;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(f.frames[f.next].data());
    const void* bits = f.frames[f.next].data() + 40 + 1024;
    SetStretchBltMode(f.backing, COLORONCOLOR);
    std::vector<RECT> areas;
    if (f.next == 0 || f.wholeFrames) {
        areas.push_back({0, 0, f.width, f.height});
    } else {
        for (const forms::RowRange& r : f.rows)
            areas.push_back({0, std::max(0, r.top * f.height / 400 - 1), f.width, std::min(f.height, (r.bottom * f.height + 399) / 400 + 1)});
    }
    for (const RECT& area : areas) {
        const bool whole = area.top == 0 && area.bottom == f.height;
        const int saved = whole ? 0 : SaveDC(f.backing);
        if (!whole) IntersectClipRect(f.backing, area.left, area.top, area.right, area.bottom);
        StretchDIBits(f.backing, 0, 0, f.width, f.height, 0, 0, 320, 400, bits, info, DIB_RGB_COLORS, SRCCOPY);
        if (!whole) RestoreDC(f.backing, saved);
        InvalidateRect(window, &area, FALSE);
        UpdateWindow(window);
    }
    // Placed, shown and painted as the program's window is, activated.
    if (f.next == 0) {
        if (f.left != 0 || f.top != 0)
            SetWindowPos(window, nullptr, f.left, f.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
}

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        CountTick(gFloor.frames.size());
        if (gFloor.next >= gFloor.frames.size()) {
            PostQuitMessage(0);
            return 0;
        }
        DrawFloorFrame(window);
        ++gFloor.next;
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
               paint.rcPaint.bottom - paint.rcPaint.top, gFloor.backing, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

int DrawFloor(const wchar_t* logo, std::int16_t interval, const wchar_t* size, bool whole) {
    using namespace zentrova;
    auto store = std::make_unique<LogoStore>();
    const std::vector<std::uint8_t> bytes = ReadLogo(logo);
    if (!DecodeLogo(bytes, store->Records())) return 1;
    const std::int32_t c = store->infoHeader.biClrImportant;
    gFloor.rows = ChangingRows(store->pixels, c);
    gFloor.wholeFrames = whole;
    const int frames = LastFrameFor(c, PlayTypeOf(size)) + 1;
    for (int i = 0; i < frames; ++i) {
        std::vector<std::uint8_t> frame(40 + 1024 + kPixelBytes);
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 320, 400, 1, 8, BI_RGB, kPixelBytes, 0, 0, 256, 0};
        std::memcpy(frame.data(), &header, sizeof header);
        std::memcpy(frame.data() + 40, store->palette.data(), 1024);
        std::memcpy(frame.data() + 40 + 1024, store->pixels.data(), kPixelBytes);
        gFloor.frames.push_back(std::move(frame));
        RotatePalette(store->palette, c);
    }
    const bool full = std::wcscmp(size, L"full") == 0;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZentrovaDrawFloor";
    RegisterClassW(&windowClass);
    // Made as the playback's window is: with its thin border, first at its
    // designed size, then sized, made topmost (which activates it while it is
    // still hidden) and placed in the middle of the screen when it shows.
    // Under Wine each step changes when the window's first activation costs
    // its time, before the first frame or during the playback.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP | WS_BORDER, 0, 0, 314, 215, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    const int outerWidth = full ? screenWidth : screenWidth / 2, outerHeight = full ? screenHeight : screenHeight / 2;
    SetWindowPos(window, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    gFloor.left = (screenWidth - outerWidth) / 2;
    gFloor.top = (screenHeight - outerHeight) / 2;
    RECT client{};
    GetClientRect(window, &client);
    gFloor.width = client.right;
    gFloor.height = client.bottom;
    HDC screen = GetDC(window);
    gFloor.backing = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, gFloor.width, gFloor.height);
    HGDIOBJ old = SelectObject(gFloor.backing, bitmap);
    ReleaseDC(window, screen);
    SetTimer(window, 1, static_cast<UINT>(interval), nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    DestroyWindow(window);
    SelectObject(gFloor.backing, old);
    DeleteObject(bitmap);
    DeleteDC(gFloor.backing);
    return PrintTicks();
}

double PrivateMb() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory.PeakPagefileUsage / 1048576.0;
}

// The logo of the build figures: c = 1, so that /A builds 255 frames.
fs::path BuildLogo(const TempDir& dir) {
    const fs::path path = dir / L"logo.sys";
    WriteFile(path, SolidLogo(7, 1));
    return path;
}

// The 255 frames built once in a fresh playback window that plays nothing.
// Prints the build's time in ms; with memory instead the MB private with the
// frames, before any, and the frames' own bytes.
int Build(bool memory) {
    using namespace zentrova;
    TempDir dir;
    const std::wstring logo = BuildLogo(dir).wstring();
    LogoFrames table(FrameFilePathIn(forms::App::Path()));
    SplashForm splash(LogoSource([&](std::int16_t) { return std::wstring(logo); }, {}), table);
    gPlayType = 0;
    splash.Load();
    const double before = PrivateMb();
    gPlayType = ptAllFrames;
    const auto start = Clock::now();
    table.LoadLogo(logo);
    const double ms = MilliSince(start);
    const int frames = gLastFrame + 1;
    if (memory)
        std::printf("%.2f %.2f %.2f %d\n", PrivateMb(), before, frames * static_cast<double>(kLogoBytes) / 1048576.0,
                    frames);
    else
        std::printf("%.2f\n", ms);
    return 0;
}

int IoFloor(const std::wstring& how) {
    using namespace zentrova;
    // A hidden window as the build has one: the same queue to pump.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    TempDir dir;
    const std::vector<std::uint8_t> bytes = ReadFile(BuildLogo(dir));
    auto store = std::make_unique<LogoStore>();
    if (!DecodeLogo(bytes, store->Records())) return 1;
    const int frames = LastFrameFor(store->infoHeader.biClrImportant, ptAllFrames) + 1;
    const std::vector<std::uint8_t> frame(bytes.begin(), bytes.begin() + kLogoBytes);
    std::printf("%.2f\n", IoFloorMs((dir / L"~floor.tmp").wstring(), how != L"plain", how == L"pumped", frame, frames));
    DestroyWindow(window);
    return 0;
}

// From the start of a process to the first window of it that shows.
int Startup(int argc, wchar_t** argv) {
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    for (int i = 3; i < argc; ++i) commandLine += L" " + std::wstring(argv[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const auto start = Clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return 1;
    double shownMs = -1;
    while (MilliSince(start) < 60000) {
        if (!TopWindows(info.dwProcessId, L"", true).empty()) {
            shownMs = MilliSince(start);
            break;
        }
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(1);
    }
    WaitForSingleObject(info.hProcess, 60000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (shownMs < 0) return 1;
    std::printf("%.2f\n", shownMs);
    return 0;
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

std::int16_t Interval(const wchar_t* text) { return static_cast<std::int16_t>(std::wcstol(text, nullptr, 10)); }

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"wait-visible" && argc == 3) return WaitVisible(argv[2]);
    if (command == L"first-build") return Build(false);
    if (command == L"io-floor" && argc == 3) return IoFloor(argv[2]);
    if (command == L"play" && argc == 5) return Play(argv[2], Interval(argv[3]), argv[4]);
    if (command == L"draw-floor" && argc == 6)
        return DrawFloor(argv[2], Interval(argv[3]), argv[4], std::wcscmp(argv[5], L"whole") == 0);
    if (command == L"memory") return Build(true);
    if (command == L"startup" && argc >= 3) return Startup(argc, argv);
    std::fwprintf(stderr, L"zentrova_bench: unknown command\n");
    return 2;
}
