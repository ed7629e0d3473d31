/*
 * Checks a picture's size against the decoding bound and halves its sides until it fits.
 */
#include "maker/PictureDecoder.h"

namespace zentrova::maker {

std::uint32_t DecodeScale(std::uint32_t width, std::uint32_t height, std::uint32_t codecBitsPerPixel) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
    if (pixels == 0 || pixels * codecBitsPerPixel > kMaxDecodedBytes * 8) return 0;
    // 10000 by 8000 at 24 bits passes above, but needs 320 million bytes in full colour, so the
    // scale becomes 2.
    std::uint32_t scale = 1;
    while (4 * (static_cast<std::uint64_t>(width / scale) * (height / scale)) > kMaxDecodedBytes) scale *= 2;
    return scale;
}

} // namespace zentrova::maker
