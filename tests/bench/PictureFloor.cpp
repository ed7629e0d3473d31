// The floors for the start to the first window on the screen: the least a
// program can do that loads the same system DLLs as Zentrova.exe, and no
// more, and shows one logo as a picture, in a window of the playback's size
// and style, at the first tick of its timer (it ends half a second later);
// with "owned", that window kept off the taskbar as the playback's is, owned
// by a hidden window made first and put at the bottom; or, with "usage", a
// window with two buttons and an edit box, as the usage window has, shown at
// once (it ends when it is closed).
//   zentrova_picture_floor LOGO INTERVAL_MS [owned]
//   zentrova_picture_floor usage
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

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
}

const wchar_t* RegisterFloorClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, int colourIndex) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colourIndex + 1));
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
    return name;
}

int ShowUsageFloor(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int width = 640, height = 480;
    HWND window = CreateWindowExW(0, RegisterFloorClass(instance, L"ZentrovaUsageFloor", DefWindowProcW, COLOR_BTNFACE), L"Zentrova", WS_OVERLAPPEDWINDOW,
                                  (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                                  width, height, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"Zentrova", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                    10, 10, 600, 380, window, nullptr, instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 380, 400, 110, 30, window, nullptr,
                    instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"Close", WS_CHILD | WS_VISIBLE, 500, 400, 110, 30, window, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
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
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    ImportTheSameDlls(count);
    if (count == 2 && std::wcscmp(args[1], L"usage") == 0) return ShowUsageFloor(instance);
    if (count < 3) return 2;
    HANDLE file = CreateFileW(args[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    gLogo.resize(129078);
    DWORD read = 0;
    ReadFile(file, gLogo.data(), static_cast<DWORD>(gLogo.size()), &read, nullptr);
    CloseHandle(file);
    const UINT interval = static_cast<UINT>(std::wcstoul(args[2], nullptr, 10));

    HWND owner = nullptr;
    if (count > 3 && std::wcscmp(args[3], L"owned") == 0) {
        owner = CreateWindowExW(0, RegisterFloorClass(instance, L"ZentrovaFloorOwner", DefWindowProcW, COLOR_DESKTOP), L"",
                                WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
        SetWindowPos(owner, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    const int width = GetSystemMetrics(SM_CXSCREEN) / 2, height = GetSystemMetrics(SM_CYSCREEN) / 2;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, RegisterFloorClass(instance, L"ZentrovaPictureFloor", Procedure, COLOR_DESKTOP), L"", WS_POPUP | WS_BORDER, width / 2,
                                  height / 2, width, height, owner, nullptr, instance, nullptr);
    SetTimer(window, 1, interval, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
