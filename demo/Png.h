// PNG files (RGBA, 8 bits a channel), for the icon's largest image, which
// Windows keeps PNG-compressed.
#pragma once

#include <cstdint>
#include <vector>

namespace zentrova::demo {

// `rgba` holds width x height pixels, top row first, four bytes each
// (red, green, blue, alpha; alpha not premultiplied).
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba);

} // namespace zentrova::demo
