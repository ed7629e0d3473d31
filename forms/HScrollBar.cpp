#include "forms/HScrollBar.h"

#include <algorithm>

namespace forms {

HScrollBar::HScrollBar(Form& parent, ControlPlace place, int tabIndex, ScrollBarDesign design, std::int16_t index,
                       std::function<void(std::int16_t Index)> change)
    : Control(parent, place, tabIndex), mDesign(design), mValue(design.value), mIndex(index),
      mChange(std::move(change)) {}

HWND HScrollBar::CreateWindowIn(HWND parent, int x, int y, int width, int height) {
    mValue = mDesign.value;
    HWND window = CreateChild(parent, L"SCROLLBAR", L"", WS_TABSTOP | SBS_HORZ, 0, x, y, width, height);
    if (!window) return window;
    // No page size: with one the thumb would stop a page short of Max.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = mDesign.min;
    info.nMax = mDesign.max;
    info.nPage = 0;
    info.nPos = mValue;
    SetScrollInfo(window, SB_CTL, &info, TRUE);
    return window;
}

void HScrollBar::OnScroll(int request, int position) {
    switch (request) {
    case SB_LINELEFT:
        ChangeTo(mValue - mDesign.smallChange);
        break;
    case SB_LINERIGHT:
        ChangeTo(mValue + mDesign.smallChange);
        break;
    case SB_PAGELEFT:
        ChangeTo(mValue - mDesign.largeChange);
        break;
    case SB_PAGERIGHT:
        ChangeTo(mValue + mDesign.largeChange);
        break;
    case SB_LEFT:
        ChangeTo(mDesign.min);
        break;
    case SB_RIGHT:
        ChangeTo(mDesign.max);
        break;
    case SB_THUMBPOSITION:
        // The 16 bits of the position are the whole of a 16-bit value.
        ChangeTo(static_cast<std::int16_t>(position));
        break;
    default:
        // SB_THUMBTRACK: the bar moves its thumb itself while it is dragged.
        break;
    }
}

void HScrollBar::ChangeTo(int value) {
    const auto clamped = static_cast<std::int16_t>(std::clamp<int>(value, mDesign.min, mDesign.max));
    if (clamped == mValue) return;
    mValue = clamped;
    // The bar leaves its thumb where it was until it is told the new value.
    if (Handle()) SetScrollPos(Handle(), SB_CTL, mValue, TRUE);
    if (mChange) mChange(mIndex);
}

} // namespace forms
