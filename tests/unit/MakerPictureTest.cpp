// The maker's picture work: the fit to the logo at 4:3, the Exif orientation,
// and how big a picture may be to decode.
#include "maker/Exif.h"
#include "maker/Orientation.h"
#include "maker/PictureDecoder.h"
#include "maker/Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace zentrova::maker;

Picture Paint(std::uint32_t width, std::uint32_t height, const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& at) {
    Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) picture.pixels[static_cast<std::size_t>(y) * width + x] = at(x, y);
    return picture;
}

const Colour& At(const LogoPicture& logo, int x, int y) {
    return logo.pixels[static_cast<std::size_t>(y) * kLogoWidth + static_cast<std::size_t>(x)];
}

void ExpectColour(const Colour& c, float r, float g, float b, float within = 0.6f) {
    EXPECT_NEAR(c.r, r, within);
    EXPECT_NEAR(c.g, g, within);
    EXPECT_NEAR(c.b, b, within);
}

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                        kBlack = 0xFF000000;

TEST(FitToLogo, ASquareStaysSquareAsTheLogoIsShown) {
    // 400 x 300 is 4:3: a square of 150 becomes 120 logo columns by 200 rows,
    // which the 4:3 screen shows 200 by 200.
    const Picture picture = Paint(400, 300, [](std::uint32_t x, std::uint32_t y) {
        return x >= 125 && x < 275 && y >= 75 && y < 225 ? kWhite : kBlack;
    });
    const LogoPicture logo = FitToLogo(picture, Fit::Whole);
    int columns = 0, rows = 0;
    for (int x = 0; x < kLogoWidth; ++x) columns += At(logo, x, 200).g > 127;
    for (int y = 0; y < kLogoHeight; ++y) rows += At(logo, 160, y).g > 127;
    EXPECT_EQ(columns, 120);
    EXPECT_EQ(rows, 200);
}

TEST(FitToLogo, AveragesTheCoveredPixelsInLinearLight) {
    // Black and white columns: half the light, which is 188 in sRGB, not 128.
    const Picture stripes = Paint(640, 480, [](std::uint32_t x, std::uint32_t) { return x % 2 ? kWhite : kBlack; });
    ExpectColour(At(FitToLogo(stripes, Fit::Whole, Light::Linear), 100, 100), 187.5f, 187.5f, 187.5f);
    ExpectColour(At(FitToLogo(stripes, Fit::Whole, Light::Srgb), 100, 100), 127.5f, 127.5f, 127.5f);
}

TEST(FitToLogo, WholeBarsInTheBorderColourAndFillCrops) {
    // 1600 x 480 is 2.5 times as wide as 4:3: red left and right of a green middle of 640 x 480.
    const Picture wide = Paint(1600, 480, [](std::uint32_t x, std::uint32_t) { return x >= 480 && x < 1120 ? kGreen : kRed; });
    const LogoPicture whole = FitToLogo(wide, Fit::Whole);
    // The picture takes 400 / 2.5 = 160 rows in the middle; the bars are the
    // border's colour, averaged in linear light (red with some green on top).
    ExpectColour(At(whole, 160, 200), 0, 255, 0);
    ExpectColour(At(whole, 0, 200), 255, 0, 0);
    EXPECT_EQ(At(whole, 160, 0).r, whole.background.r);
    EXPECT_GT(whole.background.r, 200);
    EXPECT_GT(whole.background.g, 50);
    for (int y : {119, 280}) EXPECT_EQ(At(whole, 160, y).g, whole.background.g) << y;
    for (int y : {120, 279}) ExpectColour(At(whole, 160, y), 0, 255, 0);

    const LogoPicture filled = FitToLogo(wide, Fit::Fill);
    for (int x : {0, 160, 319})
        for (int y : {0, 399}) ExpectColour(At(filled, x, y), 0, 255, 0);
}

TEST(FitToLogo, TransparencyShowsTheBackground) {
    // An opaque blue border round a transparent middle: the middle is blue.
    const Picture framed = Paint(40, 30, [](std::uint32_t x, std::uint32_t y) {
        return x == 0 || y == 0 || x == 39 || y == 29 ? kBlue : 0x00FF0000u;
    });
    ExpectColour(At(FitToLogo(framed, Fit::Whole), 160, 200), 0, 0, 255);
    // Half-transparent red over a transparent border: red at half light over black.
    const Picture faint = Paint(40, 30, [](std::uint32_t x, std::uint32_t y) {
        return x == 0 || y == 0 || x == 39 || y == 29 ? 0u : 0x80FF0000u;
    });
    const LogoPicture logo = FitToLogo(faint, Fit::Whole);
    ExpectColour(logo.background, 0, 0, 0);
    EXPECT_NEAR(At(logo, 160, 200).r, 188, 1);
    EXPECT_NEAR(At(logo, 160, 200).g, 0, 0.6);
}

TEST(FitToLogo, AnEmptyPictureGivesBlack) {
    const LogoPicture logo = FitToLogo(Picture{}, Fit::Fill);
    ASSERT_EQ(logo.pixels.size(), 128000u);
    ExpectColour(logo.pixels[5000], 0, 0, 0);
}

TEST(Oriented, StandsAPictureUpForEachOrientation) {
    // 3 x 2 pixels numbered 0..5 by rows; each orientation as the top row it shows.
    const Picture picture = Paint(3, 2, [](std::uint32_t x, std::uint32_t y) { return y * 3 + x; });
    const struct {
        int orientation;
        std::uint32_t width;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {1, 3, {0, 1, 2, 3, 4, 5}}, {2, 3, {2, 1, 0, 5, 4, 3}}, {3, 3, {5, 4, 3, 2, 1, 0}},
        {4, 3, {3, 4, 5, 0, 1, 2}}, {5, 2, {0, 3, 1, 4, 2, 5}}, {6, 2, {3, 0, 4, 1, 5, 2}},
        {7, 2, {5, 2, 4, 1, 3, 0}}, {8, 2, {2, 5, 1, 4, 0, 3}}, {9, 3, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        const Picture out = Oriented(picture, c.orientation);
        EXPECT_EQ(out.width, c.width) << c.orientation;
        EXPECT_EQ(out.height, 6 / c.width) << c.orientation;
        EXPECT_EQ(out.pixels, c.pixels) << c.orientation;
    }
}

// A JPEG's first bytes with an Exif segment of one directory entry.
std::vector<std::uint8_t> JpegWithExif(bool little, std::uint16_t tag, std::uint16_t type, std::uint16_t value) {
    const auto u16 = [little](std::vector<std::uint8_t>& v, std::uint32_t x) {
        if (little) v.insert(v.end(), {std::uint8_t(x), std::uint8_t(x >> 8)});
        else v.insert(v.end(), {std::uint8_t(x >> 8), std::uint8_t(x)});
    };
    std::vector<std::uint8_t> tiff{little ? std::uint8_t('I') : std::uint8_t('M'), little ? std::uint8_t('I') : std::uint8_t('M')};
    u16(tiff, 42), u16(tiff, little ? 8 : 0), u16(tiff, little ? 0 : 8);   // the directory at 8
    u16(tiff, 1), u16(tiff, tag), u16(tiff, type);
    little ? (u16(tiff, 1), u16(tiff, 0)) : (u16(tiff, 0), u16(tiff, 1));
    u16(tiff, value), u16(tiff, 0), u16(tiff, 0), u16(tiff, 0);
    std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F'};   // a JFIF segment first
    const std::size_t length = 2 + 6 + tiff.size();
    jpeg.insert(jpeg.end(), {0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length), 'E', 'x', 'i', 'f', 0, 0});
    jpeg.insert(jpeg.end(), tiff.begin(), tiff.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0, 2});
    return jpeg;
}

TEST(ExifOrientation, ReadsTag274OfTheFirstDirectory) {
    EXPECT_EQ(ExifOrientation(JpegWithExif(true, 274, 3, 6)), 6);
    EXPECT_EQ(ExifOrientation(JpegWithExif(false, 274, 3, 8)), 8);
    const std::vector<std::uint8_t> jpeg = JpegWithExif(true, 274, 3, 3);
    const std::vector<std::uint8_t> tiff(jpeg.begin() + 18, jpeg.end() - 4);
    EXPECT_EQ(ExifOrientation(tiff), 3);
}

TEST(ExifOrientation, AnythingElseIsUpright) {
    std::vector<std::uint8_t> cut = JpegWithExif(true, 274, 3, 6);
    cut.resize(cut.size() - 10);    // the segment runs past the end
    const std::vector<std::vector<std::uint8_t>> files{
        JpegWithExif(true, 275, 3, 6),  // another tag
        JpegWithExif(true, 274, 4, 6),  // not a SHORT
        JpegWithExif(true, 274, 3, 9),  // no orientation
        JpegWithExif(true, 274, 3, 0),
        cut,
        {0xFF, 0xD8, 0xFF, 0xDA, 0, 2},
        {0x89, 'P', 'N', 'G'},
        {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0xFF},   // a directory past the end
        {},
    };
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ExifOrientation(files[i]), 1) << i;
}

TEST(DecodeScale, HalvesUntilTheFullColourFitsAndRefusesWhatTheCodecCannotHold) {
    const struct {
        std::uint32_t width, height, bits, scale;
    } cases[] = {
        {4000, 3000, 24, 1},
        {8192, 8192, 32, 1},       // exactly 256 MB
        {8193, 8192, 1, 2},
        {8300, 8300, 24, 2},
        {40000, 40000, 1, 8},
        {8193, 8192, 32, 0},       // the codec's own form is over the bound
        {6000, 6000, 64, 0},
        {0, 100, 24, 0},
        {65535, 65535, 8, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeScale(c.width, c.height, c.bits), c.scale) << c.width << "x" << c.height;
}

} // namespace
