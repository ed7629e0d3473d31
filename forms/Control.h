// A control on a form. Positions and sizes are twips in the form's client
// area; a control keeps the values last set, and its window stands at the
// nearest whole pixels. Every control is created anew, at its design
// position and with its design values, each time its form is loaded.
#pragma once

#include <windows.h>

#include <string>

namespace forms {

class Form;

struct ControlPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class Control {
public:
    // A tab index below 0 leaves the control out of the tab order.
    Control(Form& parent, ControlPlace design, int tabIndex);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    HWND Handle() const noexcept { return mWindow; }
    Form& Parent() const noexcept { return mParent; }
    int TabIndex() const noexcept { return mTabIndex; }

    int Left() const noexcept { return mPlace.left; }
    int Top() const noexcept { return mPlace.top; }
    int Width() const noexcept { return mPlace.width; }
    int Height() const noexcept { return mPlace.height; }
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);
    void SetFocus();

protected:
    // Creates the control's window at the given pixel rectangle and returns it.
    virtual HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) = 0;
    // WM_COMMAND notifications and WM_HSCROLL requests sent to the form for it.
    // The position is the thumb's, in 16 bits, where a request carries one.
    virtual void OnCommand(WORD notification) { (void)notification; }
    virtual void OnScroll(int request, int position) { (void)request, (void)position; }
    // Colours for WM_CTLCOLOR*: null for the form's own background.
    virtual HBRUSH OnColor(HDC dc) { (void)dc; return nullptr; }
    // Keyboard roles: Enter clicks the default button or a focused button,
    // Esc the cancel button.
    virtual bool IsButton() const { return false; }
    virtual bool IsDefault() const { return false; }
    virtual bool IsCancel() const { return false; }
    virtual void PerformClick() {}

    // Creates a child window with the program's default font.
    HWND CreateChild(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
                     DWORD exStyle, int x, int y, int width, int height);
    // Gives the window a smaller size of the default font where its caption
    // would not keep to one line of its width less `reserved` pixels.
    static void FitCaption(HWND window, const std::wstring& caption, int reserved);

private:
    friend class Form;
    void CreateIn(HWND parent);
    void Destroyed() noexcept { mWindow = nullptr; }
    void Place() const;

    Form& mParent;
    ControlPlace mDesign;
    ControlPlace mPlace;
    int mTabIndex;
    HWND mWindow = nullptr;
};

} // namespace forms
