// The persistent image behind a window's client area: drawing goes into it,
// and the window repaints from it, so a picture drawn while the window is
// hidden shows as soon as it is shown.
#pragma once

#include "forms/Handle.h"

#include <windows.h>

namespace forms {

class BackingImage {
public:
    BackingImage() = default;
    BackingImage(const BackingImage&) = delete;
    BackingImage& operator=(const BackingImage&) = delete;
    ~BackingImage() { Reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(mDc); }
    HDC Dc() const noexcept { return mDc.Get(); }

    // Grows the image to at least this size, keeping what it holds; new parts
    // get the background colour. It never shrinks, so a window made smaller
    // and larger again still shows what was drawn.
    void Cover(HWND window, int width, int height, int backColorIndex);
    // Copies the image's part under a rectangle of the client area to a DC.
    void CopyTo(HDC target, const RECT& area) const;
    // A bitmap selected into a DC cannot be deleted: it leaves the DC first.
    void Reset() noexcept;

private:
    UniqueDC mDc;
    UniqueBitmap mBitmap;
    HGDIOBJ mOldBitmap = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace forms
