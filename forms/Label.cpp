/*
 * Shows text in a static window from two captions: the design one, with which each creation
 * starts, and the current one, which SetCaption replaces.
 */
#include "forms/Label.h"

namespace forms {

// The tab index of -1 keeps labels out of Form::TabOrder, which takes indexes from 0 up.
Label::Label(Form& parent, std::wstring caption, ControlPlace design, Alignment alignment)
    : Control(parent, design, -1), mDesignCaption(caption), mCaption(std::move(caption)), mAlignment(alignment) {}

HWND Label::CreateWindowIn(HWND parent, int x, int y, int width, int height) {
    mCaption = mDesignCaption;
    const DWORD style = mAlignment == Alignment::Right ? SS_RIGHT : SS_LEFT;
    HWND window = CreateChild(parent, L"STATIC", mCaption, style, 0, x, y, width, height);
    FitCaption(window, mCaption, 0);
    return window;
}

void Label::SetCaption(std::wstring caption) {
    mCaption = std::move(caption);
    if (!Handle()) return;
    FitCaption(Handle(), mCaption, 0);
    SetWindowTextW(Handle(), mCaption.c_str());
}

} // namespace forms
