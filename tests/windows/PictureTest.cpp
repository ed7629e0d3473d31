// One picture object loaded again and again, as each frame slot is: from a
// smaller file into memory that a larger one had, from a larger file than the
// memory holds, and after a file that is no picture. Each time it draws what
// its own file holds, not what an earlier one left.
#include "base/Error.h"
#include "base/Handle.h"
#include "forms/Picture.h"
#include "tests/support/BmpForms.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// An 8-bit BMP file whose every pixel has the colour index, the colour table
// filled with one colour per index from a seed.
std::vector<std::uint8_t> Bmp(int width, int height, std::uint8_t index, std::uint8_t seed) {
    zentrova::Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i + seed), static_cast<std::uint8_t>(3 * i),
                                                static_cast<std::uint8_t>(255 - i), 0};
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), index);
    return BmpFile(width, height, 8, palette, pixels);
}

constexpr base::BmpLayout kLayout{256, 14 + 40 + 1024};

// The picture stretched over a 16 x 16 bitmap, as the player draws a frame:
// the colour of every pixel there, when they all have one, else 0xFFFFFFFF.
std::uint32_t DrawnColour(const forms::Picture& picture) {
    const std::vector<std::uint32_t> pixels = DrawnPixels(16, 16, [&](HDC dc) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, 16, 16, 0, 0, picture.Width(), picture.Height(), picture.Bits(), picture.Info(),
                      DIB_RGB_COLORS, SRCCOPY);
    });
    for (const std::uint32_t pixel : pixels)
        if (pixel != pixels.front()) return 0xFFFFFFFF;
    return pixels.front();
}

std::uint32_t TableColour(std::uint8_t index, std::uint8_t seed) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(index + seed)) | (3u * index % 256) << 8 |
           static_cast<std::uint32_t>(255 - index) << 16;
}

TEST(Picture, LoadedAgainFromSmallerLargerAndRefusedFilesDrawsEachFileItself) {
    TempDir dir;
    const struct {
        const char* what;
        int width, height;
        std::uint8_t index, seed;
        bool picture;
    } steps[] = {
        {"a small file first", 5, 3, 7, 1, true},
        {"a larger one than the memory holds", 320, 400, 200, 9, true},
        {"a smaller one into the larger memory", 2, 2, 40, 17, true},
        {"a file that is no picture", 64, 64, 1, 0, false},
        {"a larger one after the refusal", 640, 480, 120, 33, true},
    };
    forms::Picture picture;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<std::uint8_t> bytes = Bmp(step.width, step.height, step.index, step.seed);
        if (!step.picture) bytes[0] = 'X';
        const fs::path path = dir / L"picture.bmp";
        WriteFile(path, bytes);
        base::UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        if (!step.picture) {
            EXPECT_THROW(picture.Load(file.Get(), kLayout), base::Error);
            EXPECT_FALSE(picture);
            continue;
        }
        picture.Load(file.Get(), kLayout);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture.Width(), step.width);
        EXPECT_EQ(picture.Height(), step.height);
        EXPECT_EQ(picture.Info()->bmiHeader.biWidth, step.width);
        EXPECT_EQ(picture.Info()->bmiHeader.biHeight, step.height);
        EXPECT_EQ(DrawnColour(picture), TableColour(step.index, step.seed)) << std::hex << DrawnColour(picture);
    }
}

// Frames of one logo differ in their colours only and hold their pixels once;
// each still draws its own colours, and a picture loaded anew later, whether
// the one shared from or one sharing, leaves what the others draw alone.
TEST(Picture, LoadedLikeAnotherSharesOnlyTheSamePixels) {
    TempDir dir;
    const auto load = [&](forms::Picture& picture, std::uint8_t index, std::uint8_t seed, const forms::Picture* like,
                          int width = 8) {
        const fs::path path = dir / L"frame.bmp";
        WriteFile(path, Bmp(width, 4, index, seed));
        base::UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        picture.Load(file.Get(), kLayout, like);
    };
    forms::Picture first, same, other, wider;
    load(first, 7, 1, nullptr);
    load(same, 7, 2, &first);
    load(other, 9, 3, &first);
    load(wider, 7, 4, &first, 12);
    EXPECT_EQ(same.Bits(), first.Bits()) << "the same pixels, held once";
    EXPECT_NE(other.Bits(), first.Bits()) << "other pixels";
    EXPECT_NE(wider.Bits(), first.Bits()) << "another size";
    EXPECT_EQ(DrawnColour(same), TableColour(7, 2));
    EXPECT_EQ(DrawnColour(other), TableColour(9, 3));
    EXPECT_EQ(DrawnColour(wider), TableColour(7, 4));

    // The picture shared from takes other pixels; then the one sharing does.
    load(first, 40, 5, nullptr);
    EXPECT_EQ(DrawnColour(first), TableColour(40, 5));
    EXPECT_EQ(DrawnColour(same), TableColour(7, 2));
    load(same, 41, 6, nullptr);
    EXPECT_EQ(DrawnColour(same), TableColour(41, 6));
    EXPECT_EQ(DrawnColour(first), TableColour(40, 5));
}

} // namespace
