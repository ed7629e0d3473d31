#pragma once

#include "forms/Control.h"

#include <cstdint>
#include <functional>
#include <string>

namespace forms {

// One of a set of choices, of which one is chosen: a click chooses it, and
// the form clears the others in its click event, which carries the button's
// index in its control array.
class OptionButton : public Control {
public:
    OptionButton(Form& parent, std::wstring caption, ControlPlace design, int tabIndex, std::int16_t index,
                 std::function<void(std::int16_t Index)> click);

    std::wstring Caption() const { return mCaption; }
    bool Value() const noexcept { return mValue; }
    // Only the user's clicks raise the click event, not a value set here.
    void SetValue(bool value);

protected:
    HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) override;
    void OnCommand(WORD notification) override;

private:
    std::wstring mCaption;
    bool mValue = false;
    std::int16_t mIndex;
    std::function<void(std::int16_t)> mClick;
};

} // namespace forms
