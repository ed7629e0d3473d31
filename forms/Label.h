/*
 * Declares a text control that keeps its design caption apart from the current one.
 */
#pragma once

#include "forms/Control.h"

#include <string>

namespace forms {

enum class Alignment { Left, Right };

// A caption on a form, outside the tab order.
class Label : public Control {
public:
    Label(Form& parent, std::wstring caption, ControlPlace design, Alignment alignment = Alignment::Left);

    std::wstring Caption() const { return mCaption; }
    void SetCaption(std::wstring caption);

protected:
    HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) override;

private:
    // Must stay declared before mCaption: the constructor copies the caption here, then moves it
    // there.
    std::wstring mDesignCaption;
    std::wstring mCaption;
    Alignment mAlignment;
};

} // namespace forms
