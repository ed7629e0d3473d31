// Reads a picture file into full colour; the program decodes through the
// system's codecs, tests hand in pictures held in memory.
#pragma once

#include "maker/Picture.h"

#include <cstdint>
#include <string>

namespace zentrova::maker {

#include <cstdint>

// The most bytes that decoding a picture may take: in the codec's own form
// (which a codec holds whole), and at 4 bytes a pixel in full colour.
inline constexpr std::uint64_t kMaxDecodedBytes = 256ull << 20;

// By how much a picture is scaled down as it is decoded: 1 not at all, 2, 4,
// 8 ... until its full colour fits, or 0 when it is refused because the codec
// would need more than the bound to hold it in its own form.
std::uint32_t DecodeScale(std::uint32_t width, std::uint32_t height, std::uint32_t codecBitsPerPixel);

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // False when the file is not a picture, is broken, or is too big to decode.
    virtual bool Decode(const std::wstring& path, Picture& picture) = 0;
};

} // namespace zentrova::maker
