// The window class, the routing of each message to its handler, and a
// window's life from its loading to its one teardown.
#include "forms/Form.h"

#include "forms/Control.h"
#include "base/Error.h"
#include "forms/ErrorReport.h"
#include "forms/Screen.h"
#include "forms/Timer.h"

namespace forms {

namespace {

const wchar_t kClassName[] = L"ZentrovaForm";
// The program's own window-menu commands, below the system's (0xF000 up).

ATOM FormClass(WNDPROC procedure) {
    static const ATOM atom = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's own icon, where the executable has one. The small one
        // is its own image: without it the system makes one from the big
        // icon as the class is registered, a good part of a start-up.
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

// The owner of the forms without a taskbar button: a window is listed there
// only when nothing owns it. Hidden, it lives as long as the program.
HWND HiddenOwner() {
    static const HWND owner = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ZentrovaOwner";
        RegisterClassExW(&windowClass);
        const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                            nullptr, windowClass.hInstance, nullptr);
        // At the bottom, as a window made first of all would be: Wine keeps an
        // owned window right above its owner, so an owner right below the
        // topmost band would keep the window in the band.
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return window;
    }();
    return owner;
}

} // namespace

Form::Form(FormDesign design) : mDesign(std::move(design)) {}

Form::~Form() { DestroyNow(); }

void Form::DestroyNow() noexcept {
    // The window's WM_NCDESTROY runs the teardown, as when it is closed.
    if (mWindow) DestroyWindow(mWindow);
    // A window that outlives its object (it belongs to another thread)
    // must not reach it any more.
    if (mWindow) {
        SetWindowLongPtrW(mWindow, GWLP_USERDATA, 0);
        Destroyed();
    }
}

Form* Form::Owner() const noexcept { return mWindow ? FromHandle(GetWindow(mWindow, GW_OWNER)) : nullptr; }

Form* Form::FromHandle(HWND window) noexcept {
    // The class is checked before the cast because the user data of a foreign window can hold
    // anything. A Form window whose object let go holds 0 there and gives null.
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != FormClass(&Form::WindowProc)) return nullptr;
    return reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Form* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Needed before HandleMessage runs: OnMessage passes mWindow to DefWindowProcW while
        // CreateWindowExW has not returned yet.
        self->mWindow = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    // Messages that come before WM_NCCREATE, or after the object let go.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);

    LRESULT result = 0;
    RunGuarded([&] { result = self->HandleMessage(message, wParam, lParam); });
    // The object is let go only after the message was handled, since OnMessage still uses mWindow
    // for it.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->Destroyed();
    }
    return result;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // Before the system's own window exists: it then takes the icons
        // once, when it is made, and not once more for each change.
        if (mIcon) SetIcon(mIcon);
        break;
    case WM_ERASEBKGND:
        if (EraseBackground(reinterpret_cast<HDC>(wParam))) return 1;
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        if (mBacking) mBacking.Cover(LOWORD(lParam), HIWORD(lParam), mDesign.backColorIndex);
        if (mControlsReady) Form_Resize();
        return 0;
    case WM_LBUTTONDOWN:
        MouseDown(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        MouseUp(PointOf(lParam));
        return 0;
    case WM_KEYDOWN:
        Form_KeyDown(static_cast<std::int16_t>(wParam));
        return 0;
    case WM_SETCURSOR:
        if (mPointerHidden && reinterpret_cast<HWND>(wParam) == mWindow) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        if (RunWindowMenuItem(wParam)) return 0;
        break;
    case WM_CAPTURECHANGED:
        // Whoever took the mouse took the click with it.
        if (reinterpret_cast<HWND>(lParam) != mWindow) mMouseDown = false;
        return 0;
    case WM_TIMER:
        for (Timer* timer : mTimers) {
            if (timer->mId == wParam) {
                timer->Tick();
                break;
            }
        }
        return 0;
    case WM_COMMAND:
        if (Control* control = ControlFromHandle(reinterpret_cast<HWND>(lParam))) {
            control->OnCommand(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_HSCROLL:
        if (Control* control = ControlFromHandle(reinterpret_cast<HWND>(lParam))) {
            control->OnScroll(LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSCROLLBAR: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (Control* control = ControlFromHandle(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = control->OnColor(dc)) return reinterpret_cast<LRESULT>(brush);
        }
        if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
            SetBkColor(dc, GetSysColor(mDesign.backColorIndex));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(mDesign.backColorIndex));
        }
        break;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) RememberFocus();
        else RestoreFocus();
        return 0;
    case WM_CLOSE: {
        std::int16_t cancel = 0;
        Form_Unload(cancel);
        if (cancel == 0) DestroyWindow(mWindow);
        return 0;
    }
    default:
        break;
    }
    return OnMessage(message, wParam, lParam);
}

LRESULT Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(mWindow, message, wParam, lParam);
}

Control* Form::ControlFromHandle(HWND window) const {
    // A control without a window has a null handle too, so a null argument would match it below.
    if (!window) return nullptr;
    for (Control* control : mControls) {
        // IsChild also finds the control for a window nested inside it, such as the edit field in
        // a combo box.
        if (control->Handle() == window || (control->Handle() && IsChild(control->Handle(), window))) return control;
    }
    return nullptr;
}

void Form::MouseDown(POINT at) {
    ClientToScreen(mWindow, &at);
    // A press elsewhere comes here too while the mouse is still captured from
    // an earlier press whose release went elsewhere, before the capture was
    // taken (on a busy system): no click begins there.
    mMouseDown = WindowFromPoint(at) == mWindow;
    // The release then comes here wherever it happens.
    if (mMouseDown) SetCapture(mWindow);
    else if (GetCapture() == mWindow) ReleaseCapture();
}

void Form::MouseUp(POINT at) {
    // The press was elsewhere, or another window took the capture since.
    if (!mMouseDown) return;
    // Cleared first: giving the capture back sends WM_CAPTURECHANGED.
    mMouseDown = false;
    if (GetCapture() == mWindow) ReleaseCapture();
    ClientToScreen(mWindow, &at);
    // A release over a child control or another window is no click. The handler comes last, as it
    // may unload the window.
    if (WindowFromPoint(at) == mWindow) Form_Click();
}

// Runs after WM_NCDESTROY, or from the destructor when the window could not be destroyed. The
// lists of controls and timers stay filled, so that a later Load can build the window again; the
// owner is forgotten and must be set anew.
void Form::Destroyed() noexcept {
    EndModal();
    mWindow = nullptr;
    mOwner = nullptr;
    mControlsReady = false;
    mLastFocus = nullptr;
    mMouseDown = false;
    for (Control* control : mControls) control->Destroyed();
    // The system drops a window's timers along with the window, so only the flag needs clearing.
    for (Timer* timer : mTimers) timer->mEnabled = false;
    mBacking.Reset();
}

void Form::Load() {
    if (mWindow) return;
    const ATOM windowClass = FormClass(&Form::WindowProc);
    RECT outer{0, 0, Screen::TwipsToPixelsX(mDesign.clientWidthTwips), Screen::TwipsToPixelsY(mDesign.clientHeightTwips)};
    const DWORD style = (mDesign.style & ~WS_VISIBLE) | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&outer, style, FALSE, mDesign.exStyle);
    // A form shown by another owns it; a window of another program (a
    // screen saver's preview) parents or owns it; else a hidden window of the
    // program owns it where it is to have no taskbar button.
    const HWND owner = mOwner                ? mOwner
                       : mDesign.parent      ? mDesign.parent
                       : mDesign.showInTaskbar ? nullptr
                                             : HiddenOwner();
    CreateWindowExW(mDesign.exStyle, MAKEINTATOM(windowClass), mDesign.caption.c_str(), style, 0, 0,
                    outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!mWindow) throw base::OutOfMemoryError();
    for (std::size_t i = 0; i < mWindowMenu.size(); ++i) AppendToWindowMenu(i);

    for (Control* control : mControls) control->CreateIn(mWindow);
    // The front of the stacking order ends on top.
    for (auto it = mControls.rbegin(); it != mControls.rend(); ++it) {
        if ((*it)->Handle())
            SetWindowPos((*it)->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    mControlsReady = true;
    mShownOnce = false;
    Form_Load();
}

bool Form::Visible() const noexcept { return mWindow && IsWindowVisible(mWindow); }

void Form::Show() {
    Load();
    // Form_Load may have unloaded the window again.
    if (!mWindow) return;
    const bool first = !mShownOnce;
    if (first) {
        PlaceAtFirstShowing();
        mShownOnce = true;
    }
    ShowWindow(mWindow, SW_SHOW);
    // The first showing raises Form_Resize even if the size never changed, so a layout done there
    // happens at least once per load. The flag is tested again because ShowWindow sends messages
    // that may close the window.
    if (first && mControlsReady) Form_Resize();
    UpdateWindow(mWindow);
}

void Form::Hide() {
    if (!mWindow) return;
    // The windows that a modal showing disabled take input again before this
    // one hides, so that the focus can go back to them at once.
    EndModal();
    ShowWindow(mWindow, SW_HIDE);
}

void Form::Unload() {
    // SendMessageW waits for the answer: on return the window is either gone or Form_Unload
    // refused, and Loaded() tells which.
    if (mWindow) SendMessageW(mWindow, WM_CLOSE, 0, 0);
}

void Form::SetPointerHidden(bool hidden) { mPointerHidden = hidden; }

namespace {

// Commands of the window menu's own items: below the system's (0xF000 on),
// with the low four bits left to the system.
constexpr WPARAM kFirstWindowMenuCommand = 0x1000;
constexpr WPARAM kWindowMenuCommandStep = 0x10;

} // namespace

void Form::AddWindowMenuItem(std::wstring caption, std::function<void()> onClick) {
    mWindowMenu.push_back({std::move(caption), std::move(onClick)});
    if (mWindow) AppendToWindowMenu(mWindowMenu.size() - 1);
}

void Form::AppendToWindowMenu(std::size_t index) {
    HMENU menu = GetSystemMenu(mWindow, FALSE);
    if (!menu) return;
    if (index == 0) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kFirstWindowMenuCommand + kWindowMenuCommandStep * index,
                mWindowMenu[index].caption.c_str());
}

bool Form::RunWindowMenuItem(WPARAM command) {
    const WPARAM id = command & 0xFFF0;
    if (id < kFirstWindowMenuCommand) return false;
    const std::size_t index = (id - kFirstWindowMenuCommand) / kWindowMenuCommandStep;
    if (index >= mWindowMenu.size()) return false;
    // Copied: the item may change the menu.
    const std::function<void()> onClick = mWindowMenu[index].onClick;
    onClick();
    return true;
}

void Form::SetIcon(HICON icon) {
    mIcon = icon;
    if (mWindow && icon) {
        // The small one first: a big icon set alone has a small one scaled
        // from it, which the small one set next would throw away.
        SendMessageW(mWindow, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        SendMessageW(mWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
}

void Form::SetEnabled(bool enabled) {
    if (mWindow) EnableWindow(mWindow, enabled ? TRUE : FALSE);
}

unsigned Form::AddTimer(Timer& timer) {
    mTimers.push_back(&timer);
    // Ids count up and are not given out again, so a WM_TIMER still queued for a removed timer
    // matches no other.
    return mNextTimerId++;
}

void Form::RemoveTimer(Timer& timer) { std::erase(mTimers, &timer); }

// The list holds plain pointers in stacking order, front first. A control must be removed before
// it dies, or the next message walks into it.
void Form::AddControl(Control& control) { mControls.push_back(&control); }

void Form::RemoveControl(Control& control) { std::erase(mControls, &control); }

} // namespace forms
