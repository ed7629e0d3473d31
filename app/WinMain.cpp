/*
 * Hands the whole run to Main, called inside forms::RunGuarded.
 */
#include "app/Main.h"
#include "forms/ErrorReport.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    forms::RunGuarded([] { zentrova::Main(); });
    return 0;
}
