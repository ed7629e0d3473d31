/*
 * Follows a logo from file bytes to a drawn frame: DecodeLogo fills a LogoStore through its
 * records, RotatePalette shifts the colours from the entry in biClrImportant up to 255,
 * EncodeFrame writes the store out as a plain 129078-byte bitmap, and base::LayOutPicture reads
 * that as a picture. Logos with longer headers, RLE8 pixels or short palettes are compared with
 * the plain logo of the same picture. Rotation changes the store's palette in place, so the tests
 * decode first and keep a copy, the file or a formula to compare the turned palette with.
 */
#include "playback/LogoFormat.h"

#include "app/Options.h"
#include "base/LittleEndian.h"
#include "demo/LogoArt.h"
#include "tests/support/BmpForms.h"
#include "tests/support/TestLogos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace zentrova;
using namespace testing_support;

using Logo = LogoStore;

// The bytes in a block of exactly their size, so that the address sanitizer
// sees any read past the end.
bool Decode(const std::vector<std::uint8_t>& bytes, Logo& logo) {
    // An empty vector gives a block of length 0 and an empty span, so the case of an empty file
    // goes the same way as the others.
    const auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return DecodeLogo(std::span<const std::uint8_t>(exact.get(), bytes.size()), logo.Records());
}

// Drawing a demo logo takes a while, so each is drawn once.
const std::vector<std::uint8_t>& DemoFile(demo::DemoKind kind) {
    // The first call draws the three logos together, and later calls return references into this
    // array, which lasts until the program ends. The enumerator's value is the index, so the order
    // here must be that of DemoKind.
    static const std::vector<std::uint8_t> files[] = {demo::MakeDemoLogo(demo::DemoKind::Starting),
                                                      demo::MakeDemoLogo(demo::DemoKind::Waiting),
                                                      demo::MakeDemoLogo(demo::DemoKind::Shutdown)};
    return files[static_cast<std::size_t>(kind)];
}

std::vector<std::uint8_t> Encode(Logo& logo) {
    std::vector<std::uint8_t> frame(kLogoBytes);
    // The span has a fixed extent, so the buffer must be exactly kLogoBytes long whatever form the
    // logo was read from.
    EncodeFrame(logo.Records(), std::span<std::uint8_t, kLogoBytes>(frame.data(), kLogoBytes));
    return frame;
}

// The reserved byte counts too: a rotation that moved the three colours alone would leave it
// behind, and NumberedPalette gives it a different value in each entry.
bool SameColour(const RgbQuad& a, const RgbQuad& b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed &&
           a.rgbReserved == b.rgbReserved;
}

bool SamePalette(const Palette& a, const Palette& b) {
    return std::equal(a.begin(), a.end(), b.begin(), SameColour);
}

// Every entry a different colour, so that any misplaced entry shows.
Palette NumberedPalette() {
    Palette palette{};
    // Blue alone tells the entries apart; the other fields differ as well, so a field left behind
    // also shows. The product wraps at 256 but stays distinct because 7 is odd: entry 40 gets red
    // 280 - 256 = 24.
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                                static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i ^ 0x5A)};
    return palette;
}

// The result is the number of the last frame, counted from 0. With ptAllFrames it is 255 - c but
// at least 19: c = 20 gives 235, while c = 237, with 19 entries to rotate, still gives 19. Without
// the flag it is 19. For c = 0 or c above 255 the logo stands still and the result is 0.
TEST(LastFrameFor, CountsFramesFromTheFirstRotatedEntry) {
    const struct {
        std::int32_t c;
        std::int16_t normal, allFrames;
    } cases[] = {{0, 0, 0},      {1, 19, 254},   {20, 19, 235}, {235, 19, 20},
                 {236, 19, 19},  {237, 19, 19},  {255, 19, 19}, {256, 0, 0},
                 {257, 0, 0},    {INT32_MAX, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "c = " << c.c);
        EXPECT_EQ(LastFrameFor(c.c, 0), c.normal);
        EXPECT_EQ(LastFrameFor(c.c, ptAllFrames), c.allFrames);
        // The play type is a sum of flags, and these two others must not change the count.
        EXPECT_EQ(LastFrameFor(c.c, ptStarting + ptFullScreen + ptAllFrames), c.allFrames);
    }
}

// One step moves each entry one place down and the first of the range to entry 255, so ABCDEF
// becomes BCDEFA and the sixth step restores the start.
TEST(RotatePalette, RunsTheLastSixEntriesRound) {
    const struct {
        int frame;
        const char* entries;    // 250..255
    } cases[] = {{0, "ABCDEF"}, {1, "BCDEFA"}, {2, "CDEFAB"}, {5, "FABCDE"}, {6, "ABCDEF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        Palette palette = NumberedPalette();
        // Letters in the red field make the order readable; the entries below 250 keep their
        // numbered colours for the check that they did not move.
        for (int i = 0; i < 6; ++i) palette[250 + static_cast<std::size_t>(i)].rgbRed = static_cast<std::uint8_t>('A' + i);
        const Palette before = palette;
        for (int k = 0; k < c.frame; ++k) RotatePalette(palette, 250);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(palette[250 + i].rgbRed, c.entries[i]) << "entry " << 250 + i;
        EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 250, before.begin(), SameColour));
    }
}

TEST(RotatePalette, AfterKStepsEachRotatedEntryShowsTheOneKPlacesOn) {
    // RotatePalette itself turns the whole palette for c = 0, although LastFrameFor gives such a
    // logo a single frame. At the other end, c = 254 leaves a range of two entries that swap at
    // each step.
    for (const std::int32_t c : {0, 1, 20, 128, 216, 236, 254}) {
        const Palette original = NumberedPalette();
        Palette palette = original;
        const int length = 256 - c;
        for (int k = 1; k <= 300; ++k) {
            RotatePalette(palette, c);
            // Comparing 256 entries at four of the steps is enough. Step 300 is more than the
            // longest range, 256, so by then each range has come round at least once.
            if (k != 1 && k != 7 && k != 40 && k != 300) continue;
            SCOPED_TRACE(testing::Message() << "c = " << c << ", after " << k << " steps");
            for (int i = 0; i < 256; ++i) {
                // Entries below c stay put. For c = 236 the length is 20, so after 7 steps entry
                // 250 shows 236 + (14 + 7) % 20 = 237.
                const int shown = i < c ? i : c + (i - c + k) % length;
                ASSERT_TRUE(SameColour(palette[static_cast<std::size_t>(i)], original[static_cast<std::size_t>(shown)]))
                    << "entry " << i;
            }
        }
    }
}

TEST(RotatePalette, LeavesThePaletteAloneForTheLastEntryOrOutOfRange) {
    // For 255 the range is a single entry, so there is nothing to move. The two extremes would
    // overflow or reach far outside the palette if the range were worked out before c is checked.
    for (const std::int32_t c : {255, 256, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(testing::Message() << "c = " << c);
        Palette palette = NumberedPalette();
        RotatePalette(palette, c);
        EXPECT_TRUE(SamePalette(palette, NumberedPalette()));
    }
}

TEST(RotatePalette, AllFramesFromEntry20ComeBackAfter236Steps) {
    const std::int32_t c = 20;
    // The last frame for c = 20 is 235, so there are 236 frames, one for each entry from 20 to
    // 255.
    const int frames = LastFrameFor(c, ptAllFrames) + 1;
    ASSERT_EQ(frames, 236);
    Palette palette = NumberedPalette();
    // The colours all differ, so none of the first 235 steps may bring the starting palette back;
    // if one did, frames would repeat within a round.
    for (int k = 1; k < frames; ++k) {
        RotatePalette(palette, c);
        ASSERT_FALSE(SamePalette(palette, NumberedPalette())) << "back too soon, after " << k;
    }
    // This is the step from the last frame to frame 0, which closes the loop without a jump.
    RotatePalette(palette, c);
    EXPECT_TRUE(SamePalette(palette, NumberedPalette()));
}

TEST(DecodeLogo, RefusesWhatCannotBePlayed) {
    const struct {
        const char* what;
        // Each case names just the fields that depart from a playable logo. The lengths sit on the
        // borders of the layout: the file header ends at 14, the info header at 54, the palette at
        // 1078 and the pixels at 129078. Stopping at a border, or one byte before it, leaves
        // something out.
        TestLogoHeader header;
    } cases[] = {
        {"width 0", {.width = 0}},
        {"width -400", {.width = -400}},
        {"400x320", {.width = 400, .height = 320}},
        {"width INT32_MIN", {.width = INT32_MIN}},
        {"height -400 (top row first)", {.height = -400}},
        {"1 bit", {.bitCount = 1}},
        {"4 bits", {.bitCount = 4}},
        {"24 bits", {.bitCount = 24}},
        {"32 bits", {.bitCount = 32}},
        {"c -1", {.firstRotated = -1}},
        {"c INT32_MIN", {.firstRotated = INT32_MIN}},
        {"empty", {.truncateTo = 0}},
        {"13 bytes", {.truncateTo = 13}},
        {"14 bytes", {.truncateTo = 14}},
        {"53 bytes", {.truncateTo = 53}},
        {"54 bytes", {.truncateTo = 54}},
        {"1077 bytes", {.truncateTo = 1077}},
        {"1078 bytes", {.truncateTo = 1078}},
        {"129077 bytes", {.truncateTo = 129077}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so that nothing an earlier case decoded can carry over.
        auto logo = std::make_unique<Logo>();
        EXPECT_FALSE(Decode(MakeTestLogo(c.header), *logo));
    }
}

// A first rotated entry of 256 or more is accepted, unlike a negative one, and LastFrameFor then
// gives a still picture. Odd values for the pixel offset, colour count or image size do not stop a
// logo in the fixed layout from being read.
TEST(DecodeLogo, AcceptsAndReadsWhatCanBePlayed) {
    const struct {
        const char* what;
        TestLogoHeader header;
    } cases[] = {
        {"plain", {}},
        {"c 236", {.firstRotated = 236}},
        {"c 255", {.firstRotated = 255}},
        {"c 256, as tools write it", {.firstRotated = 256}},
        {"c INT32_MAX", {.firstRotated = INT32_MAX}},
        {"pixel offset 0", {.offBits = 0}},
        {"pixel offset 0xFFFFFFFF", {.offBits = 0xFFFFFFFF}},
        {"no colours used", {.clrUsed = 0}},
        {"100000 colours used", {.clrUsed = 100000}},
        {"image size 0", {.sizeImage = 0}},
        {"bytes after the pixels", {.extraBytes = 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto logo = std::make_unique<Logo>();
        ASSERT_TRUE(Decode(MakeTestLogo(c.header), *logo));
        EXPECT_EQ(logo->fileHeader.bfType, 0x4D42);
        // The file's own size is kept, so with 5000 extra bytes this is 134078, not the length of
        // the frame later written.
        EXPECT_EQ(logo->fileHeader.bfSize, kLogoBytes + c.header.extraBytes);
        EXPECT_EQ(logo->fileHeader.bfOffBits, c.header.offBits);
        EXPECT_EQ(logo->infoHeader.biSize, 40u);
        EXPECT_EQ(logo->infoHeader.biPlanes, 1);
        EXPECT_EQ(logo->infoHeader.biClrUsed, c.header.clrUsed);
        EXPECT_EQ(logo->infoHeader.biClrImportant, c.header.firstRotated);
        // The size held is the true 128000, also for the case whose header says 0.
        EXPECT_EQ(logo->infoHeader.biSizeImage, kPixelBytes);
        for (int i = 0; i < 256; ++i) {
            const RgbQuad& entry = logo->palette[static_cast<std::size_t>(i)];
            ASSERT_TRUE(SameColour(entry, {TestBlue(i), TestGreen(i), TestRed(i), 0})) << "entry " << i;
        }
        // The pixels come from byte 1078 in these cases, even where the header gives 0 or
        // 0xFFFFFFFF as their offset.
        for (std::size_t k = 0; k < kPixelBytes; ++k)
            ASSERT_EQ(logo->pixels[k], TestPixel(k)) << "pixel byte " << k;
    }
}

TEST(EncodeFrame, FrameZeroIsTheFileItself) {
    std::vector<std::vector<std::uint8_t>> files{MakeTestLogo({.firstRotated = 100, .extraBytes = 77})};
    for (const auto kind : {demo::DemoKind::Starting, demo::DemoKind::Waiting, demo::DemoKind::Shutdown})
        files.push_back(DemoFile(kind));
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "file " << f);
        auto logo = std::make_unique<Logo>();
        ASSERT_TRUE(Decode(files[f], *logo));
        const std::vector<std::uint8_t> frame = Encode(*logo);
        // The comparison runs over the frame's length, 129078 bytes, so the 77 bytes after the
        // first file's pixels are left out. Each file must be at least that long, since std::equal
        // does not check the second range.
        EXPECT_TRUE(std::equal(frame.begin(), frame.end(), files[f].begin()));
    }
}

// The image size is made true; the pixel offset stays as the logo said (the
// frame is read back as a picture by its layout, not by that offset).
TEST(EncodeFrame, WritesTheTrueImageSizeAndKeepsThePixelOffset) {
    const struct {
        const char* what;
        TestLogoHeader header;
        // Byte 10 is the file header's pixel offset; byte 34 is the image size, 20 bytes into the
        // info header that starts at 14. Values are little-endian: 2000 is 0x07D0 and so is stored
        // as D0 07 00 00.
        std::ptrdiff_t field;   // the four bytes that may differ from the file
        std::uint8_t value[4];
    } cases[] = {
        {"image size 0", {.sizeImage = 0}, 34, {0x00, 0xF4, 0x01, 0x00}},          // 128000
        {"pixel offset 0", {.offBits = 0}, 10, {0x00, 0x00, 0x00, 0x00}},
        {"pixel offset 2000", {.offBits = 2000}, 10, {0xD0, 0x07, 0x00, 0x00}},
        {"pixel offset 0xFFFFFFFF", {.offBits = 0xFFFFFFFF}, 10, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> file = MakeTestLogo(c.header);
        auto logo = std::make_unique<Logo>();
        ASSERT_TRUE(Decode(file, *logo));
        const std::vector<std::uint8_t> frame = Encode(*logo);
        EXPECT_TRUE(std::equal(frame.begin() + c.field, frame.begin() + c.field + 4, c.value));
        // With the line after it, this pins down the rest of the frame, so a correction that
        // touched a neighbouring field would show.
        EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + c.field, file.begin()));
        EXPECT_TRUE(std::equal(frame.begin() + c.field + 4, frame.end(), file.begin() + c.field + 4));
    }
}

TEST(EncodeFrame, WritesThePaletteAsItIsNow) {
    const std::int32_t c = 200;
    const std::vector<std::uint8_t> file = MakeTestLogo({.firstRotated = c});
    auto logo = std::make_unique<Logo>();
    ASSERT_TRUE(Decode(file, *logo));
    // The steps act on the store's palette, and EncodeFrame has to write that state and not the
    // colours first read.
    for (int k = 0; k < 3; ++k) RotatePalette(logo->palette, c);
    const std::vector<std::uint8_t> frame = Encode(*logo);
    for (int i = 0; i < 256; ++i) {
        // With 56 entries in the range, entry 200 shows 203 after three steps, and entry 255 shows
        // 200 + 58 % 56 = 202.
        const int shown = i < c ? i : c + (i - c + 3) % (256 - c);
        // The palette starts at byte 54 with four bytes to an entry, so entry i fills the bytes
        // from 54 + 4 * i up to 58 + 4 * i.
        ASSERT_TRUE(std::equal(frame.begin() + 54 + 4 * i, frame.begin() + 58 + 4 * i, file.begin() + 54 + 4 * shown))
            << "entry " << i;
    }
    // The pixels stay the same from frame to frame; the movement comes from the palette alone.
    EXPECT_TRUE(std::equal(frame.begin() + kPixelOffset, frame.end(), file.begin() + kPixelOffset));
}

// A frame file read back as a picture: drawn with all 256 entries and the
// pixels from byte 1078 whatever the logo's header says of them, or no
// picture at all (run-time error 481) for a field the picture loader checks.
TEST(FramePicture, AllColoursAndTheLogosPixelsOrNoPicture) {
    const struct {
        const char* what;
        TestLogoHeader header;
        // A width of 0 leaves the made file as it is. The places used below are the type at 0, the
        // info header's size at 14, the planes at 26 and the compression at 30.
        std::size_t at = 0;         // bytes put over the made file, little-endian
        std::uint32_t value = 0;
        std::size_t width = 0;
        bool picture = true;
    } cases[] = {
        {"as made", {}},
        {"1 colour used, pixels said to start at 58", {.offBits = 58, .clrUsed = 1}},
        {"16 colours used, pixels said to start at 118", {.offBits = 118, .clrUsed = 16}},
        {"255 colours used, image size 0", {.sizeImage = 0, .clrUsed = 255}},
        {"256 colours used, pixels said to start at 0xFFFFFFFF", {.offBits = 0xFFFFFFFF, .clrUsed = 256}},
        {"no colour count, pixels said to start at 2000", {.offBits = 2000, .clrUsed = 0}},
        {"100000 colours used", {.clrUsed = 100000}},
        {"type BA", {}, 0, 'B' | 'A' << 8, 2, false},
        {"type MB", {}, 0, 'M' | 'B' << 8, 2, false},
        {"info header of 12 bytes", {}, 14, 12, 4, false},
        {"info header of 64 bytes", {}, 14, 64, 4, false},
        {"0 planes", {}, 26, 0, 2, false},
        {"2 planes", {}, 26, 2, 2, false},
        {"bit-field compression", {}, 30, 3, 4, false},
        {"run-length compression of 4 bits", {}, 30, 2, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> file = WithField(MakeTestLogo(c.header), c.at, c.width, c.value);
        auto logo = std::make_unique<Logo>();
        // DecodeLogo takes even the files whose type, planes or compression the picture loader
        // refuses. EncodeFrame carries those fields into the frame, so the refusal comes when the
        // frame is laid out.
        ASSERT_TRUE(Decode(file, *logo)) << "the loader takes it";
        const std::vector<std::uint8_t> frame = Encode(*logo);

        const auto picture = base::LayOutPicture(frame, kFrameLayout);
        ASSERT_EQ(picture.has_value(), c.picture);
        // A refused frame has no layout to look at, and reading an empty optional would be
        // undefined.
        if (!picture) continue;
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->rows, 400);
        EXPECT_EQ(picture->bitsPerPixel, 8);
        EXPECT_EQ(picture->colours, 256u);
        EXPECT_EQ(picture->bitsOffset, kPixelOffset);
        // What GDI is told: 256 colours and the pixels' true size.
        const auto field = [&](std::size_t at) {
            // Places here count from the start of the info header, 14 less than in the file: 32 is
            // the colour count (46 in the file) and 20 the image size (34).
            return picture->infoHeader[at] | picture->infoHeader[at + 1] << 8 | picture->infoHeader[at + 2] << 16 |
                   picture->infoHeader[at + 3] << 24;
        };
        EXPECT_EQ(field(32), 256);
        EXPECT_EQ(field(20), 128000);
        // The 20 bytes before the image size hold the header size, width, height, planes, bit
        // depth and compression, and pass through unchanged.
        EXPECT_TRUE(std::equal(picture->infoHeader.begin(), picture->infoHeader.begin() + 20, file.begin() + 14));
    }
}

// Pixels (bottom row first) that take every mark of RLE8 to compress: rows
// of runs, rows of pixels that all differ, stretches and whole rows of index
// 0, rows that end in index 0, and a picture whose top rows are index 0.
std::vector<std::uint8_t> MixedPixels() {
    std::vector<std::uint8_t> pixels(kPixelBytes);
    for (std::size_t y = 0; y < 400; ++y) {
        for (std::size_t x = 0; x < 320; ++x) {
            std::uint8_t& pixel = pixels[y * 320 + x];
            switch (y % 5) {
            // The remainder is at most 254, so the index runs from 1 to 255 and these rows hold no
            // index 0.
            case 0: pixel = static_cast<std::uint8_t>(1 + (x / 40 + y) % 255); break;     // runs of 40
            // Each pixel is 7 more than its left neighbour, modulo 256, so no two side by side are
            // equal and no run forms.
            case 1: pixel = static_cast<std::uint8_t>(x * 7 + y); break;                 // all different
            // Setting the lowest bit keeps the index odd and so never 0, even where x passes 255:
            // 256 becomes 257, stored as 1. It also makes pairs: 20 and 21 both give 21.
            case 2: pixel = x % 50 < 20 ? 0 : static_cast<std::uint8_t>(x | 1); break;    // stretches of 0
            case 3: pixel = 0; break;                                                     // a whole row
            case 4: pixel = x < 200 ? static_cast<std::uint8_t>(200 + x % 3) : 0; break; // ends in 0
            }
        }
    }
    // Rows are stored from the bottom up, so the last three in the vector are the top rows of the
    // picture.
    std::fill(pixels.end() - 3 * 320, pixels.end(), 0);
    return pixels;
}

std::vector<std::uint8_t> PlainLogo(const std::vector<std::uint8_t>& pixels, std::int32_t c) {
    std::vector<std::uint8_t> logo = MakeTestLogo({.firstRotated = c});
    // The copy fills the file from byte 1078 to its end, so the pixels must be exactly kPixelBytes
    // long.
    std::copy(pixels.begin(), pixels.end(), logo.begin() + kPixelOffset);
    return logo;
}

// Each form a tool writes reads as the plain logo does: the frames it gives
// are those of the same picture in the 40-byte form, byte for byte, which
// the picture loader takes.
TEST(DecodeLogo, ReadsTheFormsToolsWriteAsThePlainLogo) {
    const std::vector<std::uint8_t> pixels = MixedPixels();
    const std::vector<std::uint8_t> plain = PlainLogo(pixels, 230);
    const std::vector<std::uint8_t> stream = EncodeRle8(pixels);
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"info header of 108 bytes", WithInfoHeader(plain, 108)},
        {"info header of 124 bytes", WithInfoHeader(plain, 124)},
        {"RLE8", WithRle8Pixels(plain, stream)},
        {"RLE8 after an info header of 108 bytes", WithRle8Pixels(WithInfoHeader(plain, 108), stream)},
        {"RLE8 after an info header of 124 bytes", WithRle8Pixels(WithInfoHeader(plain, 124), stream)},
        {"RLE8 with bytes after its end", [&] {
             // The stream ends with its end-of-bitmap mark; the 3000 bytes put after it must have
             // no effect on the picture.
             auto file = WithRle8Pixels(plain, stream);
             file.insert(file.end(), 3000, 0xEE);
             return file;
         }()},
    };
    auto expected = std::make_unique<Logo>();
    ASSERT_TRUE(Decode(plain, *expected));
    // One step from entry 230 gives the palette to expect below, and it comes out right only if
    // each form yields both the same entries and the same first rotated entry.
    Palette rotated = expected->palette;
    RotatePalette(rotated, 230);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto logo = std::make_unique<Logo>();
        ASSERT_TRUE(Decode(c.file, *logo));
        EXPECT_TRUE(std::equal(logo->pixels.begin(), logo->pixels.end(), pixels.begin()));
        // The whole frame is compared, headers included, so a longer header or RLE8 pixels must
        // come out as a 40-byte header with uncompressed pixels. This has to come before the step,
        // which changes the palette.
        EXPECT_EQ(Encode(*logo), plain);
        RotatePalette(logo->palette, 230);
        EXPECT_TRUE(SamePalette(logo->palette, rotated));
        const std::vector<std::uint8_t> frame = Encode(*logo);
        EXPECT_TRUE(base::LayOutPicture(frame, kFrameLayout).has_value());
    }
    // The plain form keeps its headers as read, whatever they say.
    const std::vector<std::uint8_t> odd = MakeTestLogo({.firstRotated = 230, .offBits = 2000, .extraBytes = 10});
    auto logo = std::make_unique<Logo>();
    ASSERT_TRUE(Decode(odd, *logo));
    EXPECT_TRUE(std::equal(odd.begin(), odd.begin() + kLogoBytes, Encode(*logo).begin()));
}

// Where biClrUsed, bfOffBits and bfSize (and an RLE8 stream's biSizeImage)
// agree on a shorter palette or a gap before the pixels, the file is read
// by them: the entries it leaves out black, the pixels where it says, held
// as the plain logo it shows. Where they do not, the fixed layout holds as
// it always has: a plain logo with any values there plays as before.
TEST(DecodeLogo, ReadsAShortPaletteOrAGapWhereTheFieldsAgree) {
    const std::vector<std::uint8_t> pixels = MixedPixels();
    const std::vector<std::uint8_t> plain = PlainLogo(pixels, 100);
    const std::vector<std::uint8_t> rle8 = WithRle8Pixels(plain, EncodeRle8(pixels));
    const std::vector<std::uint8_t> long124 = WithInfoHeader(plain, 124);
    // The file size in the header is left alone, so the file becomes 700 bytes longer than it
    // says.
    const auto withBytesAfter = [](std::vector<std::uint8_t> file) {
        file.insert(file.end(), 700, 0xEE);
        return file;
    };
    // Own means the file is read by its own fields, Fixed that the palette is taken from 54 and
    // the pixels from 1078, Refused that neither reading works. With 16 colours the fields agree
    // when the pixels are at 54 + 4 * 16 = 118 and the file size is 118 + 128000 = 128118.
    enum Reading { Own, Fixed, Refused };
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        Reading reading;
        std::size_t colours = 256;    // read from the file, for Own
        std::size_t pixelsAt = 0;     // where the file has the pixels shown, 0 for those of the plain logo
    } cases[] = {
        {"182 colours after a 40-byte header", WithPalette(plain, 182), Own, 182},
        {"182 colours after a 124-byte header", WithPalette(long124, 182), Own, 182},
        {"182 colours after a 108-byte header", WithPalette(WithInfoHeader(plain, 108), 182), Own, 182},
        {"RLE8, 182 colours", WithPalette(rle8, 182), Own, 182},
        {"RLE8 after a 124-byte header, 182 colours", WithPalette(WithInfoHeader(rle8, 124), 182), Own, 182},
        {"1 colour", WithPalette(plain, 1), Own, 1},
        {"255 colours", WithPalette(plain, 255), Own, 255},
        {"16 colours, 300 bytes before the pixels", WithPalette(plain, 16, 300), Own, 16},
        {"256 colours, 1280 bytes before the pixels, 124-byte header", WithPalette(long124, 256, 1280), Own},
        {"no colour count, 1280 bytes before the pixels", WithField(WithPalette(plain, 256, 1280), 46, 4, 0), Own},
        {"RLE8, 182 colours, 2 bytes before the stream", WithPalette(rle8, 182, 2), Own, 182},
        {"182 colours, bytes after the file's end", withBytesAfter(WithPalette(plain, 182)), Own, 182},
        // Plain logos: the values agree with one another, but bfSize is the
        // plain logo's; or the pixels are where a plain logo has them.
        {"plain, 16 colours, pixels said to be at 118", MakeTestLogo({.firstRotated = 100, .offBits = 118, .clrUsed = 16}),
         Fixed},
        {"plain, 255 colours, pixels said to be at 1074", MakeTestLogo({.firstRotated = 100, .offBits = 1074, .clrUsed = 255}),
         Fixed},
        {"plain, 182 colours, pixels at 1078", MakeTestLogo({.firstRotated = 100, .clrUsed = 182}), Fixed},
        {"plain, pixels said to be at 2000", MakeTestLogo({.firstRotated = 100, .offBits = 2000, .extraBytes = 10}), Fixed},
        {"plain, 100000 colours", MakeTestLogo({.firstRotated = 100, .offBits = 54, .clrUsed = 100000}), Fixed},
        // With the file size to match, they agree: the file is read by them.
        {"plain, 16 colours, pixels said to be at 118, file size to match",
         WithField(MakeTestLogo({.firstRotated = 100, .offBits = 118, .clrUsed = 16}), 2, 4, 118 + 128000), Own, 16, 118},
        // 0xFFFE0C36 + 128000 is 1078 in 32 bits.
        {"plain, an offset that with the pixels wraps round 32 bits to the file size",
         WithField(MakeTestLogo({.firstRotated = 100, .offBits = 0xFFFE0C36, .clrUsed = 1}), 2, 4, 1078), Fixed},
        // Fields that agree, in forms the reader does not know: kept as
        // read, and the picture loader refuses their frames.
        {"a 64-byte header, 16 colours, pixels at 118, file size to match",
         WithField(WithField(MakeTestLogo({.firstRotated = 100, .offBits = 118, .clrUsed = 16}), 2, 4, 118 + 128000), 14, 4, 64),
         Fixed},
        {"bit fields, 16 colours, pixels at 118, file size to match",
         WithField(WithField(MakeTestLogo({.firstRotated = 100, .offBits = 118, .clrUsed = 16}), 2, 4, 118 + 128000), 30, 4, 3),
         Fixed},
        // The fixed layout then needs more bytes than the file has.
        {"182 colours, the file said to be 4 GiB", WithField(WithPalette(plain, 182), 2, 4, 0xFFFFFFFF), Refused},
        {"182 colours, pixels said to be inside them", WithField(WithPalette(plain, 182), 10, 4, 54 + 4 * 100), Refused},
        {"RLE8, 182 colours, its stream said to end before its end of bitmap", [&] {
             // The image size and the file size both shrink by 2, so the fields still agree, but
             // the stream they describe stops just before the two bytes of its end-of-bitmap mark.
             // Those bytes are still in the file, and the reader must not use them.
             const std::vector<std::uint8_t> file = WithPalette(rle8, 182);
             return WithField(WithField(file, 34, 4, base::U32At(file, 34) - 2), 2, 4,
                              static_cast<std::uint32_t>(file.size() - 2));
         }(), Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto logo = std::make_unique<Logo>();
        const bool read = Decode(c.file, *logo);
        EXPECT_EQ(read, c.reading != Refused);
        // After a refusal, expected or not, there is no decoded logo to compare.
        if (!read || c.reading == Refused) continue;
        const std::vector<std::uint8_t> frame = Encode(*logo);
        if (c.reading == Fixed) {
            // Just the frame's length is compared, so bytes after the pixels do not matter.
            EXPECT_TRUE(std::equal(frame.begin(), frame.end(), c.file.begin())) << "frame 0 is the file itself";
            continue;
        }
        EXPECT_TRUE(base::LayOutPicture(frame, kFrameLayout).has_value());
        std::vector<std::uint8_t> expected = plain;
        // The entries the file leaves out are black. For 182 colours that is bytes 782 to 1077,
        // which are 74 entries of four bytes.
        std::fill(expected.begin() + 54 + 4 * static_cast<std::ptrdiff_t>(c.colours), expected.begin() + kPixelOffset, 0);
        // A shortened palette is written out in full with a colour count of 0, which stands for
        // 256 at 8 bits. A file that had all 256 entries keeps its own count, be it 256 or 0.
        if (c.colours < 256) base::PutU32At(expected, 46, 0);
        else std::copy_n(c.file.begin() + 46, 4, expected.begin() + 46);
        // In the case with pixels at 118 the picture shown starts inside what the plain layout
        // takes for the palette, so the 128000 bytes to expect come from the file itself.
        if (c.pixelsAt != 0)
            std::copy_n(c.file.begin() + static_cast<std::ptrdiff_t>(c.pixelsAt), kPixelBytes, expected.begin() + kPixelOffset);
        EXPECT_EQ(frame, expected);
    }
}

// The stream as Windows draws it: runs, absolute runs padded to an even
// length, end of line, delta, end of bitmap; what they skip stays index 0.
TEST(DecodeRle8, DrawsEachMarkWhereItBelongs) {
    struct Pixel {
        // Row 0 is the bottom row, the first one stored, so a delta's second number moves up the
        // picture.
        std::size_t x, y;
        std::uint8_t index;
        std::size_t count = 1;    // along the row
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> stream;
        // For the delta case, the run {1, 6} ends at x = 1, the delta {10, 3} moves to x = 11 in
        // row 3, and the next run puts 7 there. Standing at x = 320 (200 + 120) is allowed as long
        // as nothing is drawn, and so is an end of line from row 399 when the end of bitmap
        // follows.
        std::vector<Pixel> pixels;    // all others are 0
    } cases[] = {
        {"a run", {3, 9, 0, 1}, {{0, 0, 9}, {1, 0, 9}, {2, 0, 9}}},
        {"a run of a whole row", {255, 4, 65, 4, 0, 1}, {{0, 0, 4, 320}}},
        {"an absolute run, odd, padded", {0, 3, 7, 8, 9, 0, 1, 5, 0, 1}, {{0, 0, 7}, {1, 0, 8}, {2, 0, 9}, {3, 0, 5}}},
        {"an absolute run, even", {0, 4, 1, 2, 3, 4, 0, 1}, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}}},
        {"end of line", {2, 6, 0, 0, 1, 7, 0, 1}, {{0, 0, 6}, {1, 0, 6}, {0, 1, 7}}},
        {"a delta right and up", {1, 6, 0, 2, 10, 3, 1, 7, 0, 1}, {{0, 0, 6}, {11, 3, 7}}},
        {"a delta to the end of a row, then end of line", {0, 2, 200, 0, 0, 2, 120, 0, 0, 0, 1, 5, 0, 1}, {{0, 1, 5}}},
        {"end of line at the top row", {0, 2, 0, 199, 0, 2, 0, 200, 1, 3, 0, 0, 0, 1}, {{0, 399, 3}}},
        {"end of bitmap at once", {0, 1, 5, 5}, {}},
        {"nothing after the end of bitmap is read", {1, 1, 0, 1, 255, 255, 0, 2}, {{0, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pixels = std::make_unique<Pixels>();
        // Filled with a value other than 0, so that a pixel the stream skips passes only if the
        // decoder itself sets it to 0.
        pixels->fill(0xAA);
        const auto exact = std::make_unique<std::uint8_t[]>(c.stream.size());
        std::copy(c.stream.begin(), c.stream.end(), exact.get());
        ASSERT_TRUE(DecodeRle8(std::span<const std::uint8_t>(exact.get(), c.stream.size()), *pixels));
        Pixels expected{};
        // The pixel at x = 11 in row 3 is number 3 * 320 + 11 = 971.
        for (const Pixel& p : c.pixels) std::fill_n(expected.begin() + p.y * 320 + p.x, p.count, p.index);
        for (std::size_t k = 0; k < kPixelBytes; ++k)
            ASSERT_EQ((*pixels)[k], expected[k]) << "x " << k % 320 << ", y " << k / 320;
    }
}

// Refused, and never a read or write outside the stream or the picture (the
// sanitizers watch both).
TEST(DecodeRle8, RefusesStreamsThatLeaveThePictureOrEndTooSoon) {
    const struct {
        const char* what;
        // Limits are missed by as little as one: 255 + 66 = 321 pixels in a row of 320, or a delta
        // of 255 + 145 = 400 rows where 399 is the top. A run after the top row's end of line (255
        // + 144 = 399, then one more) has no row left to draw in.
        std::vector<std::uint8_t> stream;
    } cases[] = {
        {"empty", {}},
        {"no end of bitmap", {3, 9}},
        {"cut inside a mark", {3, 9, 0}},
        {"cut inside a delta", {0, 2, 5}},
        {"cut inside an absolute run", {0, 5, 1, 2, 3}},
        {"an absolute run without its pad byte", {0, 3, 1, 2, 3}},
        {"a run past the row", {255, 1, 66, 1, 0, 1}},
        {"an absolute run past the row", {255, 1, 0, 66, 0, 1}},
        {"a delta past the row", {0, 2, 255, 0, 0, 2, 66, 0, 0, 1}},
        {"a delta past the top", {0, 2, 0, 255, 0, 2, 0, 145, 0, 1}},
        {"a run after the top row", {0, 2, 0, 255, 0, 2, 0, 144, 0, 0, 1, 1, 0, 1}},
        {"an end of line past the top", [] {
             std::vector<std::uint8_t> lines;
             // This makes 401 ends of line. The first 400 lead from row 0 to just past row 399,
             // which is still allowed; the last one goes too far.
             for (int row = 0; row <= 400; ++row) lines.insert(lines.end(), {0, 0});
             lines.insert(lines.end(), {0, 1});
             return lines;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pixels = std::make_unique<Pixels>();
        const auto exact = std::make_unique<std::uint8_t[]>(c.stream.size());
        std::copy(c.stream.begin(), c.stream.end(), exact.get());
        EXPECT_FALSE(DecodeRle8(std::span<const std::uint8_t>(exact.get(), c.stream.size()), *pixels));
    }
}

// A logo in a longer form or with RLE8 pixels, cut or broken, is refused
// like a short plain one.
TEST(DecodeLogo, RefusesLongerFormsCutShortAndBrokenStreams) {
    const std::vector<std::uint8_t> plain = PlainLogo(MixedPixels(), 230);
    const std::vector<std::uint8_t> stream = EncodeRle8(MixedPixels());
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t length) {
        // The headers keep their values, so they promise more bytes than the shortened file has.
        bytes.resize(length);
        return bytes;
    };
    const struct {
        const char* what;
        // The 40-byte file that says 124 would need 14 + 124 + 1024 + 128000 = 129162 bytes and
        // has 129078. Taking 2 bytes off an RLE8 file removes its end-of-bitmap mark. Two runs of
        // 200 reach 400 in a row of 320.
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"108 bytes, cut in the palette", cut(WithInfoHeader(plain, 108), 14 + 108 + 1023)},
        {"124 bytes, cut in the pixels", cut(WithInfoHeader(plain, 124), 14 + 124 + 1024 + kPixelBytes - 1)},
        {"a 40-byte file that says 124", WithField(plain, 14, 4, 124)},
        {"RLE8 without its end of bitmap", cut(WithRle8Pixels(plain, stream), kPixelOffset + stream.size() - 2)},
        {"RLE8, cut in the palette", cut(WithRle8Pixels(plain, stream), 1000)},
        {"RLE8 with a run past the row", WithRle8Pixels(plain, {200, 1, 200, 1, 0, 1})},
        {"RLE8 with a delta past the picture", WithRle8Pixels(plain, {0, 2, 0, 255, 0, 2, 0, 255, 0, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto logo = std::make_unique<Logo>();
        EXPECT_FALSE(Decode(c.file, *logo));
    }
}

// The demo logos have to animate the way they were designed to.
TEST(DemoLogo, EveryFrameItPlaysLooksDifferent) {
    // With ptAllFrames the starting logo must have 40 frames, which by the rule of LastFrameFor
    // puts its first rotated entry at 256 - 40 = 216. The shutdown logo has a single frame and
    // stands still.
    const struct {
        demo::DemoKind kind;
        std::int16_t playType;
        int frames;
    } cases[] = {
        {demo::DemoKind::Starting, ptStarting, 20},
        {demo::DemoKind::Starting, ptStarting + ptAllFrames, 40},
        {demo::DemoKind::Waiting, ptWaiting + ptAllFrames, 20},
        {demo::DemoKind::Shutdown, ptShutdown + ptAllFrames, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", play type " << c.playType);
        auto logo = std::make_unique<Logo>();
        ASSERT_TRUE(Decode(DemoFile(c.kind), *logo));
        const std::int32_t first = logo->infoHeader.biClrImportant;
        EXPECT_EQ(first, demo::DemoFirstRotated(c.kind));
        ASSERT_EQ(LastFrameFor(first, c.playType) + 1, c.frames);

        // Every rotated entry is on screen, else its step would show nothing.
        for (int entry = first; first != 0 && entry < 256; ++entry) {
            EXPECT_NE(std::find(logo->pixels.begin(), logo->pixels.end(), entry), logo->pixels.end())
                << "entry " << entry;
        }

        // The colours of the rotated entries repeat every 20 entries, so that
        // playing 20 frames or all 40 loops without a jump.
        std::vector<Palette> seen;
        // Each round first looks for the palette among the earlier ones, then stores a copy, then
        // steps. Storing it before the search would make each frame find itself.
        for (int frame = 0; frame < c.frames; ++frame) {
            const bool repeated = std::any_of(seen.begin(), seen.end(),
                                              [&](const Palette& p) { return SamePalette(p, logo->palette); });
            // Frames 0 to 19 must all be new, and from frame 20 on each must match an earlier one.
            EXPECT_EQ(repeated, frame >= 20) << "frame " << frame;
            seen.push_back(logo->palette);
            RotatePalette(logo->palette, first);
        }
    }
}

} // namespace
