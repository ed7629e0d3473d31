#include "demo/IconArt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using zentrova::demo::kIconSize;
using zentrova::demo::MakeProgramIcon;

std::uint32_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes.at(at) | static_cast<std::uint32_t>(bytes.at(at + 1)) << 8;
}
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

constexpr std::size_t kImage = 22, kPalette = kImage + 40, kColours = kPalette + 1024, kMask = kColours + 1024;

TEST(ProgramIcon, IsOneImageOf32By32With256Colours) {
    const std::vector<std::uint8_t> icon = MakeProgramIcon();
    ASSERT_EQ(icon.size(), kMask + 128);
    EXPECT_EQ(U16(icon, 0), 0u);
    EXPECT_EQ(U16(icon, 2), 1u) << "an icon";
    EXPECT_EQ(U16(icon, 4), 1u) << "one image";
    EXPECT_EQ(icon[6], 32);
    EXPECT_EQ(icon[7], 32);
    EXPECT_EQ(icon[8], 0) << "256 colours";
    EXPECT_EQ(U16(icon, 10), 1u);
    EXPECT_EQ(U16(icon, 12), 8u);
    EXPECT_EQ(U32(icon, 14), icon.size() - kImage);
    EXPECT_EQ(U32(icon, 18), kImage);
    EXPECT_EQ(U32(icon, kImage), 40u);
    EXPECT_EQ(U32(icon, kImage + 4), 32u);
    EXPECT_EQ(U32(icon, kImage + 8), 64u) << "colours and mask";
    EXPECT_EQ(U16(icon, kImage + 14), 8u);
    EXPECT_EQ(U32(icon, kImage + 16), 0u) << "uncompressed";
}

TEST(ProgramIcon, AmberZInATealRingWithTransparentCorners) {
    const std::vector<std::uint8_t> icon = MakeProgramIcon();
    ASSERT_EQ(icon.size(), kMask + 128);
    // Rows are kept bottom first; x and y count from the top left.
    const auto masked = [&](int x, int y) {
        return (icon[kMask + static_cast<std::size_t>((kIconSize - 1 - y) * 4 + x / 8)] >> (7 - x % 8)) & 1;
    };
    const auto colour = [&](int x, int y) {
        const std::size_t entry = icon[kColours + static_cast<std::size_t>((kIconSize - 1 - y) * kIconSize + x)];
        const std::uint8_t* quad = &icon[kPalette + 4 * entry];
        return std::array<int, 3>{quad[2], quad[1], quad[0]};
    };
    enum Kind { Transparent, Teal, Amber, Disc };
    struct Case {
        int x, y;
        Kind kind;
    };
    for (const Case& test : {Case{0, 0, Transparent}, Case{31, 0, Transparent}, Case{0, 31, Transparent},
                             Case{31, 31, Transparent}, Case{16, 1, Teal}, Case{1, 16, Teal}, Case{30, 16, Teal},
                             Case{16, 30, Teal}, Case{16, 16, Amber}, Case{10, 10, Amber}, Case{22, 22, Amber},
                             Case{5, 16, Disc}, Case{26, 16, Disc}}) {
        SCOPED_TRACE(testing::Message() << test.x << ", " << test.y);
        const auto [red, green, blue] = colour(test.x, test.y);
        EXPECT_EQ(masked(test.x, test.y), test.kind == Transparent ? 1 : 0);
        switch (test.kind) {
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
}

} // namespace
