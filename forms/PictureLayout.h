// Which bytes of a BMP file a loaded picture is drawn from. Nothing here
// needs Windows, so that the rules can be checked natively against any bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace forms {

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

// Nothing for a file the loader refuses as a picture: bfType not "BM",
// biSize not 40, biPlanes not 1, biCompression not 0 (uncompressed), a bit
// count other than 1, 4, 8, 24 or 32, a width outside 1 to 32768 or a height
// outside -32768 to 32768 or 0, or a file too short for the layout.
std::optional<PictureLayout> LayOutPicture(std::span<const std::uint8_t> file, const BmpLayout& layout);

} // namespace forms
