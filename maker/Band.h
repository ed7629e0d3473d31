// The moving band of a logo, and the order of colours that move.
#pragma once

#include "maker/Colour.h"

#include <cstddef>
#include <span>
#include <vector>

namespace zentrova::maker {

// The band's rows, top row first, near the bottom as in a starting logo.
inline constexpr int kBandTop = 384, kBandRows = 8;

inline constexpr bool InBand(int row) { return row >= kBandTop && row < kBandTop + kBandRows; }

// Which of the `entries` rotating entries (0 the first) the band shows at a
// column: blocks across the band that count down from the left, so that the
// rotation runs the colours to the right.
int BandEntry(int column, int entries);

// The colours of the `entries` rotating entries, one smooth cycle: `preset`
// 0 takes them from the picture's main hues (or its dark and light when it has
// none), 1..N the presets of BandPresetNames().
std::vector<Colour> BandColours(int preset, int entries, std::span<const Colour> picture);

// An order of the palette for a logo whose every colour moves: the `fixed`
// darkest entries first, which stay, then the others each next to the one
// most like it, so that a step of the rotation changes every pixel a little.
// Gives the old index of each new entry.
std::vector<std::size_t> CycleOrder(const std::vector<Colour>& palette, std::size_t fixed);

} // namespace zentrova::maker
