// The persistent image behind a window's client area: drawing goes into it,
// and the window repaints from it, so a picture drawn while the window is
// hidden shows as soon as it is shown. Its pixels are the program's own
// (32 bits, top row first), so that a picture can be scaled straight into
// them; it is the only copy of the window's size that the program keeps.
#pragma once

#include "forms/Handle.h"
#include "base/Scaler.h"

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
    // The pixels, for drawing of the program's own: what GDI drew is in them
    // once it has been flushed (GdiFlush).
    base::Image32 Pixels() const noexcept { return {mPixels, mWidth, mWidth, mHeight}; }

    // Grows the image to at least this size, keeping what it holds; new parts
    // get the background colour. It never shrinks, so a window made smaller
    // and larger again still shows what was drawn.
    void Cover(int width, int height, int backColorIndex);
    // Copies the image's part under a rectangle of the client area to a DC.
    void CopyTo(HDC target, const RECT& area) const;
    // A bitmap selected into a DC cannot be deleted: it leaves the DC first.
    void Reset() noexcept;

private:
    UniqueDC mDc;
    UniqueBitmap mBitmap;
    HGDIOBJ mOldBitmap = nullptr;
    std::uint32_t* mPixels = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace forms
