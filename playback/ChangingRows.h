// Where a logo's frames differ from one another: only pixels of the rotated
// palette entries change colour, so rows without any stay as they are.
#pragma once

#include "base/RowRange.h"
#include "playback/LogoFormat.h"

#include <cstdint>
#include <vector>

namespace zentrova {

// The runs of picture rows (from the top) that hold a palette index from c
// up, top first; none when c rotates nothing.
std::vector<base::RowRange> ChangingRows(const Pixels& pixels, std::int32_t c);

} // namespace zentrova
