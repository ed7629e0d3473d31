// Reads a picture file into full colour; the program decodes through the
// system's codecs, tests hand in pictures held in memory.
#pragma once

#include "maker/Picture.h"

#include <string>

namespace zentrova::maker {

// The most bytes a picture may take decoded, 4 bytes a pixel: a larger one
// is decoded scaled down where its codec can, and refused otherwise.
inline constexpr unsigned long long kMaxDecodedBytes = 256ull << 20;

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // False when the file is not a picture, is broken, or is too big to decode.
    virtual bool Decode(const std::wstring& path, Picture& picture) = 0;
};

} // namespace zentrova::maker
