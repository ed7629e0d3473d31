/*
 * Runs the screen saver inside RunGuarded, and then returns 0.
 */
#include "forms/ErrorReport.h"
#include "saver/SaverMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    forms::RunGuarded([] { zentrova::SaverMain(); });
    return 0;
}
