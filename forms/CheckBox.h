#pragma once

#include "forms/Control.h"

#include <cstdint>
#include <functional>
#include <string>

namespace forms {

// A check box with three values: 0 clear, 1 checked, 2 greyed. A greyed box
// stays enabled and can be clicked like the others. The click event carries
// the box's index in its control array.
class CheckBox : public Control {
public:
    static constexpr std::int16_t kUnchecked = 0;
    static constexpr std::int16_t kChecked = 1;
    static constexpr std::int16_t kGrayed = 2;

    CheckBox(Form& parent, std::wstring caption, ControlPlace design, int tabIndex, std::int16_t value,
             std::int16_t index, std::function<void(std::int16_t Index)> click);

    std::wstring Caption() const { return mCaption; }
    std::int16_t Index() const noexcept { return mIndex; }
    std::int16_t Value() const noexcept { return mValue; }
    // Only the user's clicks raise the click event, not a value set here.
    void SetValue(std::int16_t value);

protected:
    HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) override;
    void OnCommand(WORD notification) override;

private:
    std::wstring mCaption;
    std::int16_t mDesignValue;
    std::int16_t mValue;
    std::int16_t mIndex;
    std::function<void(std::int16_t)> mClick;
};

} // namespace forms
