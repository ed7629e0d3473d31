#include "forms/MessageBox.h"

#include "forms/Application.h"
#include "forms/Font.h"
#include "forms/Handle.h"

#include <algorithm>
#include <vector>

namespace forms {

namespace {

// The text of a standard message box is the static with the id 0xFFFF:
// Windows and Wine give it that id, and nothing else identifies it.
constexpr int kTextId = 0xFFFF;

thread_local HHOOK tBoxHook = nullptr;

bool FontLacksAGlyph(HDC dc, const std::wstring& text) {
    std::vector<WORD> glyphs(text.size());
    if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
        return false;
    }
    return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) != glyphs.end();
}

// A fixed-pitch face sets Japanese text apart from the dialogs beside the
// box and makes a path a third wider than it need be.
bool FontIsFixedPitch(HDC dc) {
    TEXTMETRICW metrics{};
    // The flag's name says the opposite of what it means: set, the pitch varies.
    return GetTextMetricsW(dc, &metrics) && (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
}

RECT PlaceInBox(HWND box, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The standard box draws its text in the system's message font, which under
// Wine has no Japanese and gets none linked, and under a Japanese locale may
// be a fixed-pitch face; it also lays a text without blanks (a long path) out
// on one line, however wide. The text then gets the controls' font where its
// own falls short, and the box the size that text needs, never wider than
// the work area: a word too long for a line breaks between its characters.
void FitTheText(HWND box) {
    HWND text = GetDlgItem(box, kTextId);
    if (!text) return;
    const int length = GetWindowTextLengthW(text);
    std::wstring prompt(static_cast<std::size_t>(length) + 1, L'\0');
    prompt.resize(static_cast<std::size_t>(GetWindowTextW(text, prompt.data(), length + 1)));
    WindowDC dc(text);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
    {
        const SelectedObject current(dc.Get(), font ? font : GetStockObject(SYSTEM_FONT));
        if (FontLacksAGlyph(dc.Get(), prompt) || FontIsFixedPitch(dc.Get())) font = DefaultFont();
    }
    const RECT place = PlaceInBox(box, text);
    RECT outer;
    GetWindowRect(box, &outer);
    const RECT work = WorkAreaOf(box);
    // What the box needs beside its text: its frame, icon and margins.
    const int around = Width(outer) - Width(place);
    const int widest = std::max(1, std::min(Width(work) - around, Width(work) * 3 / 4));
    RECT needed{};
    {
        const SelectedObject selected(dc.Get(), font);
        constexpr UINT kLayout = DT_EXPANDTABS | DT_NOPREFIX;
        RECT line{};
        DrawTextW(dc.Get(), prompt.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE | kLayout);
        needed.right = std::min(std::max(Width(place), static_cast<int>(line.right)), widest);
        DrawTextW(dc.Get(), prompt.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | kLayout);
        needed.right = std::min(static_cast<int>(needed.right), widest);
    }
    const int wider = Width(needed) - Width(place);
    const int taller = std::max(0, Height(needed) - Height(place));
    if (font != reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)))
        SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The static breaks its lines as measured above.
    SetWindowLongPtrW(text, GWL_STYLE, GetWindowLongPtrW(text, GWL_STYLE) | SS_EDITCONTROL);
    if (wider != 0 || taller > 0) {
        SetWindowPos(text, nullptr, 0, 0, Width(needed), Height(place) + taller,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The buttons stay centred under the text.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[16] = {};
            GetClassNameW(child, className, 16);
            if (_wcsicmp(className, L"Button") != 0) continue;
            const RECT button = PlaceInBox(box, child);
            SetWindowPos(child, nullptr, button.left + wider / 2, button.top + taller, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Where it was centred, as far as the work area lets it.
        const int width = Width(outer) + wider, height = Height(outer) + taller;
        const int left = std::clamp(static_cast<int>(outer.left) - wider / 2, static_cast<int>(work.left),
                                    std::max(static_cast<int>(work.left), static_cast<int>(work.right) - width));
        const int top = std::clamp(static_cast<int>(outer.top) - taller / 2, static_cast<int>(work.top),
                                   std::max(static_cast<int>(work.top), static_cast<int>(work.bottom) - height));
        SetWindowPos(box, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(text, nullptr, TRUE);
}

// The box is the first dialog on the thread that is made once the hook is
// in. It acts when the box has laid itself out (Wine activates the box in
// the middle of that, as it gives the default button the focus, and places
// the buttons afterwards), and then goes, so no later dialog (one that a
// timer opens while the box is up) is touched.
LRESULT CALLBACK OnBoxLaidOut(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = tBoxHook;
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        wchar_t className[16] = {};
        GetClassNameW(call->hwnd, className, 16);
        if (wcscmp(className, L"#32770") == 0) {
            UnhookWindowsHookEx(hook);
            tBoxHook = nullptr;
            try {
                FitTheText(call->hwnd);
            } catch (...) {
                // The box then keeps the system's font.
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

int ShowMessageBox(HWND owner, const std::wstring& prompt, const std::wstring& title, UINT style) noexcept {
    HHOOK outer = tBoxHook;
    tBoxHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &OnBoxLaidOut, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, prompt.c_str(), title.c_str(), style);
    // Still in when the box never came up.
    if (tBoxHook) UnhookWindowsHookEx(tBoxHook);
    tBoxHook = outer;
    return answer;
}

int MsgBox(const std::wstring& prompt, UINT style) { return MsgBox(prompt, style, App::Title()); }

int MsgBox(const std::wstring& prompt, UINT style, const std::wstring& title) {
    // Owned by the active window, so that the box is modal to it.
    return ShowMessageBox(GetActiveWindow(), prompt, title, style);
}

} // namespace forms
