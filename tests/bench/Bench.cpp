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
//   zentrova_bench watch MS EXE ARGS...   runs a playback of about MS ms: ms
//                                         from its window shown (its first
//                                         frame) to its window gone, marked
//   zentrova_bench draw-floor LOGO INTERVAL full|window same|whole [all]
//                                         a bare window with the logo's frames
//                                         drawn as the program draws them, or
//                                         the whole window stretched a tick
//   zentrova_bench make-logos FOLDER      the logos of the tick rows
//   zentrova_bench memory                 MB private with 255 frames built,
//                                         before any, the frames' own bytes
//                                         (their pixels once)
//   zentrova_bench startup FB X Y EXE ARGS...
//                                         start to the first pixel of the
//                                         first window shown at (X, Y) of the
//                                         screen, read from X's frame buffer
//                                         file FB (Xvfb -fbdir), in ms
//   zentrova_bench wait-visible CLASS     waits until a window of that class shows
#include "app/Options.h"
#include "core/Module1.h"
#include "forms/Application.h"
#include "forms/Events.h"
#include "base/Scaler.h"
#include "playback/ChangingRows.h"
#include "playback/LogoFile.h"
#include "playback/Splash.h"
#include "tests/support/Logos.h"
#include "tests/support/BenchMarks.h"
#include "tests/support/TestLogos.h"
#include "tests/support/Win.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

double MilliSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::vector<std::uint8_t> ReadLogo(const wchar_t* path) { return ReadFile(fs::path(path)); }

// The frame files of a build done with nothing but the file calls: with
// own, over one handle, each written from the start and read back through
// it; else each created anew, written, closed, opened and read back. Each
// frame is read into one buffer that stays warm, and its headers and colours
// are kept in memory of their own, as the pictures hold them (the pixels,
// the same in every frame, once). With pumped, the events are pumped before
// each frame as well.
double IoFloorMs(const std::wstring& path, bool own, bool pumped, const std::vector<std::uint8_t>& frame, int frames) {
    std::vector<std::unique_ptr<std::uint8_t[]>> pictures;
    const DWORD size = static_cast<DWORD>(frame.size());
    const std::size_t head = std::min<std::size_t>(size, zentrova::kPixelOffset);
    std::vector<std::uint8_t> buffer(size);
    const auto start = Clock::now();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (own)
        file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    for (int i = 0; i < frames; ++i) {
        if (pumped) forms::DoEvents();
        DWORD done = 0;
        if (own) {
            OVERLAPPED fromStart{};
            WriteFile(file, frame.data(), size, &done, &fromStart);
            OVERLAPPED again{};
            ReadFile(file, buffer.data(), size, &done, &again);
        } else {
            file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            WriteFile(file, frame.data(), size, &done, nullptr);
            CloseHandle(file);
            file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ReadFile(file, buffer.data(), size, &done, nullptr);
            CloseHandle(file);
        }
        pictures.emplace_back(new std::uint8_t[head]);
        std::memcpy(pictures.back().get(), buffer.data(), head);
    }
    if (own) CloseHandle(file);
    const double ms = MilliSince(start);
    DeleteFileW(path.c_str());
    return ms;
}

std::int16_t PlayTypeOf(const wchar_t* size, bool allFrames) {
    return static_cast<std::int16_t>(zentrova::ptStarting | (allFrames ? zentrova::ptAllFrames : 0) |
                                     (std::wcscmp(size, L"full") == 0 ? zentrova::ptFullScreen : 0));
}

// The program quoted, its arguments as they are: a switch's value runs to
// the next switch, so a quoted argument after it would become part of it.
std::wstring CommandLineOf(int argc, wchar_t** argv, int first) {
    std::wstring commandLine = L"\"" + std::wstring(argv[first]) + L"\"";
    for (int i = first + 1; i < argc; ++i) commandLine += L" " + std::wstring(argv[i]);
    return commandLine;
}

// Runs a playback: from its first frame shown (the window shows as the first
// tick draws) to its window gone (after the tick that ends the playback),
// every interval counted. The marks let the CPU be read from outside. Each
// look at the window is a round trip to the wineserver, whose CPU counts
// too: until most of the expected time has passed, it only waits.
int Watch(int argc, wchar_t** argv) {
    const double expectedMs = std::wcstod(argv[2], nullptr);
    std::wstring commandLine = CommandLineOf(argc, argv, 3);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return 1;
    const bool shown = WaitUntil([&] { return !TopWindows(info.dwProcessId, L"", true).empty(); }, std::chrono::seconds(60),
                                 std::chrono::milliseconds(1));
    const auto start = Clock::now();
    Mark(L"start");
    const std::vector<HWND> windows = TopWindows(info.dwProcessId, L"", true);
    WaitForSingleObject(info.hProcess, static_cast<DWORD>(expectedMs * 0.8));
    const bool gone = shown && WaitUntil([&] { return !IsWindow(windows.front()) || !IsWindowVisible(windows.front()); },
                                         std::chrono::seconds(120), std::chrono::milliseconds(1));
    const double ms = MilliSince(start);
    Mark(L"end");
    WaitForSingleObject(info.hProcess, 60000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (!gone) return 1;
    std::printf("%.2f\n", ms);
    return 0;
}

// The floor of the drawing: the frames of the logo as 8-bit pictures in
// memory (their pixels held once, as the program holds them: the frames
// differ only in their colours), a bare window of the playback's size with a 32-bit backing bitmap,
// and at each tick the next frame drawn into the bitmap and copied to the
// window by its paint: with same, as the program draws (the whole frame
// first, then its changing rows, scaled by the program's scaler, one region
// invalidated); with whole, the whole window stretched by the system.
struct FloorWindow {
    std::vector<std::vector<std::uint8_t>> frames;   // BITMAPINFO and palette
    std::vector<std::uint8_t> pixels;                // every frame's
    std::vector<base::RowRange> rows;
    bool wholeFrames = true;
    HDC backing = nullptr;
    base::Image32 image;
    base::Scaler scaler;
    int width = 0, height = 0;
    int left = 0, top = 0;   // where it goes when it shows
    std::size_t next = 0;
};
FloorWindow gFloor;

void DrawFloorFrame(HWND window) {
    FloorWindow& f = gFloor;
    const std::vector<std::uint8_t>& frame = f.frames[f.next];
    const auto* info = reinterpret_cast<const BITMAPINFO*>(frame.data());
    const std::uint8_t* bits = f.pixels.data();
    if (f.wholeFrames) {
        SetStretchBltMode(f.backing, COLORONCOLOR);
        StretchDIBits(f.backing, 0, 0, f.width, f.height, 0, 0, 320, 400, bits, info, DIB_RGB_COLORS, SRCCOPY);
        InvalidateRect(window, nullptr, FALSE);
    } else {
        base::Palette32 palette;
        for (std::size_t i = 0; i < 256; ++i) {
            const RGBQUAD& c = info->bmiColors[i];
            palette[i] = static_cast<std::uint32_t>(c.rgbRed) << 16 | static_cast<std::uint32_t>(c.rgbGreen) << 8 | c.rgbBlue;
        }
        const std::vector<base::RowRange> all = {{0, 400}};
        const std::vector<base::RowRange> drawn = f.scaler.Draw(
            {bits + 320 * 399, -320, 320, 400}, palette, f.image, 0, 0, f.next == 0 ? all : f.rows);
        HRGN changed = CreateRectRgn(0, 0, 0, 0);
        for (const base::RowRange& r : drawn) {
            HRGN run = CreateRectRgn(0, r.top, f.width, r.bottom);
            CombineRgn(changed, changed, run, RGN_OR);
            DeleteObject(run);
        }
        InvalidateRgn(window, changed, FALSE);
        DeleteObject(changed);
    }
    UpdateWindow(window);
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

int DrawFloor(const wchar_t* logo, std::int16_t interval, const wchar_t* size, bool whole, bool allFrames) {
    using namespace zentrova;
    auto store = std::make_unique<LogoStore>();
    const std::vector<std::uint8_t> bytes = ReadLogo(logo);
    if (!DecodeLogo(bytes, store->Records())) return 1;
    const std::int32_t c = store->infoHeader.biClrImportant;
    gFloor.rows = ChangingRows(store->pixels, c);
    gFloor.wholeFrames = whole;
    const int frames = LastFrameFor(c, PlayTypeOf(size, allFrames)) + 1;
    for (int i = 0; i < frames; ++i) {
        std::vector<std::uint8_t> frame(40 + 1024);
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 320, 400, 1, 8, BI_RGB, kPixelBytes, 0, 0, 256, 0};
        std::memcpy(frame.data(), &header, sizeof header);
        std::memcpy(frame.data() + 40, store->palette.data(), 1024);
        gFloor.frames.push_back(std::move(frame));
        RotatePalette(store->palette, c);
    }
    gFloor.pixels.assign(store->pixels.begin(), store->pixels.begin() + kPixelBytes);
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
    BITMAPINFO bitmapInfo{};
    bitmapInfo.bmiHeader = {sizeof(BITMAPINFOHEADER), gFloor.width, -gFloor.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &bitmapInfo, DIB_RGB_COLORS, &pixels, nullptr, 0);
    gFloor.image = {static_cast<std::uint32_t*>(pixels), gFloor.width, gFloor.width, gFloor.height};
    gFloor.scaler.Fit(gFloor.width, gFloor.height, 320, 400);
    HGDIOBJ old = SelectObject(gFloor.backing, bitmap);
    ReleaseDC(window, screen);
    SetTimer(window, 1, static_cast<UINT>(interval), nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    DestroyWindow(window);
    SelectObject(gFloor.backing, old);
    DeleteObject(bitmap);
    DeleteDC(gFloor.backing);
    return 0;
}

// The logos of the tick rows beside the demo logos: one whose every row
// changes (c = 1: 255 frames with /A) and one of 31 bands of changing rows
// (c = 100: 156 frames), each with pixels that differ along the row.
int MakeLogos(const wchar_t* folder) {
    const fs::path dir(folder);
    std::vector<std::uint8_t> everyRow = MakeTestLogo({.firstRotated = 1});
    std::vector<std::uint8_t> bands = MakeTestLogo({.firstRotated = 100});
    for (int row = 0; row < 400; ++row) {
        const bool band = row % 13 < 5;
        for (int x = 0; x < 320; ++x) {
            const std::size_t at = zentrova::kPixelOffset + static_cast<std::size_t>((399 - row) * 320 + x);
            everyRow[at] = static_cast<std::uint8_t>(1 + (x + row) % 255);
            bands[at] = static_cast<std::uint8_t>(band ? 100 + (x + 3 * row) % 156 : (x + row) % 100);
        }
    }
    WriteFile(dir / L"every-row.sys", everyRow);
    WriteFile(dir / L"many-bands.sys", bands);
    return 0;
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
    const auto start = Clock::now();
    const std::optional<std::int16_t> lastFrame = table.LoadLogo(logo, LogoModuleRecords(), ptAllFrames);
    const double ms = MilliSince(start);
    const int frames = lastFrame.value_or(-1) + 1;
    if (memory)
        // Each frame's headers and colours, and the pixels that all of them share.
        std::printf("%.2f %.2f %.2f %d\n", PrivateMb(), before,
                    (frames * static_cast<double>(kLogoBytes - kPixelBytes) + kPixelBytes) / 1048576.0, frames);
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

// The colour at a point of the screen as X holds it, 0xRRGGBB, from the
// frame buffer file that Xvfb keeps (-fbdir: an XWD file of 32-bit pixels).
class FrameBuffer {
public:
    explicit FrameBuffer(const wchar_t* path)
        : mFile(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)) {
        std::uint8_t header[100] = {};
        DWORD read = 0;
        if (!mFile || !::ReadFile(mFile.Get(), header, sizeof header, &read, nullptr) || read != sizeof header) return;
        const auto field = [&](int n) {
            const std::uint8_t* p = header + 4 * n;
            return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        };
        // The header's size, then (fields 12 and 19) the bytes of a row and
        // the colours in the colour map that follows the header.
        mPixelsAt = field(0) + 12ull * field(19);
        mRowBytes = field(12);
    }
    std::optional<std::uint32_t> Pixel(int x, int y) const {
        if (mRowBytes == 0) return std::nullopt;
        OVERLAPPED at{};
        const unsigned long long offset = mPixelsAt + static_cast<unsigned long long>(y) * mRowBytes + 4ull * static_cast<unsigned>(x);
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        std::uint32_t pixel = 0;
        DWORD read = 0;
        if (!::ReadFile(mFile.Get(), &pixel, sizeof pixel, &read, &at) || read != sizeof pixel) return std::nullopt;
        return pixel & 0xFFFFFF;
    }

private:
    base::UniqueFile mFile;
    unsigned long long mPixelsAt = 0;
    std::uint32_t mRowBytes = 0;
};

// From the start of a process to its first window showing on the screen: the
// pixel at (x, y), inside where that window comes, read from X until it shows
// the colour given (0xRRGGBB), or with "any" until it is no longer what X
// showed there before the start.
int Startup(int argc, wchar_t** argv) {
    const FrameBuffer screen(argv[2]);
    const int x = static_cast<int>(std::wcstol(argv[3], nullptr, 10)), y = static_cast<int>(std::wcstol(argv[4], nullptr, 10));
    const std::optional<std::uint32_t> before = screen.Pixel(x, y);
    if (!before) return 1;
    const bool any = std::wcscmp(argv[5], L"any") == 0;
    const auto colour = static_cast<std::uint32_t>(std::wcstoul(argv[5], nullptr, 16));
    std::wstring commandLine = CommandLineOf(argc, argv, 6);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const auto start = Clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return 1;
    const bool shown = WaitUntil(
        [&] {
            const std::optional<std::uint32_t> now = screen.Pixel(x, y);
            return any ? now != before : now == colour;
        },
        std::chrono::seconds(60), std::chrono::milliseconds(0));
    const double shownMs = MilliSince(start);
    // The window closed as a user would: its process ends.
    WaitUntil([&] {
        for (HWND window : TopWindows(info.dwProcessId, L"", true)) PostMessageW(window, WM_CLOSE, 0, 0);
        return WaitForSingleObject(info.hProcess, 20) == WAIT_OBJECT_0;
    }, std::chrono::seconds(60), std::chrono::milliseconds(0));
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (!shown) return 1;
    std::printf("%.2f\n", shownMs);
    return 0;
}

// The colour (RRGGBB) that a logo stretched to width x height shows at (x, y).
int ColourAt(wchar_t** argv) {
    const std::vector<std::uint8_t> logo = ReadLogo(argv[2]);
    const auto number = [&](int i) { return static_cast<int>(std::wcstol(argv[i], nullptr, 10)); };
    const int width = number(3), height = number(4), x = number(5), y = number(6);
    if (logo.size() < zentrova::kLogoBytes || x < 0 || x >= width || y < 0 || y >= height) return 1;
    const int column = base::SourceColumn(x, width, 320), row = base::SourceRow(y, height, 400);
    const std::uint8_t index = logo[zentrova::kPixelOffset + static_cast<std::size_t>((399 - row) * 320 + column)];
    const std::uint8_t* entry = logo.data() + 54 + 4 * index;
    std::printf("%02X%02X%02X\n", entry[2], entry[1], entry[0]);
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
    if (command == L"watch" && argc >= 4) return Watch(argc, argv);
    if (command == L"make-logos" && argc == 3) return MakeLogos(argv[2]);
    if (command == L"draw-floor" && (argc == 6 || argc == 7))
        return DrawFloor(argv[2], Interval(argv[3]), argv[4], std::wcscmp(argv[5], L"whole") == 0, argc == 7);
    if (command == L"memory") return Build(true);
    if (command == L"startup" && argc >= 7) return Startup(argc, argv);
    if (command == L"colour-at" && argc == 7) return ColourAt(argv);
    std::fwprintf(stderr, L"zentrova_bench: unknown command\n");
    return 2;
}
