// A picture loaded from a BMP file. It owns its own copy of the image, kept
// at the file's colour depth: a 256-colour logo stays at 8 bits per pixel,
// one byte a pixel and its palette, and needs no bitmap of the screen's depth.
#pragma once

#include "base/PictureLayout.h"

#include <windows.h>

#include <memory>
#include <span>

namespace forms {

class Picture {
public:
    Picture() = default;

    explicit operator bool() const noexcept { return mWidth != 0; }
    int Width() const noexcept { return mWidth; }
    int Height() const noexcept { return mHeight; }
    int BitsPerPixel() const noexcept { return mBitsPerPixel; }
    // The header and colour table as GDI takes them, and the pixels.
    const BITMAPINFO* Info() const noexcept;
    const void* Bits() const noexcept { return mPixels.get(); }
    std::span<const RGBQUAD> Palette() const noexcept;

    // Replaces the picture with the one in an open file, read from its first
    // byte, its colours and pixels where the layout puts them. A picture that
    // takes the place of an earlier one reuses its memory instead of touching
    // fresh pages. Pixels byte for byte those of like are held once, by both:
    // the frames of a logo differ only in their colours. Raises the
    // invalid-picture error for a file that is no picture (see
    // LayOutPicture); the picture is then empty.
    void Load(HANDLE file, const base::BmpLayout& layout, const Picture* like = nullptr);

private:
    // The info header and the colour table, GDI's BITMAPINFO.
    std::unique_ptr<unsigned char[]> mHead;
    std::size_t mHeadCapacity = 0;
    // Never written once loaded, so that pictures can share them.
    std::shared_ptr<unsigned char[]> mPixels;
    std::size_t mPixelBytes = 0;
    std::size_t mPixelCapacity = 0;
    std::size_t mColours = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mBitsPerPixel = 0;
};

} // namespace forms
