// A picture loaded from a BMP file. It owns its own copy of the image, kept
// at the file's colour depth: a 256-colour logo stays at 8 bits per pixel,
// one byte a pixel and its palette, and needs no bitmap of the screen's depth.
#pragma once

#include "forms/Handle.h"

#include <windows.h>

#include <span>
#include <string>
#include <vector>

namespace forms {

class Picture {
public:
    Picture() = default;

    explicit operator bool() const noexcept { return !mData.empty(); }
    int Width() const noexcept { return mWidth; }
    int Height() const noexcept { return mHeight; }
    int BitsPerPixel() const noexcept { return mBitsPerPixel; }
    // The header and colour table as GDI takes them, and the pixels.
    const BITMAPINFO* Info() const noexcept;
    const void* Bits() const noexcept { return mData.data() + mBitsOffset; }
    std::span<const RGBQUAD> Palette() const noexcept;

private:
    friend class PictureFile;
    // Reads the file into this picture's own block, reusing its memory.
    void ReadFrom(HANDLE file);

    std::vector<unsigned char> mData;
    std::size_t mBitsOffset = 0;
    std::size_t mColours = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mBitsPerPixel = 0;
};

// A BMP file that pictures are loaded from again and again, as it is
// rewritten between loads. It stays open from the first load on, so that a
// load costs one read and not a path lookup and an open as well.
class PictureFile {
public:
    explicit PictureFile(std::wstring path) : mPath(std::move(path)) {}
    // Replaces the picture with the file's: a frame that takes the place of
    // an earlier one reuses its memory instead of touching fresh pages.
    // Raises the file-not-found error for a file that is not there and the
    // invalid-picture error for one that is no uncompressed BMP.
    void LoadInto(Picture& picture);

private:
    std::wstring mPath;
    UniqueFile mFile;
};

} // namespace forms
