/*
 * Tests each picture row for rotated indices and merges neighbouring hits into runs.
 */
#include "playback/ChangingRows.h"

#include <algorithm>

namespace zentrova {

namespace {

constexpr int kRows = 400;
constexpr int kRowBytes = 320;

} // namespace

std::vector<base::RowRange> ChangingRows(const Pixels& pixels, std::int32_t c) {
    std::vector<base::RowRange> runs;
    // A c of 0 passes, and since every index reaches it, the result is one run {0, 400}.
    if (c < 0 || c > 255) return runs;
    for (int top = 0; top < kRows; ++top) {
        // The pixels are stored bottom row first.
        const auto row = pixels.begin() + (kRows - 1 - top) * kRowBytes;
        const bool changes = std::any_of(row, row + kRowBytes, [c](std::uint8_t index) { return index >= c; });
        if (!changes) continue;
        // bottom is exclusive: rows 5 and 6 give {5, 7}, and row 8 then starts a new run.
        if (!runs.empty() && runs.back().bottom == top) {
            runs.back().bottom = top + 1;
        } else {
            runs.push_back({top, top + 1});
        }
    }
    return runs;
}

} // namespace zentrova
