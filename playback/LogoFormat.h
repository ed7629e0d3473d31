// The logo file: a 320x400 bitmap with 8 bits a pixel, whose palette entries
// from a chosen one up to the last are rotated to animate the picture.
#pragma once

#include "core/LogoRecords.h"
#include "base/PictureLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zentrova {

// Painting programs write the longer info headers of later Windows versions
// (108 and 124 bytes) and often compress 256-colour pictures as RLE8; the
// palette then follows the longer header, and the pixels the palette.
inline constexpr std::uint32_t kRle8 = 1;
// The most bytes of a logo file that are read: the longest header, the
// palette and an RLE8 stream of single-pixel runs with every row's end of
// line, with room to spare. A longer stream is refused like a truncated one,
// and a file whose fields put its pixels further on is read by the fixed
// layout.
inline constexpr std::size_t kLogoReadBytes = 256 * 1024;

// How a frame file is read back as the picture that is drawn: the 256
// palette entries and the pixels where every logo has them, whatever the
// logo's bfOffBits, biClrUsed and biSizeImage say. Those go into the frame
// files as read (the image size as it truly is), so the layout cannot be
// taken from there.
inline constexpr base::BmpLayout kFrameLayout{256, kPixelOffset};

// bytes: the first bytes of a file (more than a logo's worth is fine). Fills
// the records and tells whether the file is a logo that can be played; a
// refused file may leave the headers filled in. The palette follows the
// info header; where biClrUsed, bfOffBits and bfSize agree on a shorter
// palette or a gap before the pixels, the file is read by them (the entries
// it leaves out black), otherwise as 256 entries and the pixels right after
// them. A logo with a longer info header, RLE8 pixels or a layout of its own
// is held in the records as the 40-byte, uncompressed logo it shows, so that
// its frames are written in the layout every logo's frames have.
bool DecodeLogo(std::span<const std::uint8_t> bytes, const LogoRecords& out);

// Fills pixels (bottom row first) from an RLE8 stream; pixels that an end of
// line or a delta skips are index 0. False for a stream that leaves the
// picture or ends before its end-of-bitmap mark.
bool DecodeRle8(std::span<const std::uint8_t> stream, Pixels& pixels);

// The number of the last frame to play for a logo whose rotation starts at
// palette entry c. A c of 256 or more, as tools write it for "all colours
// are important", rotates nothing: one frame, as for 0.
std::int16_t LastFrameFor(std::int32_t c, std::int16_t playType);

// Advances the animation by one frame: entries c..255 move down by one and
// entry c wraps round to 255.
void RotatePalette(Palette& palette, std::int32_t c);

// The two headers of a bitmap file as the file packs them: the one writer of
// bitmap headers, for the frame files, the logos the maker and the demo make,
// and the tests' pictures.
void EncodeHeaders(const BitmapFileHeader& file, const BitmapInfoHeader& info,
                   std::span<std::uint8_t, kFileHeaderBytes + kInfoHeaderBytes> out);

// The bytes of the frame file for the records as they are now: the headers
// as read but for the true image size and the true offset of the pixels.
void EncodeFrame(const LogoRecords& in, std::span<std::uint8_t, kLogoBytes> out);

} // namespace zentrova
