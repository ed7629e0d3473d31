#pragma once

#include "forms/Control.h"

#include <cstdint>
#include <functional>

namespace forms {

struct ScrollBarDesign {
    std::int16_t min = 0;
    std::int16_t max = 32767;
    std::int16_t smallChange = 1;
    std::int16_t largeChange = 1;
    std::int16_t value = 0;
};

// A horizontal scroll bar whose value runs from Min to Max, both reachable.
// The change event, carrying the bar's index in its control array, comes once
// a change is complete: a click on an arrow or in the track, a key, or the end
// of a drag of the thumb. While the thumb is being dragged nothing is raised.
class HScrollBar : public Control {
public:
    HScrollBar(Form& parent, ControlPlace place, int tabIndex, ScrollBarDesign design, std::int16_t index,
               std::function<void(std::int16_t Index)> change);

    std::int16_t Index() const noexcept { return mIndex; }
    std::int16_t Min() const noexcept { return mDesign.min; }
    std::int16_t Max() const noexcept { return mDesign.max; }
    std::int16_t SmallChange() const noexcept { return mDesign.smallChange; }
    std::int16_t LargeChange() const noexcept { return mDesign.largeChange; }
    std::int16_t Value() const noexcept { return mValue; }

protected:
    HWND CreateWindowIn(HWND parent, int x, int y, int width, int height) override;
    void OnScroll(int request, int position) override;

private:
    void ChangeTo(int value);

    ScrollBarDesign mDesign;
    std::int16_t mValue;
    std::int16_t mIndex;
    std::function<void(std::int16_t)> mChange;
};

} // namespace forms
