// The test logo: a valid logo whose every palette entry and pixel can be told
// from the others, and whose header fields and length a test can set, so
// that it makes the files the player has to refuse as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

// What the header of a test logo says, and how its file is cut or padded.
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

// A logo file's bytes: 129,078 of them, plus extraBytes, cut to truncateTo;
// the file size says 129,078 plus extraBytes.
std::vector<std::uint8_t> MakeTestLogo(const TestLogoHeader& header);

} // namespace testing_support
