#include "forms/Form.h"

#include "forms/Control.h"
#include "forms/Error.h"
#include "forms/ErrorReport.h"
#include "forms/Events.h"
#include "forms/Picture.h"
#include "forms/Screen.h"
#include "forms/Timer.h"

#include <algorithm>

namespace forms {

namespace {

const wchar_t kClassName[] = L"ZentrovaForm";

ATOM FormClass(WNDPROC procedure) {
    static const ATOM atom = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's own icon, where the executable has one.
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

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

Form::Form(FormDesign design) : mDesign(std::move(design)) {}

Form::~Form() {
    if (mWindow) {
        SetWindowLongPtrW(mWindow, GWLP_USERDATA, 0);
        DestroyWindow(mWindow);
    }
}

Form* Form::FromHandle(HWND window) noexcept {
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != FormClass(&Form::WindowProc)) return nullptr;
    return reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Form* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->mWindow = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    // Messages that come before WM_NCCREATE, or after the object let go.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);

    LRESULT result = 0;
    RunGuarded([&] { result = self->HandleMessage(message, wParam, lParam); });
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->Destroyed();
    }
    return result;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        if (mBackingDc) return 1;
        RECT client;
        GetClientRect(mWindow, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(mDesign.backColorIndex));
        return 1;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        if (mBackingDc) EnsureBacking(LOWORD(lParam), HIWORD(lParam));
        if (mControlsReady) Form_Resize();
        return 0;
    case WM_LBUTTONDOWN:
        mMouseDown = true;
        return 0;
    case WM_LBUTTONUP:
        if (mMouseDown) {
            mMouseDown = false;
            Form_Click();
        }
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
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(mWindow, focus)) mLastFocus = focus;
        } else {
            if (mLastFocus && IsWindow(mLastFocus) && IsChild(mWindow, mLastFocus)) {
                ::SetFocus(mLastFocus);
            } else {
                const auto order = TabOrder();
                if (!order.empty()) order.front()->SetFocus();
                else ::SetFocus(mWindow);
            }
        }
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

void Form::Destroyed() {
    EndModal();
    mWindow = nullptr;
    mOwner = nullptr;
    mControlsReady = false;
    mLastFocus = nullptr;
    mMouseDown = false;
    for (Control* control : mControls) control->Destroyed();
    for (Timer* timer : mTimers) timer->mEnabled = false;
    if (mBackingDc) SelectObject(mBackingDc.Get(), mBackingOld);
    mBackingDc.Reset();
    mBackingBitmap.Reset();
    mBackingWidth = mBackingHeight = 0;
}

void Form::Load() {
    if (mWindow) return;
    const ATOM windowClass = FormClass(&Form::WindowProc);
    RECT outer{0, 0, Screen::TwipsToPixelsX(mDesign.clientWidthTwips), Screen::TwipsToPixelsY(mDesign.clientHeightTwips)};
    const DWORD style = (mDesign.style & ~WS_VISIBLE) | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&outer, style, FALSE, mDesign.exStyle);
    CreateWindowExW(mDesign.exStyle, MAKEINTATOM(windowClass), mDesign.caption.c_str(), style, 0, 0,
                    outer.right - outer.left, outer.bottom - outer.top, mOwner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!mWindow) throw Error(7, L"メモリが不足しています。");
    if (mIcon) SetIcon(mIcon);

    for (Control* control : mControls) control->CreateIn(mWindow);
    // The front of the stacking order ends on top.
    for (auto it = mControls.rbegin(); it != mControls.rend(); ++it) {
        if ((*it)->Handle())
            SetWindowPos((*it)->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (mDesign.autoRedraw) {
        RECT client;
        GetClientRect(mWindow, &client);
        EnsureBacking(client.right, client.bottom);
    }
    mControlsReady = true;
    mShownOnce = false;
    Form_Load();
}

bool Form::Visible() const noexcept { return mWindow && IsWindowVisible(mWindow); }

void Form::PlaceAtFirstShowing() {
    RECT outer;
    GetWindowRect(mWindow, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT area{0, 0, Screen::WidthPixels(), Screen::HeightPixels()};
    if (mDesign.startPosition == StartPosition::Manual) return;
    if (mDesign.startPosition == StartPosition::CenterOwner) {
        HWND owner = GetWindow(mWindow, GW_OWNER);
        if (!owner) owner = GetActiveWindow();
        if (owner && owner != mWindow && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    }
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(mWindow, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
    Load();
    if (!mWindow) return;
    const bool first = !mShownOnce;
    if (first) {
        PlaceAtFirstShowing();
        mShownOnce = true;
    }
    ShowWindow(mWindow, SW_SHOW);
    if (first && mControlsReady) Form_Resize();
    UpdateWindow(mWindow);
}

void Form::ShowModal() {
    Load();
    if (!mWindow) return;
    EndModal();
    ModalState state{mWindow, &mDisabledByModal};
    EnumThreadWindows(GetCurrentThreadId(), &DisableOther, reinterpret_cast<LPARAM>(&state));
    Show();
    PumpWhile([this] { return Visible(); });
    EndModal();
}

void Form::ShowModal(const Form& owner) {
    if (!mWindow) mOwner = owner.Handle();
    ShowModal();
}

Form* Form::Owner() const noexcept { return mWindow ? FromHandle(GetWindow(mWindow, GW_OWNER)) : nullptr; }

void Form::EndModal() noexcept {
    for (HWND window : mDisabledByModal) {
        if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    mDisabledByModal.clear();
}

void Form::Hide() {
    if (!mWindow) return;
    // The windows that a modal showing disabled take input again before this
    // one hides, so that the focus can go back to them at once.
    EndModal();
    ShowWindow(mWindow, SW_HIDE);
}

void Form::Unload() {
    if (mWindow) SendMessageW(mWindow, WM_CLOSE, 0, 0);
}

int Form::Left() const {
    RECT r{};
    if (mWindow) GetWindowRect(mWindow, &r);
    return Screen::PixelsToTwipsX(r.left);
}
int Form::Top() const {
    RECT r{};
    if (mWindow) GetWindowRect(mWindow, &r);
    return Screen::PixelsToTwipsY(r.top);
}
int Form::Width() const {
    RECT r{};
    if (mWindow) GetWindowRect(mWindow, &r);
    return Screen::PixelsToTwipsX(r.right - r.left);
}
int Form::Height() const {
    RECT r{};
    if (mWindow) GetWindowRect(mWindow, &r);
    return Screen::PixelsToTwipsY(r.bottom - r.top);
}

void Form::SetWidth(int twips) {
    Load();
    RECT r;
    GetWindowRect(mWindow, &r);
    SetWindowPos(mWindow, nullptr, 0, 0, Screen::TwipsToPixelsX(twips), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetHeight(int twips) {
    Load();
    RECT r;
    GetWindowRect(mWindow, &r);
    SetWindowPos(mWindow, nullptr, 0, 0, r.right - r.left, Screen::TwipsToPixelsY(twips),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Move(int leftTwips, int topTwips) {
    Load();
    SetWindowPos(mWindow, nullptr, Screen::TwipsToPixelsX(leftTwips), Screen::TwipsToPixelsY(topTwips), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::ScaleWidthPixels() const {
    RECT r{};
    if (mWindow) GetClientRect(mWindow, &r);
    return r.right;
}
int Form::ScaleHeightPixels() const {
    RECT r{};
    if (mWindow) GetClientRect(mWindow, &r);
    return r.bottom;
}
int Form::ScaleWidth() const { return Screen::PixelsToTwipsX(ScaleWidthPixels()); }
int Form::ScaleHeight() const { return Screen::PixelsToTwipsY(ScaleHeightPixels()); }

void Form::SetIcon(HICON icon) {
    mIcon = icon;
    if (mWindow && icon) {
        SendMessageW(mWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(mWindow, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

void Form::SetFocus() {
    if (!mWindow) return;
    SetForegroundWindow(mWindow);
    SetActiveWindow(mWindow);
    if (mLastFocus && IsWindow(mLastFocus) && IsChild(mWindow, mLastFocus)) ::SetFocus(mLastFocus);
}

void Form::EnsureBacking(int width, int height) {
    if (width <= mBackingWidth && height <= mBackingHeight && mBackingDc) return;
    const int newWidth = std::max({width, mBackingWidth, 1});
    const int newHeight = std::max({height, mBackingHeight, 1});
    WindowDC screen(mWindow);
    UniqueDC dc(CreateCompatibleDC(screen.Get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), newWidth, newHeight));
    if (!dc || !bitmap) throw Error(7, L"メモリが不足しています。");
    HGDIOBJ old = SelectObject(dc.Get(), bitmap.Get());
    RECT all{0, 0, newWidth, newHeight};
    FillRect(dc.Get(), &all, GetSysColorBrush(mDesign.backColorIndex));
    if (mBackingDc) {
        BitBlt(dc.Get(), 0, 0, mBackingWidth, mBackingHeight, mBackingDc.Get(), 0, 0, SRCCOPY);
        SelectObject(mBackingDc.Get(), mBackingOld);
    }
    mBackingDc = std::move(dc);
    mBackingBitmap = std::move(bitmap);
    mBackingOld = old;
    mBackingWidth = newWidth;
    mBackingHeight = newHeight;
}

void Form::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(mWindow, &paint);
    if (mBackingDc) {
        const RECT& r = paint.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mBackingDc.Get(), r.left, r.top, SRCCOPY);
    }
    EndPaint(mWindow, &paint);
}

void Form::PaintPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX,
                        int srcY, int srcWidth, int srcHeight, DWORD rasterOperation) {
    if (!mWindow || !picture) return;
    WindowDC windowDc(mWindow);
    HDC target = mBackingDc ? mBackingDc.Get() : windowDc.Get();
    // Whole source pixels, no averaging: the frame's colours stay exact.
    SetStretchBltMode(target, COLORONCOLOR);
    // A bottom-up picture counts its source rows from the bottom.
    const bool bottomUp = picture.Info()->bmiHeader.biHeight > 0;
    const int sourceY = bottomUp ? picture.Height() - srcY - srcHeight : srcY;
    StretchDIBits(target, destX, destY, destWidth, destHeight, srcX, sourceY, srcWidth, srcHeight, picture.Bits(),
                  picture.Info(), DIB_RGB_COLORS, rasterOperation);
    if (mBackingDc) {
        RECT changed{destX, destY, destX + destWidth, destY + destHeight};
        InvalidateRect(mWindow, &changed, FALSE);
        UpdateWindow(mWindow);
    }
}

bool Form::PreTranslate(MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    Form* form = FromHandle(GetAncestor(message.hwnd, GA_ROOT));
    return form && form->PreTranslateMessage(message);
}

bool Form::PreTranslateMessage(const MSG& message) {
    switch (message.wParam) {
    case VK_TAB:
        if (GetKeyState(VK_CONTROL) < 0 || TabOrder().empty()) return false;
        MoveFocus(GetKeyState(VK_SHIFT) >= 0);
        return true;
    case VK_RETURN: {
        Control* focused = ControlFromHandle(GetFocus());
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
    if (it == order.end()) {
        index = forward ? 0 : order.size() - 1;
    } else {
        const std::size_t current = static_cast<std::size_t>(it - order.begin());
        index = forward ? (current + 1) % order.size() : (current + order.size() - 1) % order.size();
    }
    order[index]->SetFocus();
}

Control* Form::ControlFromHandle(HWND window) const {
    if (!window) return nullptr;
    for (Control* control : mControls) {
        if (control->Handle() == window || (control->Handle() && IsChild(control->Handle(), window))) return control;
    }
    return nullptr;
}

unsigned Form::AddTimer(Timer& timer) {
    mTimers.push_back(&timer);
    return mNextTimerId++;
}

void Form::RemoveTimer(Timer& timer) { std::erase(mTimers, &timer); }

void Form::AddControl(Control& control) { mControls.push_back(&control); }

void Form::RemoveControl(Control& control) { std::erase(mControls, &control); }

} // namespace forms
