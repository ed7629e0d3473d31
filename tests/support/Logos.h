// Logo fixtures whose frames can be recognised on the screen.
#pragma once

#include "tests/support/Win.h"

#include <cstdint>
#include <vector>

namespace testing_support {

// 16 x 16 pixel blocks, 20 across and 25 down; block n (row by row from the
// top) has palette index n mod 256. Palette of the test logos.
std::vector<std::uint8_t> BlockLogo(std::int32_t firstRotated);
// Paints those blocks over the pixels of a logo file (from byte 1078).
void PaintBlocks(std::vector<std::uint8_t>& logo);
// A BlockLogo whose rows between the block centres give an RLE8 encoder
// every mark to write: pixels that all differ, whole rows and stretches of
// index 0, rows that end in index 0, and a top of the picture that is all 0.
std::vector<std::uint8_t> MarkedBlockLogo(std::int32_t firstRotated);
// A 24-bit BMP of a picture that no logo is, for the logo maker: four
// coloured quarters with a gradient, so that the fit, the colours and the
// rows show.
std::vector<std::uint8_t> PictureBmp(int width, int height);
// Every pixel of one palette index.
std::vector<std::uint8_t> SolidLogo(std::uint8_t index, std::int32_t firstRotated = 0);

// The colour (0xRRGGBB) that palette index i shows at rotation step k, for
// a file that gives the first `colours` entries of the test palette (the
// others black).
std::uint32_t ExpectedColour(int index, std::int32_t firstRotated, int step, int colours = 256);
std::uint32_t TestColour(int index);

// Samples the block centres of a BlockLogo frame drawn over the client
// area; the step it shows, or -1 when the pixels match no step.
int RecognizeBlockFrame(HWND window, std::int32_t firstRotated, int colours = 256);

} // namespace testing_support
