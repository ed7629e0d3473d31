/*
 * Reads the icon file that MakeProgramIcon builds in memory byte by byte, and checks its
 * directory, image headers, pixels and masks. The directory gives the offsets from which the other
 * checks find each image. The palette image is judged by colour at a few points of the emblem,
 * while the 16, 24 and 48 pixel images must equal what DrawProgramIcon returns. That drawing is
 * RGBA from the top row down, whereas the file keeps BGRA from the bottom row up, so the
 * comparisons convert between the two.
 */
#include "demo/IconArt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using zentrova::demo::DrawProgramIcon;
using zentrova::demo::kIconSize;
using zentrova::demo::MakeProgramIcon;

// Little-endian, low byte first: 0x28, 0x00 reads as 40. Because of at(), a truncated icon throws
// instead of reading past the end.
std::uint32_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes.at(at) | static_cast<std::uint32_t>(bytes.at(at + 1)) << 8;
}
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

// An entry of the icon file's directory.
struct Entry {
    // The size is the width in pixels with the stored 0 already turned into 256; bits is the
    // colour depth.
    int size, bits;
    std::size_t bytes, offset;
};

// The count sits at byte 4, and the entries of 16 bytes start after the 6-byte header, so the
// third one is at 38. A width of 256 does not fit in a byte and is stored as 0.
std::vector<Entry> Directory(const std::vector<std::uint8_t>& icon) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < U16(icon, 4); ++i) {
        const std::size_t at = 6 + 16 * i;
        entries.push_back({icon.at(at) == 0 ? 256 : icon.at(at), static_cast<int>(U16(icon, at + 6)), U32(icon, at + 8),
                           U32(icon, at + 12)});
    }
    return entries;
}

TEST(ProgramIcon, HoldsFiveSizesThe32By32With256ColoursAndThe256AsPng) {
    const std::vector<std::uint8_t> icon = MakeProgramIcon();
    EXPECT_EQ(U16(icon, 0), 0u);
    EXPECT_EQ(U16(icon, 2), 1u) << "an icon";
    const std::vector<Entry> entries = Directory(icon);
    ASSERT_EQ(entries.size(), 5u);
    // The first image must start right after the directory, at 6 + 16 * 5 = 86.
    std::size_t next = 6 + 16 * entries.size();
    const std::array<int, 5> sizes{16, 24, 32, 48, 256};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        SCOPED_TRACE(entry.size);
        EXPECT_EQ(entry.size, sizes[i]);
        EXPECT_EQ(icon[6 + 16 * i + 1], icon[6 + 16 * i]) << "square";
        EXPECT_EQ(icon[6 + 16 * i + 2], 0) << "no colour count: 256 or more";
        EXPECT_EQ(U16(icon, 6 + 16 * i + 4), 1u) << "planes";
        EXPECT_EQ(entry.offset, next) << "the images follow each other";
        next += entry.bytes;
        if (entry.size == 256) {
            const std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            EXPECT_TRUE(std::equal(png.begin(), png.end(), icon.begin() + static_cast<std::ptrdiff_t>(entry.offset)));
            EXPECT_EQ(entry.bits, 32);
            // The limit is 65536 bytes, a quarter of the raw 32-bit pixels.
            EXPECT_LT(entry.bytes, 256u * 256u * 4u / 4u) << "compressed";
            continue;
        }
        const std::size_t pixels = static_cast<std::size_t>(entry.size * entry.size);
        // A mask row has one bit per pixel, padded to a multiple of 4 bytes: 4 bytes for widths
        // 16, 24 and 32, and 8 for 48.
        const std::size_t maskRow = (static_cast<std::size_t>(entry.size) + 31) / 32 * 4;
        const int bits = entry.size == kIconSize ? 8 : 32;
        EXPECT_EQ(entry.bits, bits);
        // Header, palette if there is one, pixels, then mask. At 32 pixels that is 40 + 1024 +
        // 1024 + 128 = 2216 bytes; at 16 it is 40 + 1024 + 64 = 1128.
        EXPECT_EQ(entry.bytes, 40 + (bits == 8 ? 1024 + pixels : 4 * pixels) + maskRow * static_cast<std::size_t>(entry.size));
        EXPECT_EQ(U32(icon, entry.offset), 40u);
        EXPECT_EQ(U32(icon, entry.offset + 4), static_cast<std::uint32_t>(entry.size));
        // The header's height covers the colour rows and the mask rows together, so the 32 pixel
        // image says 64.
        EXPECT_EQ(U32(icon, entry.offset + 8), static_cast<std::uint32_t>(2 * entry.size)) << "colours and mask";
        EXPECT_EQ(U16(icon, entry.offset + 14), static_cast<std::uint32_t>(bits));
        EXPECT_EQ(U32(icon, entry.offset + 16), 0u) << "uncompressed";
    }
    // Nothing may follow the last image.
    EXPECT_EQ(next, icon.size());
}

enum Kind { Transparent, Teal, Amber, Disc };

// Compares the channels with each other instead of with exact values, so small changes of shade
// pass but a swap of red and blue fails for the teal, amber and disc points.
void ExpectKind(Kind kind, int red, int green, int blue) {
    switch (kind) {
    case Transparent:
        // Black leaves the screen as it is under the mask.
        EXPECT_EQ(red + green + blue, 0);
        break;
    case Teal:
        EXPECT_GT(green, red + 60);
        EXPECT_GT(blue, red + 60);
        break;
    case Amber:
        EXPECT_GT(red, green);
        EXPECT_GT(green, blue + 40);
        break;
    case Disc:
        EXPECT_LT(red + green + blue, 200);
        EXPECT_GT(blue, red);
        break;
    }
}

// Points of the emblem at 32 pixels, x and y from the top left.
struct Point {
    int x, y;
    Kind kind;
};
// Four corners, the ring at its four sides, three points on the strokes of the letter and two on
// the disc beside it.
constexpr std::array<Point, 13> kPoints{{{0, 0, Transparent}, {31, 0, Transparent}, {0, 31, Transparent},
                                         {31, 31, Transparent}, {16, 1, Teal}, {1, 16, Teal}, {30, 16, Teal},
                                         {16, 30, Teal}, {16, 16, Amber}, {10, 10, Amber}, {22, 22, Amber},
                                         {5, 16, Disc}, {26, 16, Disc}}};

TEST(ProgramIcon, The256ColourImageIsAnAmberZInATealRingWithTransparentCorners) {
    const std::vector<std::uint8_t> icon = MakeProgramIcon();
    const std::vector<Entry> entries = Directory(icon);
    ASSERT_EQ(entries.size(), 5u);
    // The image's parts lie back to back: a 40-byte header, 256 palette entries of 4 bytes, 32 *
    // 32 one-byte indices, then the mask.
    const std::size_t palette = entries[2].offset + 40, colours = palette + 1024, mask = colours + 1024;
    ASSERT_EQ(entries[2].size, 32);
    // Rows are kept bottom first.
    const auto masked = [&](int x, int y) {
        // The leftmost pixel is the highest bit of its byte. The point 10, 10 is in byte (31 - 10)
        // * 4 + 1 = 85 of the mask, at bit 5.
        return (icon[mask + static_cast<std::size_t>((kIconSize - 1 - y) * 4 + x / 8)] >> (7 - x % 8)) & 1;
    };
    for (const Point& test : kPoints) {
        SCOPED_TRACE(testing::Message() << test.x << ", " << test.y);
        const std::size_t entry = icon[colours + static_cast<std::size_t>((kIconSize - 1 - test.y) * kIconSize + test.x)];
        const std::uint8_t* quad = &icon[palette + 4 * entry];
        EXPECT_EQ(masked(test.x, test.y), test.kind == Transparent ? 1 : 0);
        // Palette entries are stored blue, green, red, hence the reversed order.
        ExpectKind(test.kind, quad[2], quad[1], quad[0]);
    }
}

// The other sizes show the same emblem, their alpha falling off at the rim,
// and their mask transparent exactly where the alpha is 0.
TEST(ProgramIcon, TheTrueColourImagesShowTheSameEmblemWithAlphaAndMask) {
    const std::vector<std::uint8_t> icon = MakeProgramIcon();
    for (const Entry& entry : Directory(icon)) {
        // Leaves 16, 24 and 48: the 32 pixel image has a palette and the 256 one is a PNG, so
        // neither has the layout read below.
        if (entry.size == kIconSize || entry.size == 256) continue;
        SCOPED_TRACE(entry.size);
        const int size = entry.size;
        const std::vector<std::uint8_t> drawn = DrawProgramIcon(size);
        const std::size_t colours = entry.offset + 40;
        const std::size_t mask = colours + 4 * static_cast<std::size_t>(size * size);
        const std::size_t maskRow = (static_cast<std::size_t>(size) + 31) / 32 * 4;
        // Counted over the whole image, so that a wrong row order gives one failure and not one
        // for each pixel.
        int partial = 0, wrongMask = 0, wrongColour = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::size_t stored = colours + 4 * static_cast<std::size_t>((size - 1 - y) * size + x);
                const std::uint8_t* want = &drawn[4 * static_cast<std::size_t>(y * size + x)];
                const std::uint8_t bgra[4] = {want[2], want[1], want[0], want[3]};
                if (!std::equal(bgra, bgra + 4, icon.begin() + static_cast<std::ptrdiff_t>(stored))) ++wrongColour;
                const int bit = (icon[mask + static_cast<std::size_t>(size - 1 - y) * maskRow + static_cast<std::size_t>(x / 8)] >>
                                 (7 - x % 8)) & 1;
                if (bit != (want[3] == 0 ? 1 : 0)) ++wrongMask;
                if (want[3] > 0 && want[3] < 255) ++partial;
            }
        }
        EXPECT_EQ(wrongColour, 0) << "pixels stored otherwise than drawn, bottom row first";
        EXPECT_EQ(wrongMask, 0);
        EXPECT_GT(partial, size) << "a smooth rim";
    }
    // At 16 pixels the strokes blend with the disc; the shapes hold from 24 up.
    for (const int size : {24, 48, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> drawn = DrawProgramIcon(size);
        ASSERT_EQ(drawn.size(), 4u * static_cast<std::size_t>(size * size));
        for (const Point& test : kPoints) {
            // The point's place at this size, the middle of the same area.
            const int x = (2 * test.x + 1) * size / 64, y = (2 * test.y + 1) * size / 64;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const std::uint8_t* pixel = &drawn[4 * static_cast<std::size_t>(y * size + x)];
            if (test.kind == Transparent) {
                EXPECT_EQ(pixel[3], 0);
                continue;
            }
            // Only the rim may blend with what lies under it.
            if (test.kind == Teal) EXPECT_GT(pixel[3], 0);
            else EXPECT_EQ(pixel[3], 255);
            ExpectKind(test.kind, pixel[0], pixel[1], pixel[2]);
        }
    }
}

} // namespace
