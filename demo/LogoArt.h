// Logos the project draws itself: fixtures for the tests and the demo logos
// that a fresh installation can play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrova::demo {

// What the header of a test logo says, and how its file is cut or padded,
// so that a test can make a file the player has to refuse.
struct TestLogoHeader {
    std::int32_t width = 320, height = 400;
    std::uint16_t bitCount = 8;
    std::int32_t firstRotated = 0;          // written as biClrImportant
    std::uint32_t sizeImage = 128000;
    std::uint32_t offBits = 1078;
    std::uint32_t clrUsed = 256;
    std::size_t truncateTo = SIZE_MAX;      // the file is cut to this many bytes
    std::size_t extraBytes = 0;             // bytes of 0xEE after the pixels
};

// Palette entry i of a test logo.
inline constexpr std::uint8_t TestBlue(int i) { return static_cast<std::uint8_t>(i); }
inline constexpr std::uint8_t TestGreen(int i) { return static_cast<std::uint8_t>(255 - i); }
inline constexpr std::uint8_t TestRed(int i) { return static_cast<std::uint8_t>((i * 7) & 255); }
// The pixel at byte k of a test logo's pixel data: diagonal stripes through
// every index.
inline constexpr std::uint8_t TestPixel(std::size_t k) {
    return static_cast<std::uint8_t>((k / 320 + k % 320) & 255);
}

// A logo file's bytes: 129,078 of them, plus extraBytes, cut to truncateTo.
std::vector<std::uint8_t> MakeTestLogo(const TestLogoHeader& header);

enum class DemoKind { Starting, Waiting, Shutdown };

// The palette entry from which the demo logo of that kind rotates.
std::int32_t DemoFirstRotated(DemoKind kind);

// The demo designs: valid logos of 320x400, 8 bits a pixel, 256 colours.
std::vector<std::uint8_t> MakeDemoLogo(DemoKind kind);

} // namespace zentrova::demo
