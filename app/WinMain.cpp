#include "app/Main.h"
#include "forms/Com.h"
#include "forms/ErrorReport.h"

#include <windows.h>
#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The shell's objects that the shortcut maker uses live in this thread's apartment.
    const forms::ComApartment apartment;
    forms::RunGuarded([] { zentrova::Main(); });
    return 0;
}
