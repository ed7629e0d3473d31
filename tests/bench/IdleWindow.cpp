// The floor for the CPU that a playback uses while it waits: the least a
// program with a window and a timer can do. Like a playback of one frame,
// its window shows at the first tick and it ends at the second.
//   zentrova_idle_window INTERVAL_MS
#include <windows.h>

#include <cwchar>

namespace {

int gTicks = 0;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        if (++gTicks == 1) ShowWindow(window, SW_SHOWNOACTIVATE);
        else PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    const UINT interval = static_cast<UINT>(std::wcstoul(commandLine, nullptr, 10));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1);
    windowClass.lpszClassName = L"ZentrovaIdleWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"", WS_POPUP | WS_BORDER, 256, 192, 512,
                                  384, nullptr, nullptr, instance, nullptr);
    SetTimer(window, 1, interval, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
