// Scales an 8-bit picture through its palette into a 32-bit image, pixel for
// pixel as the system's stretch with whole source pixels (COLORONCOLOR) draws
// a bottom-up picture into a top-down image. Needs no Windows header.
#pragma once

#include "base/RowRange.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace base {

// The source column that a stretch to a width picks for destination column x,
// and the source row (from the top) for destination row y (from the top).
// The system's rule as measured under Wine 8, for every width up to 4000
// and height up to 2500: the two directions round differently when the
// picture is made smaller, because a bottom-up picture is walked from its
// last row.
int SourceColumn(int x, int width, int sourceWidth);
int SourceRow(int y, int height, int sourceHeight);

// A 0x00RRGGBB colour for each palette index.
using Palette32 = std::array<std::uint32_t, 256>;

// 8-bit pixels: the first byte of the picture's top row, and the bytes from
// one row to the one below it (negative for a bottom-up picture).
struct IndexedPixels {
    const std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};

// A top-down 32-bit image.
struct Image32 {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next
    int width = 0;
    int height = 0;
};

class Scaler {
public:
    // The column and row maps for a picture of the source size stretched to
    // width x height; worked out again only when a size changes.
    void Fit(int width, int height, int sourceWidth, int sourceHeight);

    // Draws the destination rows that show the given source rows (from the
    // top) into the image, the stretch's top left corner at (left, top); the
    // whole stretch must lie inside the image. Returns the runs of image rows
    // drawn, top first, each run once.
    std::vector<base::RowRange> Draw(const IndexedPixels& source, const Palette32& palette, const Image32& image, int left,
                               int top, std::span<const base::RowRange> sourceRows) const;

private:
    // Destination columns in runs that show one source column: a stretch
    // wider than the picture repeats each pixel, a narrower one drops some.
    struct ColumnRun {
        int source = 0;
        int count = 0;
    };
    std::vector<ColumnRun> mColumns;
    // For each source row, the first destination row that shows it or a
    // later one; one more entry, the destination's height.
    std::vector<int> mFirstRow;
    int mWidth = -1, mHeight = -1, mSourceWidth = -1, mSourceHeight = -1;
};

} // namespace base
