// The BMP files of the tests that are no test logo: pictures of any size,
// and the other forms of BMP that painting programs and converters write for
// a 256-colour picture, made from a logo in its plain 40-byte form (fixtures
// for the reader, and what a user's tools hand it).
#pragma once

#include "core/LogoRecords.h"

#include <cstdint>
#include <span>
#include <vector>

namespace testing_support {

// A plain BMP file of width x height pixels, its headers written by the
// program's own writer and its sizes true: 8 bits a pixel with the palette
// given (up to 256 entries), or 24 bits without one. topRowFirst: the rows as
// drawn, width pixels each (a 24-bit pixel three bytes, blue first), which the
// file keeps bottom row first, each padded to whole 4 bytes.
std::vector<std::uint8_t> BmpFile(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                                  std::span<const zentrova::RgbQuad> palette,
                                  std::span<const std::uint8_t> topRowFirst);

// The file with its field of `width` bytes (1, 2 or 4) at `at` set to value,
// lowest byte first: how a test makes a header that no writer writes, for
// what the reader refuses, or reads by the fixed layout.
std::vector<std::uint8_t> WithField(std::vector<std::uint8_t> file, std::size_t at, std::size_t width,
                                    std::uint32_t value);

// The logo with an info header of infoHeaderBytes (108 or 124): the first 40
// bytes as before, the rest filled in as tools write them (no colour masks,
// the sRGB colour space), the palette and the pixels moved along, the file
// size and pixel offset made true.
std::vector<std::uint8_t> WithInfoHeader(const std::vector<std::uint8_t>& logo, std::uint32_t infoHeaderBytes);

// The logo with its pixels replaced by an RLE8 stream (compression 1, the
// image size the stream's length, file size and pixel offset made true).
std::vector<std::uint8_t> WithRle8Pixels(const std::vector<std::uint8_t>& logo, const std::vector<std::uint8_t>& stream);

// The logo with only the first colours entries of its palette (1 to 256),
// then gapBytes bytes of 0xEE, then its pixels, as in a file whose tool
// wrote only the colours it uses or put something between the palette and
// the pixels: the colour count, the pixel offset and the file size made
// true. Applied last, after the forms above.
std::vector<std::uint8_t> WithPalette(const std::vector<std::uint8_t>& logo, std::uint32_t colours,
                                      std::size_t gapBytes = 0);

// Compresses 400 rows of 320 palette indexes, bottom row first, the way an
// encoder that knows every mark does: runs of equal pixels, absolute runs
// for the rest, a delta over four or more pixels of index 0 and over whole
// rows of them, an end of line where the rest of a row is index 0, and the
// end of the bitmap where the rest of the picture is.
std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels);

} // namespace testing_support
