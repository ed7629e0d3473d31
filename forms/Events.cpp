#include "forms/Events.h"

#include "forms/Form.h"

#include <windows.h>

namespace forms {

namespace {

// False for a WM_QUIT, which is left in the queue for the next wait out.
bool Dispatch(MSG& message) {
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    if (Form::PreTranslate(message)) return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

} // namespace

void DoEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!Dispatch(message)) return;
    }
}

bool PumpWhile(const std::function<bool()>& condition) {
    while (condition()) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!Dispatch(message)) return false;
            continue;
        }
        // A message sent from another thread or program is handled inside
        // PeekMessageW, which then reports nothing: what it changed (a window
        // hidden or destroyed from outside) must not wait for the next event.
        if (!condition()) break;
        // Timer ticks, paints and messages sent from other threads all wake this.
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    return true;
}

} // namespace forms
