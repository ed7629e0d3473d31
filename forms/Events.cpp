#include "forms/Events.h"

#include "forms/Form.h"

#include <windows.h>

namespace forms {

namespace {

bool sQuit = false;

void Dispatch(MSG& message) {
    if (message.message == WM_QUIT) {
        sQuit = true;
        return;
    }
    if (Form::PreTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace

void DoEvents() {
    MSG message;
    while (!sQuit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) Dispatch(message);
}

void PumpWhile(const std::function<bool()>& condition) {
    while (!sQuit && condition()) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            Dispatch(message);
            continue;
        }
        // Timer ticks, paints and messages sent from other threads all wake this.
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

} // namespace forms
