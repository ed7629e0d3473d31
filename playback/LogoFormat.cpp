#include "playback/LogoFormat.h"

#include "base/LittleEndian.h"
#include "core/PlayType.h"

#include <algorithm>
#include <optional>

namespace zentrova {

namespace {

// Where the file's own fields put the end of its palette and its pixels,
// when they agree with one another: biClrUsed entries (1 to 256, 0 for
// 256), the pixels at bfOffBits after them, and the pixels' bytes (128000,
// or biSizeImage for an RLE8 stream) ending where bfSize says the file
// ends, within the bytes read. A file whose pixels are where the plain
// layout has them is a plain one: its fields have never been looked at, and
// plain logos hold anything there, even values that agree among themselves
// but for bfSize. Only for the header lengths and compressions the reader
// knows: any other stays as read, for the picture loader to refuse. Sizes
// in 64 bits, so that no sum wraps round.
struct OwnLayout {
    std::size_t colours, pixelsAt, pixelBytes;
};

std::optional<OwnLayout> FindOwnLayout(const BitmapFileHeader& file, const BitmapInfoHeader& info,
                                       std::uint32_t imageBytes, std::size_t paletteAt, std::size_t fileBytes) {
    if (info.biSize != kInfoHeaderBytes && info.biSize != 108 && info.biSize != 124) return std::nullopt;
    if (info.biCompression != 0 && info.biCompression != kRle8) return std::nullopt;
    const std::uint64_t colours = info.biClrUsed == 0 ? 256 : info.biClrUsed;
    if (colours > 256) return std::nullopt;
    const std::uint64_t pixelsAt = file.bfOffBits;
    if (pixelsAt == paletteAt + kPaletteBytes || pixelsAt < paletteAt + 4 * colours) return std::nullopt;
    const std::uint64_t pixelBytes = info.biCompression == kRle8 ? imageBytes : kPixelBytes;
    if (pixelBytes == 0 || pixelsAt + pixelBytes != file.bfSize || file.bfSize > fileBytes) return std::nullopt;
    return OwnLayout{static_cast<std::size_t>(colours), static_cast<std::size_t>(pixelsAt),
                     static_cast<std::size_t>(pixelBytes)};
}

} // namespace

bool DecodeLogo(std::span<const std::uint8_t> bytes, const LogoRecords& out) {
    if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes) return false;

    base::ByteReader reader(bytes);
    BitmapFileHeader& file = out.fileHeader;
    file.bfType = reader.U16();
    file.bfSize = reader.U32();
    file.bfReserved1 = reader.U16();
    file.bfReserved2 = reader.U16();
    file.bfOffBits = reader.U32();

    BitmapInfoHeader& info = out.infoHeader;
    info.biSize = reader.U32();
    info.biWidth = reader.I32();
    info.biHeight = reader.I32();
    info.biPlanes = reader.U16();
    info.biBitCount = reader.U16();
    info.biCompression = reader.U32();
    info.biSizeImage = reader.U32();
    info.biXPelsPerMeter = reader.I32();
    info.biYPelsPerMeter = reader.I32();
    info.biClrUsed = reader.U32();
    info.biClrImportant = reader.I32();

    if (info.biWidth != 320 || info.biHeight != 400) return false;
    // Many painting programs leave the image size 0 for uncompressed
    // bitmaps; the frames written later carry the true size.
    const std::uint32_t imageBytes = info.biSizeImage;
    if (info.biSizeImage != kPixelBytes) info.biSizeImage = kPixelBytes;
    if (info.biBitCount != 8) return false;
    if (info.biClrImportant < 0) return false;

    // Any other header length is read as the 40 bytes it should be.
    const bool longHeader = info.biSize == 108 || info.biSize == 124;
    const std::size_t paletteAt = kFileHeaderBytes + (longHeader ? info.biSize : kInfoHeaderBytes);
    const bool rle8 = info.biCompression == kRle8;
    // Otherwise the fixed layout: 256 entries, the pixels right after them,
    // whatever the header claims.
    const std::optional<OwnLayout> own = FindOwnLayout(file, info, imageBytes, paletteAt, bytes.size());
    const std::size_t colours = own ? own->colours : 256;
    const std::size_t pixelsAt = own ? own->pixelsAt : paletteAt + kPaletteBytes;
    if (bytes.size() < pixelsAt + (rle8 ? 0 : kPixelBytes)) return false;

    // Entries that the file leaves out are black.
    const std::span<const std::uint8_t> palette = bytes.subspan(paletteAt, 4 * colours);
    out.palette.fill(RgbQuad{0, 0, 0, 0});
    for (std::size_t i = 0; i < colours; ++i)
        out.palette[i] = RgbQuad{palette[4 * i], palette[4 * i + 1], palette[4 * i + 2], palette[4 * i + 3]};

    if (rle8) {
        const std::span<const std::uint8_t> stream =
            own ? bytes.subspan(pixelsAt, own->pixelBytes) : bytes.subspan(pixelsAt);
        if (!DecodeRle8(stream, out.pixels)) return false;
    } else {
        const std::span<const std::uint8_t> pixels = bytes.subspan(pixelsAt, kPixelBytes);
        std::copy(pixels.begin(), pixels.end(), out.pixels.begin());
    }
    if (longHeader || rle8 || own) {
        info.biSize = kInfoHeaderBytes;
        info.biCompression = 0;
        file.bfOffBits = kPixelOffset;
        file.bfSize = kLogoBytes;
    }
    // The frames carry all 256 entries.
    if (colours < 256) info.biClrUsed = 0;
    return true;
}

// Pixels that a delta or an early line end skips keep index 0. Only an end-of-bitmap mark gives
// true; a stream that runs out first is refused.
bool DecodeRle8(std::span<const std::uint8_t> stream, Pixels& pixels) {
    constexpr std::size_t kWidth = 320, kRows = 400;
    pixels.fill(0);
    std::size_t x = 0, y = 0, at = 0;
    // A run may touch the right edge but not wrap: at x = 318 a count of 2 fits and 3 does not.
    const auto fits = [&](std::size_t count) { return y < kRows && x + count <= kWidth; };
    while (stream.size() - at >= 2) {
        const std::size_t count = stream[at];
        const std::uint8_t value = stream[at + 1];
        at += 2;
        // A first byte above 0 is a run, so 03 07 writes three pixels of index 7; after a 0 the
        // second byte is a command.
        if (count > 0) {
            if (!fits(count)) return false;
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * kWidth + x), count, value);
            x += count;
            continue;
        }
        switch (value) {
        case 0:    // end of line
            // y may reach 400 through the last row's line end, so that the end-of-bitmap mark can
            // still follow; anything else there is refused.
            if (y == kRows) return false;
            x = 0;
            ++y;
            break;
        case 1:    // end of bitmap
            return true;
        case 2:    // delta: right and up
            if (stream.size() - at < 2) return false;
            x += stream[at];
            y += stream[at + 1];
            at += 2;
            if (x > kWidth || y >= kRows) return false;
            break;
        default: { // absolute: value pixels as they stand, padded to an even length
            const std::size_t length = value;
            if (stream.size() - at < length || !fits(length)) return false;
            std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), length,
                        pixels.begin() + static_cast<std::ptrdiff_t>(y * kWidth + x));
            x += length;
            at += length + (length & 1);
            // Three pixels take four bytes, and the pad byte must be present. This also keeps
            // stream.size() - at from wrapping in the loop condition.
            if (at > stream.size()) return false;
        }
        }
    }
    return false;
}

std::int16_t LastFrameFor(std::int32_t c, std::int16_t playType) {
    if (c == 0 || c > 255) return 0;
    // For c = 200 this gives 55: the 56 entries from 200 to 255 need steps 0 to 55 for a full
    // turn. From 236 to 255 the result is 19 whatever the play type.
    if (c < 236 && (playType & ptAllFrames) != 0) return static_cast<std::int16_t>(255 - c);
    return 19;
}

void RotatePalette(Palette& palette, std::int32_t c) {
    if (c < 0 || c > 255) return;
    const auto first = palette.begin() + c;
    // The entry at c goes to the end and the later ones move down one place; entries below c stay.
    std::rotate(first, first + 1, palette.end());
}

void EncodeHeaders(const BitmapFileHeader& file, const BitmapInfoHeader& info,
                   std::span<std::uint8_t, kFileHeaderBytes + kInfoHeaderBytes> out) {
    base::ByteWriter writer(out);
    writer.U16(file.bfType);
    writer.U32(file.bfSize);
    writer.U16(file.bfReserved1);
    writer.U16(file.bfReserved2);
    writer.U32(file.bfOffBits);

    writer.U32(info.biSize);
    writer.I32(info.biWidth);
    writer.I32(info.biHeight);
    writer.U16(info.biPlanes);
    writer.U16(info.biBitCount);
    writer.U32(info.biCompression);
    writer.U32(info.biSizeImage);
    writer.I32(info.biXPelsPerMeter);
    writer.I32(info.biYPelsPerMeter);
    writer.U32(info.biClrUsed);
    writer.I32(info.biClrImportant);
}

void EncodeFrame(const LogoRecords& in, std::span<std::uint8_t, kLogoBytes> out) {
    EncodeHeaders(in.fileHeader, in.infoHeader, out.first<kFileHeaderBytes + kInfoHeaderBytes>());
    std::uint8_t* palette = out.data() + kFileHeaderBytes + kInfoHeaderBytes;
    for (const RgbQuad& entry : in.palette) {
        *palette++ = entry.rgbBlue;
        *palette++ = entry.rgbGreen;
        *palette++ = entry.rgbRed;
        *palette++ = entry.rgbReserved;
    }
    std::copy(in.pixels.begin(), in.pixels.end(), out.begin() + kPixelOffset);
}

} // namespace zentrova
