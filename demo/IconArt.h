// The program's icon, drawn by the project: the amber Z of the demo logos in
// their teal ring. make_icon writes its images, scripts/make-icon encodes
// them into app/Zentrova.ico.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zentrova::demo {

// Every size of the icon's images, in the file's order. The 32 x 32 image
// has 256 colours and a mask (the usage window shows it); the others have
// 32-bit colour with an alpha channel.
inline constexpr std::array<int, 8> kIconSizes{16, 20, 24, 32, 40, 48, 64, 256};

// The emblem drawn at `size` x `size` pixels: red, green, blue and alpha
// (the share of the pixel that the emblem covers) for each, top row first.
// Below 24 pixels it is drawn plainer, on whole pixels, so that it reads.
std::vector<std::uint8_t> DrawProgramIcon(int size);

// The 32 x 32 image with 255 colours at most and an alpha of 0 or 255 (a
// pixel the emblem covers less than half of is transparent and black), as
// the image with 256 colours and a mask holds it.
std::vector<std::uint8_t> Draw256ColourIcon();

} // namespace zentrova::demo
