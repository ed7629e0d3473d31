// The program's icon, drawn by the project: the amber Z of the demo logos in
// their teal ring.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zentrova::demo {

// The image that the usage window shows: 32 x 32 pixels, 256 colours.
inline constexpr int kIconSize = 32;
// Every image of the icon, in the file's order: the others, for Explorer,
// the taskbar and high-DPI screens, have 32-bit colour with an alpha
// channel, and the largest is PNG-compressed.
inline constexpr std::array<int, 5> kIconSizes{16, 24, 32, 48, 256};

// The emblem drawn at `size` x `size` pixels: red, green, blue and alpha
// (the share of the pixel that the ring covers) for each, top row first.
std::vector<std::uint8_t> DrawProgramIcon(int size);

// The bytes of the .ico file. The 32 x 32 image has a mask that leaves the
// corners outside the ring transparent.
std::vector<std::uint8_t> MakeProgramIcon();

} // namespace zentrova::demo
