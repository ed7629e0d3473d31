// The floor for the start to the first frame: the least a program can do
// that loads the same system DLLs as Zentrova.exe and shows one logo as a
// picture, in a window of the playback's size and style, at the first tick
// of its timer. It ends half a second later.
//   zentrova_picture_floor LOGO INTERVAL_MS
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <winver.h>

#include <cwchar>
#include <vector>

namespace {

std::vector<unsigned char> gLogo;

// Called only with a count of arguments that never comes, so that the
// linker keeps their DLLs among the imports as Zentrova.exe has them.
void ImportTheSameDlls(int count) {
    if (count != 99) return;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    GetFileVersionInfoSizeW(L"", nullptr);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        if (wParam == 2) {
            PostQuitMessage(0);
            return 0;
        }
        KillTimer(window, 1);
        SetTimer(window, 2, 500, nullptr);
        // Shown as the program's window is, activated, and drawn at once.
        ShowWindow(window, SW_SHOW);
        RECT client;
        GetClientRect(window, &client);
        HDC dc = GetDC(window);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, 320, 400, gLogo.data() + 1078,
                      reinterpret_cast<const BITMAPINFO*>(gLogo.data() + 14), DIB_RGB_COLORS, SRCCOPY);
        ReleaseDC(window, dc);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    ImportTheSameDlls(count);
    if (count < 3) return 2;
    HANDLE file = CreateFileW(args[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    gLogo.resize(129078);
    DWORD read = 0;
    ReadFile(file, gLogo.data(), static_cast<DWORD>(gLogo.size()), &read, nullptr);
    CloseHandle(file);
    const UINT interval = static_cast<UINT>(std::wcstoul(args[2], nullptr, 10));

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1);
    windowClass.lpszClassName = L"ZentrovaPictureFloor";
    RegisterClassW(&windowClass);
    const int width = GetSystemMetrics(SM_CXSCREEN) / 2, height = GetSystemMetrics(SM_CYSCREEN) / 2;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"", WS_POPUP | WS_BORDER, width / 2,
                                  height / 2, width, height, nullptr, nullptr, instance, nullptr);
    SetTimer(window, 1, interval, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
