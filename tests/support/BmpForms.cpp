/*
 * Builds BMP files as bytes, either whole from a palette and pixels or as changed copies of a
 * given file. The copies with another info header, palette or pixel stream also get the sizes in
 * their headers set to match, while WithField writes just the bytes it is told to. EncodeRle8
 * makes the kind of stream that WithRle8Pixels puts in place of a logo's pixels. The functions
 * that look for a logo's pixels count on a full palette, so a copy with a shorter one must not go
 * through them again.
 */
#include "tests/support/BmpForms.h"

#include "base/LittleEndian.h"
#include "playback/LogoFormat.h"

#include <algorithm>
#include <cstddef>

namespace testing_support {

namespace {

using zentrova::kFileHeaderBytes, zentrova::kInfoHeaderBytes, zentrova::kPaletteBytes, zentrova::kPixelBytes;
constexpr std::size_t kWidth = 320, kRows = 400;

template <class Bytes>
auto Offset(Bytes& bytes, std::size_t at) {
    return bytes.begin() + static_cast<std::ptrdiff_t>(at);
}

// Reckoned from the info header's length at offset 14 and a full palette, not read from the field
// at offset 10, so it can be used before MakeSizesTrue has set that field.
std::size_t PixelsAt(const std::vector<std::uint8_t>& logo) {
    return kFileHeaderBytes + base::U32At(logo, 14) + kPaletteBytes;
}

// Comes after the last change of length, as it writes the length the file has now.
void MakeSizesTrue(std::vector<std::uint8_t>& logo, std::size_t pixelsAt) {
    base::PutU32At(logo, 2, static_cast<std::uint32_t>(logo.size()));
    base::PutU32At(logo, 10, static_cast<std::uint32_t>(pixelsAt));
}

} // namespace

std::vector<std::uint8_t> BmpFile(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                                  std::span<const zentrova::RgbQuad> palette,
                                  std::span<const std::uint8_t> topRowFirst) {
    using zentrova::RgbQuad;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bitCount / 8;
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes in a stride of
    // 12. The padding is zero from the vector's construction.
    const std::size_t stride = (rowBytes + 3) / 4 * 4, rows = static_cast<std::size_t>(height);
    const std::size_t pixelsAt = kFileHeaderBytes + kInfoHeaderBytes + 4 * palette.size();
    std::vector<std::uint8_t> bytes(pixelsAt + stride * rows);
    const zentrova::BitmapFileHeader file{0x4D42, static_cast<std::uint32_t>(bytes.size()), 0, 0,
                                          static_cast<std::uint32_t>(pixelsAt)};
    const zentrova::BitmapInfoHeader info{static_cast<std::uint32_t>(kInfoHeaderBytes),
                                          width, height, 1, bitCount, 0, static_cast<std::uint32_t>(stride * rows), 0, 0,
                                          static_cast<std::uint32_t>(palette.size()), 0};
    zentrova::EncodeHeaders(file, info, std::span(bytes).first<kFileHeaderBytes + kInfoHeaderBytes>());
    auto at = Offset(bytes, kFileHeaderBytes + kInfoHeaderBytes);
    for (const RgbQuad& entry : palette)
        for (const std::uint8_t channel : {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, entry.rgbReserved}) *at++ = channel;
    // The file holds the bottom row first; the input holds the top row first, with no padding
    // between rows.
    for (std::size_t row = 0; row < rows; ++row)
        std::copy_n(Offset(topRowFirst, row * rowBytes), rowBytes, Offset(bytes, pixelsAt + (rows - 1 - row) * stride));
    return bytes;
}

// The field is little-endian and must lie within the file; width is at most 4, the bytes that
// value has.
std::vector<std::uint8_t> WithField(std::vector<std::uint8_t> file, std::size_t at, std::size_t width,
                                    std::uint32_t value) {
    for (std::size_t i = 0; i < width; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return file;
}

// The logo must come with the 40-byte header. The added fields take 16 + 4 + 48 = 68 bytes and
// make it 108, or 84 bytes with the last four and make it 124. Any length asked for but 124 gives
// 108.
std::vector<std::uint8_t> WithInfoHeader(const std::vector<std::uint8_t>& logo, std::uint32_t infoHeaderBytes) {
    std::vector<std::uint8_t> extra;
    for (int mask = 0; mask < 4; ++mask) base::AppendU32(extra, 0);    // red, green, blue, alpha: none for a palette
    base::AppendU32(extra, 0x73524742);                                // 'sRGB'
    extra.resize(extra.size() + 36 + 12);                     // end points and gammas, unused for sRGB
    if (infoHeaderBytes == 124) {
        base::AppendU32(extra, 4);    // rendering intent: pictures
        base::AppendU32(extra, 0);    // no profile
        base::AppendU32(extra, 0);
        base::AppendU32(extra, 0);
    }
    const std::size_t paletteAt = kFileHeaderBytes + kInfoHeaderBytes;
    std::vector<std::uint8_t> bytes = logo;
    bytes.insert(Offset(bytes, paletteAt), extra.begin(), extra.end());
    // Has to be set before PixelsAt reads it in the next line.
    base::PutU32At(bytes, 14, static_cast<std::uint32_t>(40 + extra.size()));
    MakeSizesTrue(bytes, PixelsAt(bytes));
    return bytes;
}

std::vector<std::uint8_t> WithRle8Pixels(const std::vector<std::uint8_t>& logo, const std::vector<std::uint8_t>& stream) {
    const std::size_t pixelsAt = PixelsAt(logo);
    std::vector<std::uint8_t> bytes(logo.begin(), Offset(logo, pixelsAt));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    // Compression 1 is RLE8, for which the image size at 34 is the length of the stream.
    base::PutU32At(bytes, 30, 1);
    base::PutU32At(bytes, 34, static_cast<std::uint32_t>(stream.size()));
    MakeSizesTrue(bytes, pixelsAt);
    return bytes;
}

std::vector<std::uint8_t> WithPalette(const std::vector<std::uint8_t>& logo, std::uint32_t colours,
                                      std::size_t gapBytes) {
    // With a 40-byte header and 16 colours the palette ends at 14 + 40 + 64 = 118, and a gap of 10
    // bytes puts the pixels at 128.
    const std::size_t paletteEnd = kFileHeaderBytes + base::U32At(logo, 14) + 4 * std::size_t{colours};
    std::vector<std::uint8_t> bytes(logo.begin(), Offset(logo, paletteEnd));
    bytes.insert(bytes.end(), gapBytes, 0xEE);
    bytes.insert(bytes.end(), Offset(logo, PixelsAt(logo)), logo.end());
    base::PutU32At(bytes, 46, colours);
    MakeSizesTrue(bytes, paletteEnd + gapBytes);
    return bytes;
}

std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels) {
    std::vector<std::uint8_t> out;
    const auto zeroFrom = [&](std::size_t from, std::size_t to) {
        return std::all_of(Offset(pixels, from), Offset(pixels, to), [](std::uint8_t p) { return p == 0; });
    };
    for (std::size_t y = 0; y < kRows; ++y) {
        const std::size_t row = y * kWidth;
        // The stream stops at the last row that is not all zero; the rows left out are 0 if the
        // reader starts from a zeroed picture.
        if (zeroFrom(row, kPixelBytes)) break;
        if (zeroFrom(row, row + kWidth)) {
            // A delta of no columns and one row. The position is at column 0 here, since the row
            // before ended with an end of line or with this same delta.
            out.insert(out.end(), {0, 2, 0, 1});
            continue;
        }
        std::size_t x = 0;
        while (x < kWidth && !zeroFrom(row + x, row + kWidth)) {
            const auto same = [&](std::size_t at, std::uint8_t value, std::size_t limit) {
                std::size_t n = 0;
                while (at + n < kWidth && n < limit && pixels[row + at + n] == value) ++n;
                return n;
            };
            const std::uint8_t value = pixels[row + x];
            const std::size_t zeros = value == 0 ? same(x, 0, 255) : 0;
            // A delta takes four bytes whatever its length, so shorter runs of zeros are left to
            // the codes below.
            if (zeros >= 4) {
                out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(zeros), 0});
                x += zeros;
                continue;
            }
            const std::size_t run = same(x, value, 255);
            if (run >= 3) {
                out.insert(out.end(), {static_cast<std::uint8_t>(run), value});
                x += run;
                continue;
            }
            // Up to where a run of three begins.
            std::size_t length = 0;
            while (x + length < kWidth && length < 255 && same(x + length, pixels[row + x + length], 3) < 3) ++length;
            // After a 0 byte the counts 0, 1 and 2 mean end of line, end of bitmap and delta, so a
            // literal needs three pixels. For 5 6 7 7 7 the length is 2, and the pairs 1 5, 1 6
            // and 3 7 are written instead.
            if (length < 3) {
                out.insert(out.end(), {static_cast<std::uint8_t>(run), value});
                x += run;
                continue;
            }
            out.insert(out.end(), {0, static_cast<std::uint8_t>(length)});
            out.insert(out.end(), Offset(pixels, row + x), Offset(pixels, row + x + length));
            // Literals are padded to an even length: 1 2 3 becomes 0 3 1 2 3 0.
            if (length % 2 == 1) out.push_back(0);
            x += length;
        }
        out.insert(out.end(), {0, 0});
    }
    out.insert(out.end(), {0, 1});
    return out;
}

} // namespace testing_support
