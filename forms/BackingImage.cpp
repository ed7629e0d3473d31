#include "forms/BackingImage.h"

#include "base/Error.h"

#include <algorithm>
#include <utility>

namespace forms {

void BackingImage::Cover(int width, int height, int backColorIndex) {
    if (mDc && width <= mWidth && height <= mHeight) return;
    const int newWidth = std::max({width, mWidth, 1});
    const int newHeight = std::max({height, mHeight, 1});
    // A memory DC of the screen's kind: the window's own would cost a round
    // trip to the system.
    UniqueDC dc(CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), newWidth, -newHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!dc || !bitmap || !pixels) throw base::OutOfMemoryError();
    HGDIOBJ old = SelectObject(dc.Get(), bitmap.Get());
    RECT all{0, 0, newWidth, newHeight};
    FillRect(dc.Get(), &all, GetSysColorBrush(backColorIndex));
    if (mDc) BitBlt(dc.Get(), 0, 0, mWidth, mHeight, mDc.Get(), 0, 0, SRCCOPY);
    Reset();
    mDc = std::move(dc);
    mBitmap = std::move(bitmap);
    mOldBitmap = old;
    mPixels = static_cast<std::uint32_t*>(pixels);
    mWidth = newWidth;
    mHeight = newHeight;
}

void BackingImage::CopyTo(HDC target, const RECT& area) const {
    if (!mDc) return;
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, mDc.Get(), area.left,
           area.top, SRCCOPY);
}

void BackingImage::Reset() noexcept {
    if (mDc) SelectObject(mDc.Get(), mOldBitmap);
    mOldBitmap = nullptr;
    mBitmap.Reset();
    mDc.Reset();
    mPixels = nullptr;
    mWidth = mHeight = 0;
}

} // namespace forms
