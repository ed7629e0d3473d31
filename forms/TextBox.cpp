#include "forms/TextBox.h"

#include "forms/Font.h"

namespace forms {

TextBox::TextBox(Form& parent, ControlPlace place, int tabIndex, TextBoxDesign design)
    : Control(parent, place, tabIndex), mDesign(std::move(design)) {}

HWND TextBox::CreateWindowIn(HWND parent, int x, int y, int width, int height) {
    DWORD style = WS_TABSTOP | ES_LEFT;
    // Without a horizontal scroll bar a multi-line box wraps its long lines.
    if (mDesign.multiLine) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    else style |= ES_AUTOHSCROLL;
    if (mDesign.verticalScrollBar) style |= WS_VSCROLL;
    if (mDesign.locked) style |= ES_READONLY;
    HWND window = CreateChild(parent, L"EDIT", L"", style, WS_EX_CLIENTEDGE, x, y, width, height);
    if (window && !mDesign.fontFace.empty()) {
        mFont.Reset(CreatePointFont(mDesign.fontFace, mDesign.fontPoints, mDesign.fontCharset));
        if (FontIsUsable(mFont.Get())) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(mFont.Get()), TRUE);
    }
    if (window) {
        const HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        mCanDrawText = FontIsUsable(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    }
    return window;
}

// Windows asks for a read-only box's colours as for a static text, which would turn it grey. The
// system brush returned here must not be deleted.
HBRUSH TextBox::OnColor(HDC dc) {
    // A locked box keeps the colours of an editable one.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

std::wstring TextBox::Text() const {
    if (!Handle()) return {};
    // The extra character is room for the terminator GetWindowTextW writes; the resize then cuts
    // the string to the count really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void TextBox::SetText(const std::wstring& text) {
    // Where the system has no font at all, Wine's edit control crashes as it
    // lays text out (its script analysis fails and is used all the same):
    // the box then stays empty, as it would look anyway.
    if (Handle() && mCanDrawText) SetWindowTextW(Handle(), text.c_str());
}

} // namespace forms
