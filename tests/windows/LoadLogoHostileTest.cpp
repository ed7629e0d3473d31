// The loader given files that are no proper logo: each is refused, leaving
// the frames it had, or played as a logo, and none leaves its frame file.
#include "app/Module1.h"
#include "playback/LogoFormat.h"
#include "playback/Splash.h"
#include "tests/support/HostileLogos.h"
#include "tests/support/Logos.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace testing_support;
using zentrova::gLastFrame;
using zentrova::kFalse;
using zentrova::kTrue;

// The frame as the picture holds it: its palette and its pixel rows.
struct FrameContent {
    std::vector<RGBQUAD> colours;
    const std::uint8_t* pixels = nullptr;
};

FrameContent ContentOf(const forms::Picture& frame) {
    FrameContent content;
    const auto palette = frame.Palette();
    content.colours.assign(palette.begin(), palette.end());
    content.pixels = static_cast<const std::uint8_t*>(frame.Bits());
    return content;
}

// Frame k of a logo shows the file's own pixels, from byte 1078 whatever its
// header says, and its palette rotated k steps from entry c.
void ExpectFrame(const forms::Picture& frame, const std::vector<std::uint8_t>& file, int k) {
    SCOPED_TRACE(testing::Message() << "frame " << k);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame.Width(), 320);
    ASSERT_EQ(frame.Height(), 400);
    const FrameContent content = ContentOf(frame);
    ASSERT_NE(content.pixels, nullptr);
    EXPECT_EQ(std::memcmp(content.pixels, file.data() + zentrova::kPixelOffset, zentrova::kPixelBytes), 0);
    ASSERT_EQ(content.colours.size(), 256u);
    std::int32_t c = 0;
    std::memcpy(&c, file.data() + 50, 4);
    for (int i = 0; i < 256; ++i) {
        const int shown = i < c ? i : c + (i - c + k) % (256 - c);
        const std::uint8_t* entry = file.data() + 54 + 4 * shown;
        const RGBQUAD& colour = content.colours[static_cast<std::size_t>(i)];
        ASSERT_TRUE(colour.rgbBlue == entry[0] && colour.rgbGreen == entry[1] && colour.rgbRed == entry[2])
            << "entry " << i;
    }
}

TEST(LoadLogoHostile, EachFileIsRefusedOrPlayedAsSettled) {
    TempDir dir;
    const fs::path logoPath = dir / L"logo.sys";
    const fs::path earlierPath = dir / L"earlier.sys";
    WriteFile(earlierPath, SolidLogo(9));
    fs::path current;

    zentrova::SplashForm splash(zentrova::SystemLogos({}));
    zentrova::gPlayType = 0;
    splash.Load();    // nothing selected: the window is there, nothing plays

    for (const HostileLogo& logo : HostileLogos()) {
        SCOPED_TRACE(logo.what);
        // An earlier logo of one frame, which a refusal has to leave alone.
        current = earlierPath;
        ASSERT_EQ(splash.LoadLogo(current.wstring()), kTrue);
        ASSERT_EQ(gLastFrame, 0);
        auto firstPixel = [&] { return static_cast<const std::uint8_t*>(splash.Frame(0).Bits())[0]; };
        ASSERT_EQ(firstPixel(), 9);

        current = logoPath;
        PlacedLogo placed(logoPath, logo);
        ASSERT_TRUE(placed.Ready());
        const zentrova::Truth result = splash.LoadLogo(current.wstring());
        if (!logo.lastFrame) {
            EXPECT_EQ(result, kFalse);
            EXPECT_EQ(gLastFrame, 0);
            EXPECT_EQ(firstPixel(), 9) << "the earlier frame must stay";
        } else {
            ASSERT_EQ(result, kTrue);
            ASSERT_EQ(gLastFrame, *logo.lastFrame);
            for (const int k : {0, 1, int(gLastFrame)})
                ExpectFrame(splash.Frame(static_cast<std::size_t>(k)), logo.bytes, k);
        }
        EXPECT_FALSE(fs::exists(splash.FrameFilePath()));
        if (logo.shape == HostileLogo::Shape::Folder) {
            EXPECT_TRUE(fs::is_directory(logoPath));
        }
    }
}

} // namespace
