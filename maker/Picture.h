// A decoded picture in full colour, as the maker takes it in.
#pragma once

#include <cstdint>
#include <vector>

namespace zentrova::maker {

// 0xAARRGGBB with straight (not premultiplied) alpha, the top row first,
// width × height of them.
struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

} // namespace zentrova::maker
