// A screen saver's window: either over the whole screen, where a key, a
// mouse button or the mouse moved more than a few pixels is the user back,
// with the pointer hidden; or a child inside another program's window (the
// settings page's preview), which takes no focus and notices no input.
#pragma once

#include "forms/Form.h"

#include <optional>

namespace forms {

class SaverWindow : public Form {
public:
    // How far the mouse may move, in either direction, from where it was at
    // the first move over the window before the user counts as back: a desk
    // shakes.
    static constexpr int kMoveThreshold = 4;

    using Form::Form;

    // The rectangle of all monitors together, in pixels.
    static RECT VirtualScreen();
    // The window's outer rectangle, in pixels: on the screen, or in its
    // parent's client area for a child.
    void PlacePixels(const RECT& area);
    // The client area of a child's parent, from 0, 0; empty for another window.
    RECT ParentClientArea() const;

protected:
    // A key, a button or a move past the threshold over a window that is not
    // a child.
    virtual void Form_UserInput() {}
    void Form_Click() override;
    void Form_KeyDown(std::int16_t KeyCode) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool IsChildWindow() const;

    // Where the pointer was at the first move over the window, on the screen.
    std::optional<POINT> mStart;
};

} // namespace forms
