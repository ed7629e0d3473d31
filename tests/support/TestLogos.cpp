/*
 * Makes the bytes of a test logo from a header description. The palette and pixels are complete
 * whatever the header says; its fields are written over a well-formed logo afterwards, so they can
 * contradict the data. Padding and cutting come last, on the finished bytes.
 */
#include "tests/support/TestLogos.h"

#include "maker/MakeLogo.h"

namespace testing_support {

std::vector<std::uint8_t> MakeTestLogo(const TestLogoHeader& header) {
    using namespace zentrova;
    Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = {TestBlue(i), TestGreen(i), TestRed(i), 0};
    // Drawn top row first, so that in the file byte k of the pixel data is
    // TestPixel(k).
    constexpr std::size_t kWidth = 320, kRows = 400;
    std::vector<std::uint8_t> pixels(kPixelBytes);
    // Flips the rows: byte 0 of the file's pixel data goes to the start of drawn row 399, byte 320
    // to the start of row 398.
    for (std::size_t k = 0; k < kPixelBytes; ++k)
        pixels[(kRows - 1 - k / kWidth) * kWidth + k % kWidth] = TestPixel(k);

    const auto logo = maker::PlainLogo(palette, pixels, header.firstRotated);
    // Counts the padding but not a cut, so a shortened file still claims its full length.
    logo->fileHeader.bfSize = static_cast<std::uint32_t>(kLogoBytes + header.extraBytes);
    logo->fileHeader.bfOffBits = header.offBits;
    logo->infoHeader.biWidth = header.width;
    logo->infoHeader.biHeight = header.height;
    logo->infoHeader.biBitCount = header.bitCount;
    logo->infoHeader.biSizeImage = header.sizeImage;
    logo->infoHeader.biClrUsed = header.clrUsed;
    std::vector<std::uint8_t> bytes = maker::LogoFileBytes(*logo);
    bytes.insert(bytes.end(), header.extraBytes, 0xEE);
    if (bytes.size() > header.truncateTo) bytes.resize(header.truncateTo);
    return bytes;
}

} // namespace testing_support
