/*
 * Declares a button whose role is fixed at construction and read back through the virtual queries
 * of Control.
 */
#pragma once

#include "forms/Control.h"

#include <functional>
#include <string>

namespace forms {

enum class ButtonRole { None, Default, Cancel };

// A push button. The default button is clicked by Enter, the cancel button by Esc.
class CommandButton : public Control {
public:
    CommandButton(Form& parent, std::wstring caption, ControlPlace design, int tabIndex,
                  ButtonRole role, std::function<void()> click);

    std::wstring Caption() const { return mCaption; }
    // Runs the handler directly and sends no message, so it works without a window too.
    void Click() { PerformClick(); }

protected:
    HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) override;
    void OnCommand(WORD notification) override;
    bool IsButton() const override { return true; }
    bool IsDefault() const override { return mRole == ButtonRole::Default; }
    bool IsCancel() const override { return mRole == ButtonRole::Cancel; }
    void PerformClick() override;

private:
    std::wstring mCaption;
    ButtonRole mRole;
    // May be empty; a click then does nothing.
    std::function<void()> mClick;
};

} // namespace forms
