#include "playback/LogoFormat.h"

#include "app/Options.h"
#include "demo/LogoArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace zentrova;
using demo::LogoSpec;
using demo::MakeTestLogo;

using Logo = LogoStore;

// The bytes in a block of exactly their size, so that the address sanitizer
// sees any read past the end.
bool Decode(const std::vector<std::uint8_t>& bytes, Logo& logo) {
    const auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return DecodeLogo(std::span<const std::uint8_t>(exact.get(), bytes.size()), logo.Records());
}

// Drawing a demo logo takes a while, so each is drawn once.
const std::vector<std::uint8_t>& DemoFile(demo::DemoKind kind) {
    static const std::vector<std::uint8_t> files[] = {demo::MakeDemoLogo(demo::DemoKind::Starting),
                                                      demo::MakeDemoLogo(demo::DemoKind::Waiting),
                                                      demo::MakeDemoLogo(demo::DemoKind::Shutdown)};
    return files[static_cast<std::size_t>(kind)];
}

std::vector<std::uint8_t> Encode(Logo& logo) {
    std::vector<std::uint8_t> frame(kLogoBytes);
    EncodeFrame(logo.Records(), std::span<std::uint8_t, kLogoBytes>(frame.data(), kLogoBytes));
    return frame;
}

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
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                                static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i ^ 0x5A)};
    return palette;
}

TEST(LastFrameFor, CountsFramesFromTheFirstRotatedEntry) {
    const struct {
        std::int32_t c;
        std::int16_t normal, allFrames;
    } cases[] = {{0, 0, 0}, {1, 19, 254}, {20, 19, 235}, {235, 19, 20}, {236, 19, 19}, {237, 19, 19}, {255, 19, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "c = " << c.c);
        EXPECT_EQ(LastFrameFor(c.c, 0), c.normal);
        EXPECT_EQ(LastFrameFor(c.c, ptAllFrames), c.allFrames);
        EXPECT_EQ(LastFrameFor(c.c, ptStarting + ptFullScreen + ptAllFrames), c.allFrames);
    }
}

TEST(RotatePalette, RunsTheLastSixEntriesRound) {
    const struct {
        int frame;
        const char* entries;    // 250..255
    } cases[] = {{0, "ABCDEF"}, {1, "BCDEFA"}, {2, "CDEFAB"}, {5, "FABCDE"}, {6, "ABCDEF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        Palette palette = NumberedPalette();
        for (int i = 0; i < 6; ++i) palette[250 + static_cast<std::size_t>(i)].rgbRed = static_cast<std::uint8_t>('A' + i);
        const Palette before = palette;
        for (int k = 0; k < c.frame; ++k) RotatePalette(palette, 250);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(palette[250 + i].rgbRed, c.entries[i]) << "entry " << 250 + i;
        EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 250, before.begin(), SameColour));
    }
}

TEST(RotatePalette, AfterKStepsEachRotatedEntryShowsTheOneKPlacesOn) {
    for (const std::int32_t c : {0, 1, 20, 128, 216, 236, 254}) {
        const Palette original = NumberedPalette();
        Palette palette = original;
        const int length = 256 - c;
        for (int k = 1; k <= 300; ++k) {
            RotatePalette(palette, c);
            if (k != 1 && k != 7 && k != 40 && k != 300) continue;
            SCOPED_TRACE(testing::Message() << "c = " << c << ", after " << k << " steps");
            for (int i = 0; i < 256; ++i) {
                const int shown = i < c ? i : c + (i - c + k) % length;
                ASSERT_TRUE(SameColour(palette[static_cast<std::size_t>(i)], original[static_cast<std::size_t>(shown)]))
                    << "entry " << i;
            }
        }
    }
}

TEST(RotatePalette, LeavesThePaletteAloneForTheLastEntryOrOutOfRange) {
    for (const std::int32_t c : {255, 256, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(testing::Message() << "c = " << c);
        Palette palette = NumberedPalette();
        RotatePalette(palette, c);
        EXPECT_TRUE(SamePalette(palette, NumberedPalette()));
    }
}

TEST(RotatePalette, AllFramesFromEntry20ComeBackAfter236Steps) {
    const std::int32_t c = 20;
    const int frames = LastFrameFor(c, ptAllFrames) + 1;
    ASSERT_EQ(frames, 236);
    Palette palette = NumberedPalette();
    for (int k = 1; k < frames; ++k) {
        RotatePalette(palette, c);
        ASSERT_FALSE(SamePalette(palette, NumberedPalette())) << "back too soon, after " << k;
    }
    RotatePalette(palette, c);
    EXPECT_TRUE(SamePalette(palette, NumberedPalette()));
}

TEST(DecodeLogo, RefusesWhatCannotBePlayed) {
    const struct {
        const char* what;
        LogoSpec spec;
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
        {"c 256", {.firstRotated = 256}},
        {"c INT32_MAX", {.firstRotated = INT32_MAX}},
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
        auto logo = std::make_unique<Logo>();
        EXPECT_FALSE(Decode(MakeTestLogo(c.spec), *logo));
    }
}

TEST(DecodeLogo, AcceptsAndReadsWhatCanBePlayed) {
    const struct {
        const char* what;
        LogoSpec spec;
    } cases[] = {
        {"plain", {}},
        {"c 236", {.firstRotated = 236}},
        {"c 255", {.firstRotated = 255}},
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
        ASSERT_TRUE(Decode(MakeTestLogo(c.spec), *logo));
        EXPECT_EQ(logo->fileHeader.bfType, 0x4D42);
        EXPECT_EQ(logo->fileHeader.bfSize, kLogoBytes + c.spec.extraBytes);
        EXPECT_EQ(logo->fileHeader.bfOffBits, c.spec.offBits);
        EXPECT_EQ(logo->infoHeader.biSize, 40u);
        EXPECT_EQ(logo->infoHeader.biPlanes, 1);
        EXPECT_EQ(logo->infoHeader.biClrUsed, c.spec.clrUsed);
        EXPECT_EQ(logo->infoHeader.biClrImportant, c.spec.firstRotated);
        EXPECT_EQ(logo->infoHeader.biSizeImage, kPixelBytes);
        for (int i = 0; i < 256; ++i) {
            const RgbQuad& entry = logo->palette[static_cast<std::size_t>(i)];
            ASSERT_TRUE(SameColour(entry, {demo::TestBlue(i), demo::TestGreen(i), demo::TestRed(i), 0})) << "entry " << i;
        }
        for (std::size_t k = 0; k < kPixelBytes; ++k)
            ASSERT_EQ(logo->pixels[k], demo::TestPixel(k)) << "pixel byte " << k;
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
        EXPECT_TRUE(std::equal(frame.begin(), frame.end(), files[f].begin()));
    }
}

// The image size is made true; the pixel offset stays as the logo said (the
// frame is read back as a picture by its layout, not by that offset).
TEST(EncodeFrame, WritesTheTrueImageSizeAndKeepsThePixelOffset) {
    const struct {
        const char* what;
        LogoSpec spec;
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
        const std::vector<std::uint8_t> file = MakeTestLogo(c.spec);
        auto logo = std::make_unique<Logo>();
        ASSERT_TRUE(Decode(file, *logo));
        const std::vector<std::uint8_t> frame = Encode(*logo);
        EXPECT_TRUE(std::equal(frame.begin() + c.field, frame.begin() + c.field + 4, c.value));
        EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + c.field, file.begin()));
        EXPECT_TRUE(std::equal(frame.begin() + c.field + 4, frame.end(), file.begin() + c.field + 4));
    }
}

TEST(EncodeFrame, WritesThePaletteAsItIsNow) {
    const std::int32_t c = 200;
    const std::vector<std::uint8_t> file = MakeTestLogo({.firstRotated = c});
    auto logo = std::make_unique<Logo>();
    ASSERT_TRUE(Decode(file, *logo));
    for (int k = 0; k < 3; ++k) RotatePalette(logo->palette, c);
    const std::vector<std::uint8_t> frame = Encode(*logo);
    for (int i = 0; i < 256; ++i) {
        const int shown = i < c ? i : c + (i - c + 3) % (256 - c);
        ASSERT_TRUE(std::equal(frame.begin() + 54 + 4 * i, frame.begin() + 58 + 4 * i, file.begin() + 54 + 4 * shown))
            << "entry " << i;
    }
    EXPECT_TRUE(std::equal(frame.begin() + kPixelOffset, frame.end(), file.begin() + kPixelOffset));
}

// A frame file read back as a picture: drawn with all 256 entries and the
// pixels from byte 1078 whatever the logo's header says of them, or no
// picture at all (run-time error 481) for a field the picture loader checks.
TEST(FramePicture, AllColoursAndTheLogosPixelsOrNoPicture) {
    const struct {
        const char* what;
        LogoSpec spec;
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
        {"info header of 124 bytes", {}, 14, 124, 4, false},
        {"0 planes", {}, 26, 0, 2, false},
        {"2 planes", {}, 26, 2, 2, false},
        {"run-length compression", {}, 30, 1, 4, false},
        {"bit-field compression", {}, 30, 3, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> file = MakeTestLogo(c.spec);
        for (std::size_t i = 0; i < c.width; ++i) file[c.at + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        auto logo = std::make_unique<Logo>();
        ASSERT_TRUE(Decode(file, *logo)) << "the loader takes it";
        const std::vector<std::uint8_t> frame = Encode(*logo);

        const auto picture = forms::LayOutPicture(frame, kFrameLayout);
        ASSERT_EQ(picture.has_value(), c.picture);
        if (!picture) continue;
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->rows, 400);
        EXPECT_EQ(picture->bitsPerPixel, 8);
        EXPECT_EQ(picture->colours, 256u);
        EXPECT_EQ(picture->bitsOffset, kPixelOffset);
        // What GDI is told: 256 colours and the pixels' true size.
        const auto field = [&](std::size_t at) {
            return picture->infoHeader[at] | picture->infoHeader[at + 1] << 8 | picture->infoHeader[at + 2] << 16 |
                   picture->infoHeader[at + 3] << 24;
        };
        EXPECT_EQ(field(32), 256);
        EXPECT_EQ(field(20), 128000);
        EXPECT_TRUE(std::equal(picture->infoHeader.begin(), picture->infoHeader.begin() + 20, file.begin() + 14));
    }
}

// The demo logos have to animate the way they were designed to.
TEST(DemoLogo, EveryFrameItPlaysLooksDifferent) {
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
        for (int frame = 0; frame < c.frames; ++frame) {
            const bool repeated = std::any_of(seen.begin(), seen.end(),
                                              [&](const Palette& p) { return SamePalette(p, logo->palette); });
            EXPECT_EQ(repeated, frame >= 20) << "frame " << frame;
            seen.push_back(logo->palette);
            RotatePalette(logo->palette, first);
        }
    }
}

} // namespace
