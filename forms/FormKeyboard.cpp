// Keyboard navigation of the program's windows: Tab through the tab order,
// Enter for the focused or the default button, Esc for the cancel button,
// and the focus kept across activations.
#include "forms/Form.h"

#include "forms/Control.h"

#include <algorithm>

namespace forms {

namespace {

// A failed GetClassNameW leaves the name empty, and a longer class name is cut at 15 characters;
// neither matches.
bool ClassIsComboBox(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return lstrcmpiW(name, L"ComboBox") == 0;
}

} // namespace

bool Form::PreTranslate(MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    // Keys go to the focused control, so the form is looked up from the top-level window above it.
    Form* form = FromHandle(GetAncestor(message.hwnd, GA_ROOT));
    return form && form->PreTranslateMessage(message);
}

// True means the key was used up here; false leaves it to the focused window.
bool Form::PreTranslateMessage(const MSG& message) {
    // A dropped list takes Enter and Esc itself: they choose or close it.
    HWND focus = GetFocus();
    if ((message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) && focus &&
        ClassIsComboBox(focus) && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)
        return false;
    switch (message.wParam) {
    case VK_TAB:
        // Ctrl+Tab isn't navigation, and with no control to go to Tab stays an ordinary key.
        if (GetKeyState(VK_CONTROL) < 0 || TabOrder().empty()) return false;
        MoveFocus(GetKeyState(VK_SHIFT) >= 0);
        return true;
    case VK_RETURN: {
        Control* focused = ControlFromHandle(GetFocus());
        // A focused button takes Enter ahead of the default one.
        if (focused && focused->IsButton()) {
            focused->PerformClick();
            return true;
        }
        for (Control* control : mControls) {
            if (control->IsDefault() && control->Handle() && IsWindowEnabled(control->Handle())) {
                control->PerformClick();
                return true;
            }
        }
        return false;
    }
    case VK_ESCAPE:
        for (Control* control : mControls) {
            if (control->IsCancel() && control->Handle() && IsWindowEnabled(control->Handle())) {
                control->PerformClick();
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

std::vector<Control*> Form::TabOrder() const {
    std::vector<Control*> order;
    for (Control* control : mControls) {
        HWND window = control->Handle();
        if (control->TabIndex() >= 0 && window && IsWindowVisible(window) && IsWindowEnabled(window))
            order.push_back(control);
    }
    // Stable, so controls sharing a tab index keep their order in mControls.
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

void Form::MoveFocus(bool forward) {
    const auto order = TabOrder();
    if (order.empty()) return;
    Control* focused = ControlFromHandle(GetFocus());
    auto it = std::find(order.begin(), order.end(), focused);
    std::size_t index = 0;
    // Focus is on nothing in the order, such as the form itself: start from the end that the
    // direction comes from.
    if (it == order.end()) {
        index = forward ? 0 : order.size() - 1;
    } else {
        const std::size_t current = static_cast<std::size_t>(it - order.begin());
        // Wraps at both ends. Of three controls, backward from 0 gives (0 + 3 - 1) % 3 = 2; adding
        // the size first keeps the unsigned index from going below zero.
        index = forward ? (current + 1) % order.size() : (current + order.size() - 1) % order.size();
    }
    order[index]->SetFocus();
}

// Focus on the form itself or in another window leaves the earlier memory as it was.
void Form::RememberFocus() {
    HWND focus = GetFocus();
    if (focus && IsChild(mWindow, focus)) mLastFocus = focus;
}

void Form::RestoreFocus() {
    // The remembered control may have been destroyed since, and its handle may even belong to
    // another window by now, hence both checks.
    if (mLastFocus && IsWindow(mLastFocus) && IsChild(mWindow, mLastFocus)) {
        ::SetFocus(mLastFocus);
        return;
    }
    const auto order = TabOrder();
    if (!order.empty()) order.front()->SetFocus();
    else ::SetFocus(mWindow);
}

// Unlike RestoreFocus this has no fallback: without a usable remembered control, the focus stays
// where activation put it.
void Form::SetFocus() {
    if (!mWindow) return;
    SetForegroundWindow(mWindow);
    SetActiveWindow(mWindow);
    if (mLastFocus && IsWindow(mLastFocus) && IsChild(mWindow, mLastFocus)) ::SetFocus(mLastFocus);
}

} // namespace forms
