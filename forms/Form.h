// A top-level window of the program. Each window of the program derives from
// Form and overrides the event handlers it has; one shared window procedure
// binds the object at WM_NCCREATE and hands every message to it.
#pragma once

#include "forms/BackingImage.h"
#include "base/RowRange.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace forms {

class Control;
class Picture;
class Timer;

enum class StartPosition { Manual, CenterScreen, CenterOwner };

struct FormDesign {
    std::wstring caption;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    // The client area's size when the window is loaded.
    int clientWidthTwips = 4800;
    int clientHeightTwips = 3600;
    StartPosition startPosition = StartPosition::CenterScreen;
    // Drawing goes to a backing image of the client area, from which the
    // window repaints itself; it works while the window is hidden too.
    bool autoRedraw = false;
    int backColorIndex = COLOR_BTNFACE;
    // False: no taskbar button. The window is then owned by a hidden window
    // of the program, unless it is shown owned by another form.
    bool showInTaskbar = true;
    // A window of any program that this one belongs to: the parent of a
    // child window (WS_CHILD), the owner of any other, which a modal showing
    // then disables as well.
    HWND parent = nullptr;
};

class Form {
public:
    explicit Form(FormDesign design);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    HWND Handle() const noexcept { return mWindow; }
    bool Loaded() const noexcept { return mWindow != nullptr; }
    bool Visible() const noexcept;

    // Creates the window hidden, with its controls, and runs Form_Load.
    // Does nothing when the window is loaded already.
    void Load();
    void Show();
    // Shows the window and handles events until it is hidden or unloaded.
    // Meanwhile the program's other windows take no input. False when a
    // WM_QUIT ended the showing first (the window then stays as it is).
    bool ShowModal();
    // The same for a window that belongs to the owner: it stays above the
    // owner, has no taskbar button of its own, and goes when the owner goes.
    // The owner is fixed when the window is loaded, at its first showing.
    bool ShowModal(const Form& owner);
    void Hide();
    // Closes the window as the close box does: Form_Unload may refuse.
    void Unload();

    // The outer size and position, in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Both at once: one change of size, one resize event.
    void SetSize(int widthTwips, int heightTwips);
    void Move(int leftTwips, int topTwips);
    // The client area, in twips and in pixels.
    int ScaleWidth() const;
    int ScaleHeight() const;
    int ScaleWidthPixels() const;
    int ScaleHeightPixels() const;

    std::wstring Caption() const { return mDesign.caption; }
    // The program's window that owns this one, if any.
    Form* Owner() const noexcept;
    HICON Icon() const noexcept { return mIcon; }
    void SetIcon(HICON icon);
    // Activates the window and gives the focus to its control that last had it.
    void SetFocus();
    // Whether the mouse pointer disappears while it is over the window.
    void SetPointerHidden(bool hidden);
    // Whether the window takes input from the user.
    void SetEnabled(bool enabled);
    // An item at the end of the window menu (the system menu), after a
    // separator that comes before the first such item.
    void AddWindowMenuItem(std::wstring caption, std::function<void()> onClick);

    // Draws a picture stretched into the window (pixels), through the backing
    // image when the window has one.
    void PaintPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight,
                      int srcX, int srcY, int srcWidth, int srcHeight, DWORD rasterOperation);
    // Draws only the window rows that show the given source rows, each pixel
    // as PaintPicture with the same rectangles draws it; the other rows keep
    // what they show. For pictures that differ only there from the last drawn.
    void PaintPictureRows(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX,
                          int srcY, int srcWidth, int srcHeight, DWORD rasterOperation,
                          std::span<const base::RowRange> sourceRows);

    // Keyboard handling of the program's windows: Tab, Enter and Esc.
    static bool PreTranslate(MSG& message);
    static Form* FromHandle(HWND window) noexcept;

protected:
    // Destroys the window, if it is there. Each derived window calls it
    // first in its destructor: on its way the window still sends messages
    // (activation, focus, its controls' notices) that reach the derived
    // window's handlers and members, which must then still exist.
    void DestroyNow() noexcept;

    virtual void Form_Load() {}
    virtual void Form_Resize() {}
    virtual void Form_Click() {}
    // A key pressed while the window itself has the focus (a window without
    // controls); KeyCode is the key's virtual-key code.
    virtual void Form_KeyDown(std::int16_t KeyCode) { (void)KeyCode; }
    virtual void Form_Unload(std::int16_t& Cancel) { (void)Cancel; }
    // Messages that the form itself does not handle.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The client point of a mouse message: each half is signed, since a
    // window holding the mouse hears of points left of or above it.
    static POINT PointOf(LPARAM lParam) noexcept {
        return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    }

private:
    friend class Control;
    friend class Timer;

    // Message routing (Form.cpp).
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Control* ControlFromHandle(HWND window) const;
    // The one teardown of a window, whichever way it goes.
    void Destroyed() noexcept;

    // The click: a press and a release both on the window, with the mouse
    // captured in between.
    void MouseDown(POINT at);
    void MouseUp(POINT at);

    // The modal loop (FormModal.cpp).
    void EndModal() noexcept;

    // Keyboard navigation (FormKeyboard.cpp).
    bool PreTranslateMessage(const MSG& message);
    void MoveFocus(bool forward);
    std::vector<Control*> TabOrder() const;
    void RememberFocus();
    void RestoreFocus();

    // Drawing and the backing image (FormDrawing.cpp).
    // The backing image, made at the first drawing or painting that needs
    // it, at the client area's size then: a window sized in its Form_Load
    // makes one image, not one at its design's size and another after.
    bool Backed();
    bool EraseBackground(HDC dc);
    void Paint();
    // The picture stretched into the window as PaintPicture draws it; with a
    // limit, only inside that rectangle of the client area.
    void Stretch(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
                 int srcWidth, int srcHeight, DWORD rasterOperation, const RECT* limit);
    // The same drawing done by the program's own scaler into the backing
    // image, only the window rows that show the given source rows, and those
    // rows copied to the screen in one paint. False, drawing nothing, for a
    // picture or a stretch whose pixels the scaler cannot promise.
    bool Scale(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
               int srcWidth, int srcHeight, DWORD rasterOperation, std::span<const base::RowRange> sourceRows);

    // The window menu's own items.
    struct WindowMenuItem {
        std::wstring caption;
        std::function<void()> onClick;
    };
    void AppendToWindowMenu(std::size_t index);
    bool RunWindowMenuItem(WPARAM command);

    // Geometry (FormGeometry.cpp).
    void PlaceAtFirstShowing();

    unsigned AddTimer(Timer& timer);
    void RemoveTimer(Timer& timer);
    void AddControl(Control& control);
    void RemoveControl(Control& control);

    FormDesign mDesign;
    HWND mWindow = nullptr;
    HWND mOwner = nullptr;  // for the next load
    HICON mIcon = nullptr;
    HWND mLastFocus = nullptr;
    bool mControlsReady = false;
    bool mShownOnce = false;
    bool mMouseDown = false;
    bool mPointerHidden = false;
    std::vector<Control*> mControls;  // front of the stacking order first
    std::vector<Timer*> mTimers;
    std::vector<WindowMenuItem> mWindowMenu;
    std::vector<HWND> mDisabledByModal;
    unsigned mNextTimerId = 1;
    BackingImage mBacking;
    base::Scaler mScaler;  // its maps fitted to the last size drawn
};

} // namespace forms
