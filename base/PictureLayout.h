// Which bytes of a BMP file a loaded picture is drawn from. Nothing here
// needs Windows, so that the rules can be checked natively against any bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace base {

// Where a file's colour table and pixels lie, as the program that wrote the
// file knows them. The file's own colour count and pixel offset are not
// looked at: tools fill them in in many ways.
struct BmpLayout {
    std::size_t colours;    // entries of the colour table, right after the 40-byte header
    std::size_t bitsOffset; // from the file's first byte
};

inline constexpr std::size_t kBmpFileHeaderBytes = 14, kBmpInfoHeaderBytes = 40;

// A picture as it is drawn: the info header that GDI reads (the file's own,
// naming the colours and image bytes the picture really holds), and where the
// colour table and the pixels lie in the file.
struct PictureLayout {
    std::array<std::uint8_t, kBmpInfoHeaderBytes> infoHeader;
    int width = 0;
    int rows = 0;
    int bitsPerPixel = 0;
    std::size_t colours = 0;
    std::size_t bitsOffset = 0;
    std::size_t imageBytes = 0;
};

// The bytes of a picture's rows, each padded to a multiple of 4 bytes, as a
// Size: worked out in 64 bits, and nothing when they do not fit a Size (on
// i686 a std::size_t has 32 bits, and 32768 rows of 32768 32-bit pixels
// would wrap to 0).
template <class Size>
constexpr std::optional<Size> ImageBytes(std::uint32_t width, std::uint32_t rows, std::uint32_t bitsPerPixel) {
    const std::uint64_t stride = (std::uint64_t{width} * bitsPerPixel + 31) / 32 * 4;
    if (rows != 0 && stride > std::numeric_limits<std::uint64_t>::max() / rows) return std::nullopt;
    const std::uint64_t bytes = stride * rows;
    if (bytes > std::numeric_limits<Size>::max()) return std::nullopt;
    return static_cast<Size>(bytes);
}

// Nothing for a file the loader refuses as a picture: bfType not "BM",
// biSize not 40, biPlanes not 1, biCompression not 0 (uncompressed), a bit
// count other than 1, 4, 8, 24 or 32, a width outside 1 to 32768 or a height
// outside -32768 to 32768 or 0, or a file too short for the layout or for the
// rows its header names.
std::optional<PictureLayout> LayOutPicture(std::span<const std::uint8_t> file, const BmpLayout& layout);

} // namespace base
