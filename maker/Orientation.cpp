/*
 * Builds the upright picture by walking the output pixel by pixel and looking up which source
 * pixel belongs there, so each output pixel is written exactly once.
 */
#include "maker/Orientation.h"

#include <cstddef>

namespace zentrova::maker {

Picture Oriented(const Picture& picture, int orientation) {
    if (orientation < 2 || orientation > 8) return picture;
    const std::uint32_t w = picture.width, h = picture.height;
    const bool turned = orientation >= 5;
    Picture out{turned ? h : w, turned ? w : h, std::vector<std::uint32_t>(picture.pixels.size())};
    for (std::uint32_t y = 0; y < out.height; ++y) {
        for (std::uint32_t x = 0; x < out.width; ++x) {
            // sx and sy start as the unchanged place, so a case sets only what differs. For
            // orientation 6 and a source 3 wide and 2 high, the output is 2 by 3, and its top left
            // pixel comes from sx 0, sy 1, the source's bottom left.
            std::uint32_t sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;                       // mirrored
            case 3: sx = w - 1 - x, sy = h - 1 - y; break;       // upside down
            case 4: sy = h - 1 - y; break;                       // mirrored upside down
            case 5: sx = y, sy = x; break;                       // transposed
            case 6: sx = y, sy = h - 1 - x; break;               // to be turned a quarter clockwise
            case 7: sx = w - 1 - y, sy = h - 1 - x; break;       // transversed
            default: sx = w - 1 - y, sy = x; break;              // to be turned a quarter anticlockwise
            }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = picture.pixels[static_cast<std::size_t>(sy) * w + sx];
        }
    }
    return out;
}

} // namespace zentrova::maker
