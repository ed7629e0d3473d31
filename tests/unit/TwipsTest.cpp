#include "base/Twips.h"

#include <gtest/gtest.h>

namespace {

using base::PixelsToTwips;
using base::TwipsToPixels;

// Design sizes of the program's windows and controls at the DPIs users meet.
// At 168 and 192 DPI a pixel is 8.57 and 7.5 twips: a whole-number ratio
// (9 and 8) would make the usage window 827 and 930 pixels wide.
TEST(Twips, ToPixelsByTheExactRatioRoundedOnce) {
    const struct {
        int dpi, twips, pixels;
    } cases[] = {
        {96, 7440, 496},   {96, 255, 17},   {96, 10, 1},     {96, 7, 0},     {96, 8, 1},
        {120, 7440, 620},  {120, 255, 21},  {120, 10, 1},    {144, 7440, 744}, {144, 15, 2},
        {168, 7440, 868},  {168, 255, 30},  {168, 4095, 478}, {168, 10, 1},
        {192, 7440, 992},  {192, 3195, 426}, {192, 255, 34}, {192, 375, 50},  {192, 4095, 546},
        {288, 7440, 1488}, {288, 10, 2},    {288, 615, 123},
        {96, -8, -1},      {144, -15, -2},  {192, -10, -1},  {96, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.twips << " twips at " << c.dpi << " DPI");
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels);
    }
}

TEST(Twips, FromPixelsAndBackLandsOnTheSamePixel) {
    const struct {
        int dpi, pixels, twips;
    } cases[] = {
        {96, 1024, 15360}, {168, 1024, 8777}, {192, 1023, 7673}, {120, -3, -36}, {288, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " pixels at " << c.dpi << " DPI");
        EXPECT_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips);
    }
    for (int dpi : {96, 120, 144, 168, 192, 288}) {
        for (int pixels = -50; pixels <= 3000; ++pixels) {
            ASSERT_EQ(TwipsToPixels(PixelsToTwips(pixels, dpi), dpi), pixels) << pixels << " pixels at " << dpi;
        }
    }
}

} // namespace
