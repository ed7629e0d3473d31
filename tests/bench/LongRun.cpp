// The screen saver over hours, in short: its player at /T1:10 over the whole
// screen, and beside it the floor, a bare window with a timer of the same
// interval that draws nothing. Each records after its 100th and its
// 10,000th tick the process's private bytes, GDI and USER objects and
// handles, and marks both ticks for the CPU read from outside
// (scripts/bench-long-run).
//   zentrova_long_run saver LOGO       the saver's player with the logo
//   zentrova_long_run floor            the bare window and timer
//   zentrova_long_run counts           that the counts below see 10 GDI objects and handles made
// Prints: ticks between the marks, seconds between them, then at the first
// mark and at the second: private MB, GDI objects, USER objects, handles.
#include "core/Module1.h"
#include "forms/Application.h"
#include "forms/Events.h"
#include "saver/SaverForm.h"
#include "tests/support/BenchMarks.h"
#include "tests/support/Win.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

using namespace testing_support;

constexpr int kInterval = 10;
constexpr int kFirstMark = 100;
constexpr int kLastMark = 10000;

struct Sample {
    double privateMb = 0;
    DWORD gdi = 0;
    DWORD user = 0;
    DWORD handles = 0;
};

// Wine 8 counts neither (GetGuiResources and GetProcessHandleCount answer
// 0), so both are counted where the system keeps them: the handles in the
// system's list of every process's handles, the GDI objects in the process's
// GDI handle table, which the PEB names (at 0x94 in a 32-bit PEB), an entry
// of 24 bytes whose type byte (at 14) is not 0 for an object that exists.
DWORD HandleCount() {
    using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    struct Entry {
        ULONG ownerPid;
        BYTE objectType;
        BYTE flags;
        USHORT value;
        void* object;
        ULONG access;
    };
    std::vector<unsigned char> buffer(1 << 20);
    ULONG needed = 0;
    constexpr ULONG kSystemHandleInformation = 16;
    while (query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed) != 0) {
        if (buffer.size() > (1u << 28)) return 0;
        buffer.resize(buffer.size() * 2);
    }
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + sizeof(ULONG_PTR));
    DWORD ours = 0;
    for (ULONG i = 0; i < count; ++i) ours += entries[i].ownerPid == GetCurrentProcessId();
    return ours;
}

// GCC 12 takes the segment-relative read inside mingw's NtCurrentTeb for an
// index into an array of no elements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
TEB* CurrentTeb() { return NtCurrentTeb(); }
#pragma GCC diagnostic pop

DWORD GdiObjectCount() {
    TEB* const current = CurrentTeb();
    const auto* teb = reinterpret_cast<const unsigned char*>(current);
    const auto* peb = reinterpret_cast<const unsigned char*>(current->ProcessEnvironmentBlock);
    const unsigned char* table = nullptr;
    std::memcpy(&table, peb + 0x94, sizeof table);
    // Where the 32-bit PEB names none, Wine keeps the table in the 64-bit
    // PEB (at 0xf8), which the 64-bit TEB names (at 0x60); the 32-bit TEB's
    // GdiBatchCount (at 0xf70) holds that TEB's address, as Wine's own tests
    // read it.
    ULONG teb64 = 0;
    std::memcpy(&teb64, teb + 0xF70, sizeof teb64);
    if (!table && teb64) {
        std::uint64_t peb64 = 0, table64 = 0;
        std::memcpy(&peb64, reinterpret_cast<const unsigned char*>(static_cast<ULONG_PTR>(teb64)) + 0x60, sizeof peb64);
        if (peb64 && peb64 < 0x100000000ull)
            std::memcpy(&table64, reinterpret_cast<const unsigned char*>(static_cast<ULONG_PTR>(peb64)) + 0xF8,
                        sizeof table64);
        if (table64 < 0x100000000ull) table = reinterpret_cast<const unsigned char*>(static_cast<ULONG_PTR>(table64));
    }
    if (!table) return 0;
    constexpr std::size_t kEntries = 0x10000, kEntryBytes = 24, kTypeAt = 14;
    DWORD count = 0;
    for (std::size_t i = 0; i < kEntries; ++i) count += table[i * kEntryBytes + kTypeAt] != 0;
    return count;
}

Sample Take() {
    // The private bytes, as Windows counts them (Wine takes no larger record).
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    Sample sample;
    sample.privateMb = static_cast<double>(memory.PagefileUsage) / (1024.0 * 1024.0);
    sample.gdi = GdiObjectCount();
    sample.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    sample.handles = HandleCount();
    return sample;
}

int gTicks = 0;
Sample gFirst, gLast;
Clock::time_point gFirstAt, gLastAt;

// The samples are taken in the tick's own handling, before its drawing.
void Tick() {
    ++gTicks;
    if (gTicks == kFirstMark) {
        gFirst = Take();
        gFirstAt = Clock::now();
        Mark(L"start");
    } else if (gTicks == kLastMark) {
        gLast = Take();
        gLastAt = Clock::now();
        Mark(L"end");
        PostQuitMessage(0);
    }
}

int Print() {
    if (gTicks < kLastMark) return 1;
    AwaitMarkTaken(L"end", 10000);
    std::printf("%d %.3f %.3f %lu %lu %lu %.3f %lu %lu %lu\n", kLastMark - kFirstMark,
                std::chrono::duration<double>(gLastAt - gFirstAt).count(), gFirst.privateMb, gFirst.gdi, gFirst.user,
                gFirst.handles, gLast.privateMb, gLast.gdi, gLast.user, gLast.handles);
    return 0;
}

// The saver's window: compared by its handle, which asks the system nothing.
HWND gSaverWindow = nullptr;

LRESULT CALLBACK CountSaverTicks(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_TIMER && message->hwnd == gSaverWindow)
        Tick();
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int Saver(const wchar_t* logo) {
    using namespace zentrova;
    gPlayType = 0;
    LogoFrames frames(FrameFilePathIn(forms::App::Path()));
    const std::optional<std::int16_t> lastFrame = frames.LoadLogo(logo, LogoModuleRecords(), gPlayType, true);
    if (!lastFrame) return 1;
    gLastFrame = *lastFrame;
    SaverForm form(SaverForm::ScreenDesign(), frames, SaverSettings{SaverSettings::kLogoFile, logo, kInterval, true});
    form.Load();
    gSaverWindow = form.Handle();
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &CountSaverTicks, nullptr, GetCurrentThreadId());
    form.Start(true);
    forms::PumpWhile([&form] { return form.Running(); });
    UnhookWindowsHookEx(hook);
    return Print();
}

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        Tick();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int Floor() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"ZentrovaLongRunFloor";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                                  GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                  GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    SetTimer(window, 1, kInterval, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    DestroyWindow(window);
    return Print();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"saver" && argc == 3) return Saver(argv[2]);
    if (command == L"floor") return Floor();
    if (command == L"counts") {
        // That the counts see what is made: 10 brushes and 10 events more.
        const Sample before = Take();
        for (int i = 0; i < 10; ++i) {
            CreateSolidBrush(RGB(i, 0, 0));
            CreateEventW(nullptr, FALSE, FALSE, nullptr);
        }
        const Sample after = Take();
        std::printf("GDI %lu -> %lu, handles %lu -> %lu\n", before.gdi, after.gdi, before.handles, after.handles);
        return after.gdi == before.gdi + 10 && after.handles == before.handles + 10 ? 0 : 1;
    }
    std::fwprintf(stderr, L"zentrova_long_run: unknown command\n");
    return 2;
}
