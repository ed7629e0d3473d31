// Choosing a palette for a picture drawn in full colour.
#pragma once

#include "playback/LogoFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zentrova::demo {

// A colour (red, green, blue) and how many pixels have it.
struct ColourCount {
    std::array<std::uint8_t, 3> rgb;
    std::uint32_t count;
};

// Counts the colours of a picture as it is drawn.
class ColourTally {
public:
    void Add(const std::array<std::uint8_t, 3>& rgb);
    // Every colour added, with its count, in the order of their values.
    std::vector<ColourCount> Colours() const;

private:
    std::unordered_map<std::uint32_t, std::uint32_t> mCounts;
};

// Up to `entries` colours that stand for the given ones (median cut), darkest
// first. Reorders the colours.
std::vector<RgbQuad> MedianCut(std::vector<ColourCount>& colours, std::size_t entries);
// The index of the palette entry closest to the colour.
std::uint8_t Nearest(const std::vector<RgbQuad>& palette, const std::array<std::uint8_t, 3>& rgb);

} // namespace zentrova::demo
