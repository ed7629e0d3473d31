// A picture made into a logo file.
#pragma once

#include "maker/Picture.h"
#include "maker/Recipe.h"

#include <cstdint>
#include <vector>

namespace zentrova::maker {

// The finished plain logo file (129,078 bytes: a 40-byte info header, 320 × 400
// pixels of 8 bits, bottom row first, 256 palette entries, biClrImportant the
// recipe's start index, bfOffBits 1078). An empty picture gives an empty result.
std::vector<std::uint8_t> MakeLogo(const Picture& picture, const Recipe& recipe);

} // namespace zentrova::maker
