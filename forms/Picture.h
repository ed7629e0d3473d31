// A picture loaded from a BMP file. It owns its own copy of the image, kept
// at the file's colour depth (a 256-colour logo stays at 8 bits per pixel).
#pragma once

#include "forms/Handle.h"

#include <string>

namespace forms {

class Picture {
public:
    Picture() = default;
    // Raises the invalid-picture error for a file that is no usable BMP and
    // the file-not-found error for a file that is not there.
    static Picture LoadFromFile(const std::wstring& path);

    explicit operator bool() const noexcept { return static_cast<bool>(mBitmap); }
    HBITMAP Bitmap() const noexcept { return mBitmap.Get(); }
    int Width() const noexcept { return mWidth; }
    int Height() const noexcept { return mHeight; }
    int BitsPerPixel() const noexcept { return mBitsPerPixel; }

private:
    UniqueBitmap mBitmap;
    int mWidth = 0;
    int mHeight = 0;
    int mBitsPerPixel = 0;
};

} // namespace forms
