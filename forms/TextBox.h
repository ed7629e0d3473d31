#pragma once

#include "forms/Control.h"
#include "forms/Handle.h"

#include <string>

namespace forms {

struct TextBoxDesign {
    bool multiLine = false;
    bool verticalScrollBar = false;
    // A locked box can be read, selected and copied, but not changed.
    bool locked = false;
    std::wstring fontFace;  // empty: the default font
    int fontPoints = 9;
    BYTE fontCharset = DEFAULT_CHARSET;
};

class TextBox : public Control {
public:
    TextBox(Form& parent, ControlPlace place, int tabIndex, TextBoxDesign design);

    std::wstring Text() const;
    void SetText(const std::wstring& text);

protected:
    HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) override;
    HBRUSH OnColor(HDC dc) override;

private:
    TextBoxDesign mDesign;
    UniqueFont mFont;
    // Whether the box has a font that text can be drawn in.
    bool mCanDrawText = true;
};

} // namespace forms
