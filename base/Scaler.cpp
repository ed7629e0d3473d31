/*
 * Stretches pictures in two steps: Fit turns the sizes into runs of columns and a table of first
 * rows, and Draw reads both to paint just the rows asked for. Fit must therefore run before Draw,
 * with the same source size. Both maps rely on SourceColumn and SourceRow never falling as x or y
 * grows.
 */
#include "base/Scaler.h"

#include <algorithm>
#include <cstring>

namespace base {

int SourceColumn(int x, int width, int sourceWidth) {
    const long long d = x, w = width, s = sourceWidth;
    // With the 1 taken off, a pixel centre right on a border takes the lower column: 2 columns
    // drawn 3 wide give 0, 0, 1.
    if (width >= sourceWidth) return static_cast<int>(((2 * d + 1) * s - 1) / (2 * w));
    return static_cast<int>(((2 * d + 2) * s - w) / (2 * w));
}

int SourceRow(int y, int height, int sourceHeight) {
    const long long d = y, h = height, s = sourceHeight;
    if (height >= sourceHeight) return static_cast<int>(((2 * d + 1) * s - 1) / (2 * h));
    // Shrinking 5 to 2 picks rows 0 and 3 here, but columns 2 and 4 above.
    return static_cast<int>((2 * d * s + h) / (2 * h));
}

void Scaler::Fit(int width, int height, int sourceWidth, int sourceHeight) {
    if (width == mWidth && height == mHeight && sourceWidth == mSourceWidth && sourceHeight == mSourceHeight) return;
    mColumns.clear();
    for (int x = 0; x < width; ++x) {
        const int source = SourceColumn(x, width, sourceWidth);
        if (!mColumns.empty() && mColumns.back().source == source) {
            ++mColumns.back().count;
        } else {
            mColumns.push_back({source, 1});
        }
    }
    mFirstRow.assign(static_cast<std::size_t>(std::max(sourceHeight, 0)) + 1, 0);
    int y = 0;
    // One pass is enough because y only moves forward. 5 rows shrunk to 2 give 0, 1, 1, 1, 2, 2,
    // where equal neighbours mark a source row that is not shown.
    for (int s = 0; s <= sourceHeight; ++s) {
        while (y < height && SourceRow(y, height, sourceHeight) < s) ++y;
        mFirstRow[static_cast<std::size_t>(s)] = y;
    }
    mWidth = width;
    mHeight = height;
    mSourceWidth = sourceWidth;
    mSourceHeight = sourceHeight;
}

std::vector<base::RowRange> Scaler::Draw(const IndexedPixels& source, const Palette32& palette, const Image32& image,
                                   int left, int top, std::span<const base::RowRange> sourceRows) const {
    std::vector<base::RowRange> drawn;
    // Until the first Fit the sizes are -1, which no real picture matches.
    if (source.width != mSourceWidth || source.height != mSourceHeight || left < 0 || top < 0 ||
        left + mWidth > image.width || top + mHeight > image.height)
        return drawn;
    const auto rowBytes = static_cast<std::size_t>(mWidth) * sizeof(std::uint32_t);
    for (const base::RowRange& rows : sourceRows) {
        // A reversed range becomes empty, since last cannot fall below first.
        const int first = std::clamp(rows.top, 0, mSourceHeight), last = std::clamp(rows.bottom, first, mSourceHeight);
        for (int s = first; s < last; ++s) {
            const int from = mFirstRow[static_cast<std::size_t>(s)], to = mFirstRow[static_cast<std::size_t>(s) + 1];
            if (from >= to) continue;
            // The row is scaled once and copied to the rows that repeat it.
            const std::uint8_t* in = source.top + source.stride * s;
            std::uint32_t* const row = image.pixels + image.stride * (top + from) + left;
            std::uint32_t* out = row;
            for (const ColumnRun& run : mColumns) out = std::fill_n(out, run.count, palette[in[run.source]]);
            for (int y = from + 1; y < to; ++y) std::memcpy(image.pixels + image.stride * (top + y) + left, row, rowBytes);
            // Only the last run is compared, so sourceRows must come top first and without
            // overlaps for the result to do so.
            if (!drawn.empty() && drawn.back().bottom == top + from) {
                drawn.back().bottom = top + to;
            } else {
                drawn.push_back({top + from, top + to});
            }
        }
    }
    return drawn;
}

} // namespace base
