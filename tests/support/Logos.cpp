/*
 * Makes logos whose frames can be told apart on the screen, and reads back from a window which
 * rotation step it shows. The pictures are grids of one-colour blocks painted over a test logo.
 * Because the blue of a test palette entry equals its number, one sampled block gives the step,
 * and the remaining blocks then confirm it against the colours computed for that step. Painting
 * and recognition share the same block layout, so a change to it affects both.
 */
#include "tests/support/Logos.h"

#include "playback/LogoFormat.h"
#include "tests/support/BmpForms.h"
#include "tests/support/TestLogos.h"

namespace testing_support {

namespace {

constexpr int kBlock = 16;
constexpr int kAcross = 320 / kBlock;
constexpr int kDown = 400 / kBlock;

// The 500 blocks cover all 256 indexes, and the count starts again at block 256: column 16 of row
// 12 is 12 * 20 + 16 = 256, so index 0.
int BlockIndex(int column, int row) { return (row * kAcross + column) % 256; }

} // namespace

std::vector<std::uint8_t> BlockLogo(std::int32_t firstRotated) {
    TestLogoHeader header;
    header.firstRotated = firstRotated;
    auto bytes = MakeTestLogo(header);
    PaintBlocks(bytes);
    return bytes;
}

// The logo must hold all 129078 bytes, since the writes are not checked against its size.
void PaintBlocks(std::vector<std::uint8_t>& logo) {
    for (int fileRow = 0; fileRow < 400; ++fileRow) {
        const int topRow = 399 - fileRow;  // rows are stored bottom-up
        for (int x = 0; x < 320; ++x)
            logo[zentrova::kPixelOffset + fileRow * 320 + x] =
                static_cast<std::uint8_t>(BlockIndex(x / kBlock, topRow / kBlock));
    }
}

std::vector<std::uint8_t> MarkedBlockLogo(std::int32_t firstRotated) {
    auto bytes = BlockLogo(firstRotated);
    for (int fileRow = 0; fileRow < 400; ++fileRow) {
        const int topRow = 399 - fileRow;
        std::uint8_t* row = bytes.data() + zentrova::kPixelOffset + fileRow * 320;
        // Tested first, because row 0 would otherwise fall into the next branch. These rows come
        // last in the file, so an encoder can end the bitmap early. The changed rows are the first
        // three of a block, clear of its centre in row 8.
        if (topRow < 2) {
            std::fill_n(row, 320, 0);
        } else if (topRow % kBlock == 0) {
            // Neighbours differ by 7 modulo 256, so no two equal pixels stand side by side and
            // there is no run to encode.
            for (int x = 0; x < 320; ++x) row[x] = static_cast<std::uint8_t>(x * 7 + topRow);
        } else if (topRow % kBlock == 1) {
            std::fill_n(row, 320, 0);
        } else if (topRow % kBlock == 2) {
            // The last 48 pixels let an encoder end the line early; the 20 in the middle give it a
            // stretch to skip within a row.
            std::fill_n(row + 272, 48, 0);
            std::fill_n(row + 100, 20, 0);
        }
    }
    return bytes;
}

std::vector<std::uint8_t> SolidLogo(std::uint8_t index, std::int32_t firstRotated) {
    TestLogoHeader header;
    header.firstRotated = firstRotated;
    auto bytes = MakeTestLogo(header);
    std::fill(bytes.begin() + zentrova::kPixelOffset, bytes.begin() + zentrova::kLogoBytes, index);
    return bytes;
}

std::uint32_t TestColour(int index) {
    return Rgb(TestRed(index), TestGreen(index), TestBlue(index));
}

// Entries below c stay put and the rest move round within c to 255. With c 100, index 250 at step
// 19 shows entry 100 + (150 + 19) % 156 = 113.
std::uint32_t ExpectedColour(int index, std::int32_t c, int step, int colours) {
    const int source = index < c || c == 0 || c > 255 ? index : c + (index - c + step) % (256 - c);
    return source < colours ? TestColour(source) : 0;
}

int RecognizeBlockFrame(HWND window, std::int32_t c, int colours) {
    if (c > 255) c = 0;    // past the last entry: nothing rotates
    const RECT client = ClientRectOnScreen(window);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const auto pixels = CaptureScreen(client);
    // A window that went meanwhile leaves nothing to read.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return -1;
    // Scales a block's centre to the client area: in one 640 pixels wide, column 3 is read at x =
    // 56 * 640 / 320 = 112.
    auto at = [&](int column, int row) {
        const int x = (column * kBlock + kBlock / 2) * width / 320;
        const int y = (row * kBlock + kBlock / 2) * height / 400;
        return pixels[static_cast<std::size_t>(y) * width + x];
    };
    // The block of index c shows the step directly: blue is the entry number.
    const int cycle = c == 0 ? 1 : 256 - c;
    const int column = c % kAcross;
    const int row = c / kAcross;
    const int shown = static_cast<int>(at(column, row) & 0xFF);
    // The second modulo keeps the step from going negative: with c 100, entry 113 gives step 13,
    // and entry 30 gives -70 + 156 = 86.
    const int step = ((shown - c) % cycle + cycle) % cycle;
    for (int r = 0; r < kDown; ++r)
        for (int col = 0; col < kAcross; ++col)
            if (at(col, r) != ExpectedColour(BlockIndex(col, r), c, step, colours)) return -1;
    return step;
}

std::vector<std::uint8_t> PictureBmp(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int top = 0; top < height; ++top) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, lower = top >= height / 2;
            // Runs from 0 at the left edge to 255 at the right, so width must be at least 2.
            const auto shade = static_cast<std::uint8_t>(255 * x / (width - 1));
            pixels.push_back(lower ? shade : 40);                                     // blue
            pixels.push_back(right ? 200 : static_cast<std::uint8_t>(255 - shade));   // green
            pixels.push_back(lower == right ? 230 : 30);                              // red
        }
    }
    return BmpFile(width, height, 24, {}, pixels);
}

} // namespace testing_support
