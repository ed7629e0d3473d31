#include "forms/MessageBox.h"

#include "forms/Application.h"
#include "forms/Font.h"
#include "forms/Handle.h"

#include <algorithm>
#include <vector>

namespace forms {

namespace {

// The id of a message box's text.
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

RECT PlaceInBox(HWND box, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The standard box draws its text in the system's message font, which
// under Wine has no Japanese and gets none linked: the text is then given
// the controls' font, and the box grows by what the text needs more.
void GiveTheTextAFontThatHasIt(HWND box) {
    HWND text = GetDlgItem(box, kTextId);
    if (!text || reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)) == DefaultFont()) return;
    const int length = GetWindowTextLengthW(text);
    std::wstring prompt(static_cast<std::size_t>(length) + 1, L'\0');
    prompt.resize(static_cast<std::size_t>(GetWindowTextW(text, prompt.data(), length + 1)));
    WindowDC dc(text);
    {
        const SelectedObject current(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
        if (!FontLacksAGlyph(dc.Get(), prompt)) return;
    }
    const RECT place = PlaceInBox(box, text);
    RECT needed{};
    {
        const SelectedObject font(dc.Get(), DefaultFont());
        // On one line where it fits in three quarters of the screen, as the
        // box lays out its text itself.
        RECT line{};
        DrawTextW(dc.Get(), prompt.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        const int widest = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        needed.right = std::max(static_cast<int>(place.right - place.left), std::min(static_cast<int>(line.right), widest));
        DrawTextW(dc.Get(), prompt.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    }
    const int wider = std::max(0, static_cast<int>(needed.right) - static_cast<int>(place.right - place.left));
    const int taller = std::max(0, static_cast<int>(needed.bottom) - static_cast<int>(place.bottom - place.top));
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
    if (wider > 0 || taller > 0) {
        SetWindowPos(text, nullptr, 0, 0, place.right - place.left + wider, place.bottom - place.top + taller,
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
        RECT outer;
        GetWindowRect(box, &outer);
        SetWindowPos(box, nullptr, outer.left - wider / 2, outer.top - taller / 2, outer.right - outer.left + wider,
                     outer.bottom - outer.top + taller, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(text, nullptr, TRUE);
}

LRESULT CALLBACK OnBoxActivation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (wcscmp(className, L"#32770") == 0) {
            try {
                GiveTheTextAFontThatHasIt(window);
            } catch (...) {
                // The box then keeps the system's font.
            }
        }
    }
    return CallNextHookEx(tBoxHook, code, wParam, lParam);
}

} // namespace

int ShowMessageBox(HWND owner, const std::wstring& prompt, const std::wstring& title, UINT style) noexcept {
    HHOOK outer = tBoxHook;
    tBoxHook = SetWindowsHookExW(WH_CBT, &OnBoxActivation, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, prompt.c_str(), title.c_str(), style);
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
