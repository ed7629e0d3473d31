#include "base/PictureLayout.h"
#include "playback/LogoFormat.h"
#include "tests/support/TestLogos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// The sizes at the widths of i686, where std::size_t has 32 bits, whatever
// the width of this build's std::size_t.
TEST(PictureLayout, ImageBytesThatDoNotFitAreNoSize) {
    const struct {
        std::uint32_t width, rows, bits;
        std::optional<std::uint32_t> bytes;
    } cases[] = {
        {320, 400, 8, 128000},
        {1, 1, 1, 4},                          // a row is padded to 4 bytes
        {33, 2, 1, 16},
        {32768, 32767, 32, 4294836224u},       // the largest that fits
        {32768, 32768, 32, std::nullopt},      // 2^32: 0 in 32 bits
        {32768, 32768, 24, 3221225472u},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 32, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.rows << " x " << c.bits);
        EXPECT_EQ(base::ImageBytes<std::uint32_t>(c.width, c.rows, c.bits), c.bytes);
    }
}

// A frame file whose header was changed to name far more rows than it holds
// is no picture, in this build as on i686.
TEST(PictureLayout, AHeaderNamingMoreRowsThanTheFileHoldsIsNoPicture) {
    const struct {
        const char* what;
        testing_support::TestLogoHeader header;
        bool picture;
    } cases[] = {
        {"as made", {}, true},
        {"32768 x 32768, 32 bits", {.width = 32768, .height = 32768, .bitCount = 32}, false},
        {"32768 x -32768, 32 bits", {.width = 32768, .height = -32768, .bitCount = 32}, false},
        {"320 x 401, 8 bits", {.height = 401}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(base::LayOutPicture(testing_support::MakeTestLogo(c.header), zentrova::kFrameLayout).has_value(),
                  c.picture);
    }
}

} // namespace
