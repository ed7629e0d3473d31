/*
 * Checks which source pixel each pixel of a stretched picture shows, and that drawing touches only
 * the rows asked for. The mapping functions are first compared with recorded picks. They then
 * serve as the measure for what the scaler draws from a small generated picture into a marked
 * buffer. A scaler has to be fitted to a target and a source size before it draws, and it draws
 * nothing when the picture or the image does not suit that fit.
 */
#include "base/Scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using base::Image32;
using base::IndexedPixels;
using base::RowRange;
using base::Scaler;

// What Wine 8's StretchDIBits with COLORONCOLOR picked, read back from a
// 32-bit DIB section, for a 320 x 400 bottom-up picture: sizes larger and
// smaller than the picture, exact halves (whose ties the two directions
// break differently) and sizes that are no multiple of anything.
TEST(Scaler, PicksTheSourcePixelsTheSystemsStretchPicks) {
    // At half size a column shows the second of its pair: column 0 of 160 shows 1 and column 159
    // shows 319. A row shows the first of its pair: row 199 of 200 shows 398, not 399. The rows
    // cannot simply reuse the rule for the columns.
    const struct {
        int length, index, source;
    } columns[] = {
        {7, 0, 45},     {7, 1, 90},      {7, 6, 319},       {100, 0, 2},      {100, 1, 5},
        {100, 99, 319}, {160, 0, 1},     {160, 159, 319},   {320, 319, 319},  {1021, 1, 0},
        {1021, 511, 160}, {1021, 1020, 319}, {2559, 7, 0},  {2559, 1279, 159}, {2559, 2558, 319},
    }, rows[] = {
        {3, 1, 133},    {3, 2, 267},     {100, 1, 4},       {100, 99, 396},   {200, 199, 398},
        {32, 1, 13},    {400, 399, 399}, {767, 1, 0},       {767, 383, 199},  {767, 766, 399},
        {1439, 5, 1},   {1439, 719, 199}, {1439, 1438, 399},
    };
    for (const auto& pick : columns)
        EXPECT_EQ(base::SourceColumn(pick.index, pick.length, 320), pick.source) << pick.index << " of " << pick.length;
    for (const auto& pick : rows)
        EXPECT_EQ(base::SourceRow(pick.index, pick.length, 400), pick.source) << pick.index << " of " << pick.length;
}

// A bottom-up 8-bit picture whose pixel (x, y from the top) is x + 3y mod 256,
// rows padded to 4 bytes, and a palette that tells every index apart.
struct Picture {
    int width, height;
    std::vector<std::uint8_t> bytes;
    base::Palette32 palette;
    Picture(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>((w + 3) / 4 * 4 * h)) {
        // Rounds the row up to a multiple of 4 bytes: a width of 21 gives 24.
        const int stride = (w + 3) / 4 * 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bytes[static_cast<std::size_t>((h - 1 - y) * stride + x)] = static_cast<std::uint8_t>((x + 3 * y) & 255);
        // Multiplying repeats the index in all three colour bytes, and the exclusive or with a
        // constant keeps the 256 results distinct, so a wrong index shows as a wrong colour.
        for (std::uint32_t i = 0; i < 256; ++i) palette[i] = 0x010101u * i ^ 0x00A05000u;
    }
    // Points at the top row, which is stored last, and steps back through memory with a negative
    // stride. The result refers to this object's bytes and must not outlive it.
    IndexedPixels Pixels() const {
        const int stride = (width + 3) / 4 * 4;
        return {bytes.data() + static_cast<std::ptrdiff_t>(stride) * (height - 1), -stride, width, height};
    }
    // Works the colour out from the formula, not from the stored bytes, so a mistake in stride or
    // row direction cannot cancel itself out.
    std::uint32_t At(int x, int y) const { return palette[static_cast<std::size_t>((x + 3 * y) & 255)]; }
};

// The palette's colours have a top byte of 0, so no drawn pixel can be mistaken for this mark.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

TEST(Scaler, DrawsOnlyTheRowsThatShowTheGivenSourceRows) {
    const Picture picture(21, 30);  // a width that needs padding
    const struct {
        int width, height;
    } sizes[] = {{21, 30}, {64, 97}, {13, 11}, {5, 200}, {200, 4}};
    // Ranges exclude their bottom row. {9, 10} and {10, 13} touch, so the rows that show them must
    // come back as one run.
    const std::vector<RowRange> sourceRows = {{0, 2}, {9, 10}, {10, 13}, {29, 30}};
    for (const auto size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        // The stretch one pixel in from the image's corner, in an image a
        // pixel larger on every side.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>((size.width + 2) * (size.height + 2)), kUntouched);
        const Image32 image{pixels.data(), size.width + 2, size.width + 2, size.height + 2};
        Scaler scaler;
        scaler.Fit(size.width, size.height, picture.width, picture.height);
        const std::vector<RowRange> drawn = scaler.Draw(picture.Pixels(), picture.palette, image, 1, 1, sourceRows);

        std::vector<RowRange> expected;
        // Builds the expected runs row by row. The stretch starts at image row 1, so stretch row y
        // is image row y + 1, and a row that directly follows the last run lengthens it.
        for (int y = 0; y < size.height; ++y) {
            const int source = base::SourceRow(y, size.height, picture.height);
            const bool changing = source < 2 || (source >= 9 && source < 13) || source == 29;
            if (!changing) continue;
            if (!expected.empty() && expected.back().bottom == y + 1) ++expected.back().bottom;
            else expected.push_back({y + 1, y + 2});
        }
        EXPECT_EQ(drawn, expected);
        for (int y = 0; y < size.height + 2; ++y) {
            const bool inRuns = std::any_of(drawn.begin(), drawn.end(), [y](RowRange r) { return y >= r.top && y < r.bottom; });
            for (int x = 0; x < size.width + 2; ++x) {
                const std::uint32_t got = pixels[static_cast<std::size_t>(y * (size.width + 2) + x)];
                const bool inside = inRuns && x >= 1 && x <= size.width;
                const std::uint32_t want =
                    inside ? picture.At(base::SourceColumn(x - 1, size.width, picture.width),
                                        base::SourceRow(y - 1, size.height, picture.height))
                           : kUntouched;
                // Stops at the first wrong pixel, since one misplaced row would otherwise report
                // every pixel in it.
                ASSERT_EQ(got, want) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Made larger, a picture loses no column and no row, and keeps their order.
TEST(Scaler, ALargerStretchShowsEveryColumnAndRowInOrder) {
    // No length is below 400, so neither the 320 columns nor the 400 rows are ever made smaller.
    for (const int length : {400, 401, 480, 768, 1021, 1080, 1366, 1439, 1920, 2160, 2559, 3840}) {
        SCOPED_TRACE(length);
        // Starting one before the first index lets the same test cover the first pixel. Steps of 0
        // or 1 that end at 319 and 399 cannot have skipped anything.
        int lastColumn = -1, lastRow = -1;
        for (int i = 0; i < length; ++i) {
            const int column = base::SourceColumn(i, length, 320), row = base::SourceRow(i, length, 400);
            ASSERT_TRUE(column == lastColumn || column == lastColumn + 1) << "column at " << i;
            ASSERT_TRUE(row == lastRow || row == lastRow + 1) << "row at " << i;
            lastColumn = column;
            lastRow = row;
        }
        EXPECT_EQ(lastColumn, 319);
        EXPECT_EQ(lastRow, 399);
    }
}

TEST(Scaler, DrawsNothingOutsideTheImageOrForAnotherPicture) {
    const Picture picture(8, 8);
    std::vector<std::uint32_t> pixels(16 * 16, kUntouched);
    const Image32 image{pixels.data(), 16, 16, 16};
    Scaler scaler;
    scaler.Fit(16, 16, 8, 8);
    const std::vector<RowRange> all = {{0, 8}};
    // Placed at x = 1, the 16 pixel wide stretch would end at 17 in an image 16 wide.
    EXPECT_TRUE(scaler.Draw(picture.Pixels(), picture.palette, image, 1, 0, all).empty());
    EXPECT_TRUE(scaler.Draw(picture.Pixels(), picture.palette, image, 0, 1, all).empty());
    // The scaler was fitted to a picture 8 wide, so one 9 wide is refused. The temporary picture
    // lives until the call has returned.
    EXPECT_TRUE(scaler.Draw(Picture(9, 8).Pixels(), picture.palette, image, 0, 0, all).empty());
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == kUntouched; }));
    // The refused calls leave the fit usable, and the same scaler now fills all 16 rows.
    EXPECT_EQ(scaler.Draw(picture.Pixels(), picture.palette, image, 0, 0, all), (std::vector<RowRange>{{0, 16}}));
}

} // namespace
