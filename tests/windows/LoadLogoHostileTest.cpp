// The loader given files that are no proper logo: each is refused, leaving
// the frames it had, played as a logo, or ends in the error of a picture
// that cannot be loaded, and none leaves its frame file;
// those that play show all their colours on the screen, rotating.
#include "app/Options.h"
#include "core/Module1.h"
#include "base/Error.h"
#include "playback/LogoFormat.h"
#include "playback/Splash.h"
#include "tests/support/HostileLogos.h"
#include "tests/support/Logos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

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

    const fs::path framePath = dir / L"~logo.tmp";
    zentrova::LogoFrames frames(framePath.wstring());
    auto load = [&] { return frames.LoadLogo(current.wstring(), zentrova::LogoModuleRecords(), 0); };

    for (const HostileLogo& logo : HostileLogos()) {
        SCOPED_TRACE(logo.what);
        // An earlier logo of one frame, which a refusal has to leave alone.
        current = earlierPath;
        ASSERT_EQ(load(), 0);
        auto firstPixel = [&] { return static_cast<const std::uint8_t*>(frames.Frame(0).Bits())[0]; };
        ASSERT_EQ(firstPixel(), 9);

        current = logoPath;
        PlacedLogo placed(logoPath, logo);
        ASSERT_TRUE(placed.Ready());
        if (logo.error != 0) {
            try {
                load();
                ADD_FAILURE() << "no error raised";
            } catch (const base::Error& error) {
                EXPECT_EQ(error.Number(), logo.error);
            }
            EXPECT_FALSE(fs::exists(framePath));
            continue;
        }
        const std::optional<std::int16_t> lastFrame = load();
        if (!logo.lastFrame) {
            EXPECT_EQ(lastFrame, std::nullopt);
            EXPECT_EQ(firstPixel(), 9) << "the earlier frame must stay";
        } else {
            ASSERT_EQ(lastFrame, *logo.lastFrame);
            for (const int k : {0, std::min(1, int(*lastFrame)), int(*lastFrame)})
                ExpectFrame(frames.Frame(static_cast<std::size_t>(k)), logo.bytes, k);
        }
        EXPECT_FALSE(fs::exists(framePath));
        if (logo.shape == HostileLogo::Shape::Folder) {
            EXPECT_TRUE(fs::is_directory(logoPath));
        }
    }
}

// The playable ones played in the window and read back from the screen: every
// block shows the colour its entry has at some step of the rotation, and the
// steps follow one another as the frames are drawn.
TEST(LoadLogoHostile, PlayableOnesShowEveryColourRotatingOnTheScreen) {
    TempDir dir;
    const fs::path logoPath = dir / L"logo.sys";
    for (const HostileLogo& logo : HostileLogos()) {
        if (!logo.lastFrame) continue;
        SCOPED_TRACE(logo.what);
        PlacedLogo placed(logoPath, logo);
        ASSERT_TRUE(placed.Ready());
        std::int32_t c = 0;
        std::memcpy(&c, logo.bytes.data() + 50, 4);
        const int cycle = c > 255 ? 1 : 256 - c;

        zentrova::LogoFrames frames((dir / L"~logo.tmp").wstring());
        zentrova::SplashForm splash(zentrova::LogoSource([&](std::int16_t) { return logoPath.wstring(); }, {}), frames);
        zentrova::gPlayType = zentrova::ptStarting;
        // A still picture long enough on the screen to be read more often
        // than it is caught coming up.
        zentrova::gTimes = {std::int16_t(c > 255 ? 600 : 80), 1500, 1200};
        std::vector<int> seen;
        int recognised = 0, unrecognised = 0;
        std::thread watcher([&] {
            HWND window = nullptr;
            if (!WaitUntil([&] { return (window = splash.Handle()) != nullptr && IsWindowVisible(window); }, 10s, 1ms))
                return;
            while (IsWindow(window) && splash.Playing()) {
                // Two captures that agree: the frame has reached the screen whole.
                const int first = RecognizeBlockFrame(window, c);
                if (first != RecognizeBlockFrame(window, c)) continue;
                if (first < 0) {
                    ++unrecognised;
                    continue;
                }
                ++recognised;
                if (seen.empty() || seen.back() != first) seen.push_back(first);
            }
        });
        splash.Load();
        watcher.join();

        // A capture amid the drawing of a frame may match none on a busy
        // machine; a colour drawn wrong matches none in any capture.
        EXPECT_LE(unrecognised, 2 + recognised / 4) << "pixels on the screen that match no step of the rotation";
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), 0);
        // Frame k shows step k mod cycle; within 20 frames the steps only grow
        // (or stay, for a cycle of one step).
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "steps out of order";
        EXPECT_GE(seen.size(), std::min<std::size_t>(5, cycle)) << "the rotation is hardly seen";
        EXPECT_LT(seen.back(), std::min(20, cycle));
    }
}

} // namespace
