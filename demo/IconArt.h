// The program's icon, drawn by the project: the amber Z of the demo logos in
// their teal ring.
#pragma once

#include <cstdint>
#include <vector>

namespace zentrova::demo {

inline constexpr int kIconSize = 32;

// The bytes of an .ico file with one image: 32 x 32 pixels, 256 colours, and
// a mask that leaves the corners outside the ring transparent.
std::vector<std::uint8_t> MakeProgramIcon();

} // namespace zentrova::demo
