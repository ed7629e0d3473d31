/*
 * Checks which rows of a picture ChangingRows reports for a given c, using a table of small
 * pictures. Each is plain but for a few marked pixels; a row counts when it holds an index from c
 * up to 255, and neighbouring rows are joined into one range.
 */
#include "playback/ChangingRows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using base::RowRange;
using zentrova::ChangingRows;
using zentrova::Pixels;

struct Mark {
    int row;     // from the picture's top
    int column;
    std::uint8_t index;
};

// A picture of index 10 but for the marked pixels.
std::unique_ptr<Pixels> PictureWith(std::initializer_list<Mark> marks) {
    auto pixels = std::make_unique<Pixels>();
    // 10 lies below c in most cases, so there the marks alone decide; with c at 10 or 0 the
    // background itself rotates. A mark at row 0, column 5 is stored at 399 * 320 + 5 = 127685.
    pixels->fill(10);
    // Stored as the file stores them: the bottom row first.
    for (const Mark& m : marks) (*pixels)[static_cast<std::size_t>((399 - m.row) * 320 + m.column)] = m.index;
    return pixels;
}

TEST(ChangingRows, AreTheRunsOfRowsHoldingARotatedIndex) {
    const struct {
        const char* what;
        std::unique_ptr<Pixels> pixels;
        std::int32_t c;
        std::vector<RowRange> rows;
    } cases[] = {
        {"nothing rotated in the picture", PictureWith({}), 11, {}},
        {"the top row", PictureWith({{0, 5, 200}}), 100, {{0, 1}}},
        {"the bottom row, its last pixel", PictureWith({{399, 319, 200}}), 100, {{399, 400}}},
        {"a band in the middle", PictureWith({{180, 0, 250}, {181, 160, 240}, {182, 319, 255}}), 240, {{180, 183}}},
        {"separate bands, top first",
         PictureWith({{3, 1, 90}, {4, 1, 90}, {100, 7, 95}, {300, 300, 99}, {302, 0, 91}}),
         90,
         {{3, 5}, {100, 101}, {300, 301}, {302, 303}}},
        {"index c itself rotates, c - 1 does not", PictureWith({{50, 0, 128}, {60, 0, 127}}), 128, {{50, 51}}},
        {"everything rotates from 0", PictureWith({}), 0, {{0, 400}}},
        {"one pixel that stays does not keep its row still", PictureWith({{7, 7, 3}}), 10, {{0, 400}}},
        {"c past the palette rotates nothing", PictureWith({{7, 7, 255}}), 256, {}},
        {"a negative c rotates nothing", PictureWith({{7, 7, 255}}), -1, {}},
    };
    // The bottom of a range is exclusive: {180, 183} covers rows 180 to 182.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RowRange> rows = ChangingRows(*c.pixels, c.c);
        // Ends the test on a mismatch, as the loop below indexes both lists by the same i.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].top, c.rows[i].top) << i;
            EXPECT_EQ(rows[i].bottom, c.rows[i].bottom) << i;
        }
    }
}

} // namespace
