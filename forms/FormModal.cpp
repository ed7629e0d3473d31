// The modal showing: the program's other windows take no input until the
// window is hidden or unloaded, and a WM_QUIT seen meanwhile ends the wait
// and is posted again for the waits around it.
#include "forms/Form.h"

#include "forms/Events.h"

namespace forms {

namespace {

struct ModalState {
    HWND self;
    std::vector<HWND>* disabled;
};

BOOL CALLBACK DisableOther(HWND window, LPARAM parameter) {
    auto* state = reinterpret_cast<ModalState*>(parameter);
    if (window != state->self && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        state->disabled->push_back(window);
    }
    return TRUE;
}

} // namespace

bool Form::ShowModal() {
    Load();
    if (!mWindow) return true;
    EndModal();
    ModalState state{mWindow, &mDisabledByModal};
    EnumThreadWindows(GetCurrentThreadId(), &DisableOther, reinterpret_cast<LPARAM>(&state));
    // An owner of another program, as a dialog's owner is disabled.
    if (mDesign.parent && !(mDesign.style & WS_CHILD)) DisableOther(mDesign.parent, reinterpret_cast<LPARAM>(&state));
    Show();
    const bool ended = PumpWhile([this] { return Visible(); });
    EndModal();
    return ended;
}

bool Form::ShowModal(const Form& owner) {
    if (!mWindow) mOwner = owner.Handle();
    return ShowModal();
}

void Form::EndModal() noexcept {
    for (HWND window : mDisabledByModal) {
        if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    mDisabledByModal.clear();
}

} // namespace forms
