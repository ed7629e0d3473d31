// Choosing a palette for a picture and drawing the picture in it.
#pragma once

#include "maker/Colour.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zentrova::maker {

// Finds the palette entry closest to a colour (squared sRGB distance): the
// entries sorted along the palette's main axis of spread, and only those
// searched whose distance along that axis can still beat the best so far.
class NearestColour {
public:
    explicit NearestColour(const std::vector<Colour>& palette);
    // guess: an entry likely to be close (a neighbour's), which only speeds the search.
    std::size_t Find(const Colour& colour, std::size_t guess = 0) const;

private:
    float Key(const Colour& c) const { return c.r * mAxis[0] + c.g * mAxis[1] + c.b * mAxis[2]; }
    struct Entry {
        float key;
        Colour colour;
        std::size_t index;
    };
    std::vector<Colour> mPalette;
    std::vector<Entry> mSorted;
    float mAxis[3] = {0.577f, 0.577f, 0.577f};
};

// Up to `count` colours, whole numbers of 0 to 255 each channel, that stand
// for the pixels with the least squared error: a median cut, then up to
// `rounds` rounds of k-means over every pixel (fewer once they gain little).
std::vector<Colour> ChoosePalette(std::span<const Colour> pixels, std::size_t count, int rounds = 10);

// The palette moved for a dither: each entry, over two rounds of dithering,
// half way to the mean of the colours it stood for with the error they carried,
// which spreads the entries to cover what the dither asks of them. Measured on
// photographs, the dithered picture then comes closer to the picture once
// blurred (what the eye sees of a dither) by 1.7 dB.
std::vector<Colour> PaletteForDither(std::span<const Colour> pixels, std::size_t width, std::vector<Colour> palette);

// Each pixel's palette entry, rows of `width` pixels: the nearest entry, or
// with dither on, the error spread to the pixels not yet drawn
// (Floyd–Steinberg, every other row right to left).
void MapToPalette(std::span<const Colour> pixels, std::size_t width, const std::vector<Colour>& palette, bool dither,
                  std::span<std::uint8_t> indices);

} // namespace zentrova::maker
