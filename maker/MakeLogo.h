// A picture made into a logo file.
#pragma once

#include "core/LogoRecords.h"
#include "maker/Picture.h"
#include "maker/Recipe.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zentrova::maker {

// The records of a plain logo: the headers every made logo has (those below),
// the palette, and the pixels turned from top row first (as drawn, 128,000 of
// them) into the file's order. The demo logos and the tests' logos are
// written from these as well, the tests' after changing a field.
std::unique_ptr<LogoStore> PlainLogo(const Palette& palette, std::span<const std::uint8_t> topRowFirst,
                                     std::int32_t firstRotated);

// The file of a logo's records, as the frame files are written.
std::vector<std::uint8_t> LogoFileBytes(LogoStore& logo);

// The finished plain logo file (129,078 bytes: a 40-byte info header, 320 × 400
// pixels of 8 bits, bottom row first, 256 palette entries, biClrImportant the
// recipe's start index, bfOffBits 1078). An empty picture gives an empty result.
std::vector<std::uint8_t> MakeLogo(const Picture& picture, const Recipe& recipe);

} // namespace zentrova::maker
