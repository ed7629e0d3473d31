// The records a logo is held in: the two headers of its bitmap file, its
// palette and its pixels, in the widths of the bitmap format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zentrova {

struct BitmapFileHeader {
    std::uint16_t bfType;
    std::uint32_t bfSize;
    std::uint16_t bfReserved1, bfReserved2;
    std::uint32_t bfOffBits;
};

struct BitmapInfoHeader {
    std::uint32_t biSize;
    std::int32_t biWidth, biHeight;
    std::uint16_t biPlanes, biBitCount;
    std::uint32_t biCompression, biSizeImage;
    std::int32_t biXPelsPerMeter, biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::int32_t biClrImportant;    // the first palette entry that rotates
};

struct RgbQuad {
    std::uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

using Palette = std::array<RgbQuad, 256>;
using Pixels = std::array<std::uint8_t, 128000>;   // 400 rows of 320 bytes, bottom row first, as in the file

inline constexpr std::size_t kFileHeaderBytes = 14, kInfoHeaderBytes = 40, kPaletteBytes = 1024,
                             kPixelOffset = 1078, kPixelBytes = 128000, kLogoBytes = 129078;

// The four records the loader works on; the program keeps one static set of
// them, tests keep their own.
struct LogoRecords {
    BitmapFileHeader& fileHeader;
    BitmapInfoHeader& infoHeader;
    Palette& palette;
    Pixels& pixels;
};

// A set of the four records of its own, for code that reads logos beside the
// program's static set (the tests and the fuzzers).
struct LogoStore {
    BitmapFileHeader fileHeader{};
    BitmapInfoHeader infoHeader{};
    Palette palette{};
    Pixels pixels{};
    LogoRecords Records() { return {fileHeader, infoHeader, palette, pixels}; }
};

} // namespace zentrova
