/*
 * Reduces a picture's colours to a palette. ColourTally counts the distinct colours, MedianCut
 * splits that list into boxes and averages each into an entry, and Nearest then finds the entry
 * for a pixel. A box is a range of the list, and sorting stays within the box being split, so the
 * other boxes keep their colours.
 */
#include "demo/Quantize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zentrova::demo {

namespace {

struct Box {
    std::size_t begin, end;
    double error;       // summed squared distance from the mean
    int widest;         // the channel that spreads most
};

// Sums values and squares weighted by count, so the squared distance from the mean needs one pass:
// 10 once and 20 three times give 1300 - 70 * 70 / 4 = 75. The range must hold a colour, since the
// weight is a divisor.
Box Measure(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    std::array<double, 3> sum{}, squares{};
    double weight = 0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 3; ++c) {
            const double v = colours[i].rgb[static_cast<std::size_t>(c)];
            sum[static_cast<std::size_t>(c)] += v * colours[i].count;
            squares[static_cast<std::size_t>(c)] += v * v * colours[i].count;
        }
        weight += colours[i].count;
    }
    Box box{begin, end, 0, 0};
    double widest = -1;
    for (std::size_t c = 0; c < 3; ++c) {
        const double spread = squares[c] - sum[c] * sum[c] / weight;
        box.error += spread;
        if (spread > widest) widest = spread, box.widest = static_cast<int>(c);
    }
    return box;
}

} // namespace

void ColourTally::Add(const std::array<std::uint8_t, 3>& rgb) {
    ++mCounts[static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2])];
}

std::vector<ColourCount> ColourTally::Colours() const {
    std::vector<ColourCount> colours;
    for (const auto& [key, count] : mCounts)
        colours.push_back({{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
                            static_cast<std::uint8_t>(key)},
                           count});
    // The map yields its entries in no set order; sorting makes the list repeatable.
    std::sort(colours.begin(), colours.end(), [](const ColourCount& a, const ColourCount& b) { return a.rgb < b.rgb; });
    return colours;
}

std::vector<RgbQuad> MedianCut(std::vector<ColourCount>& colours, std::size_t entries) {
    std::vector<Box> boxes{Measure(colours, 0, colours.size())};
    while (boxes.size() < entries) {
        // A box of one colour counts as -1 and so loses to those that can still be split. If it
        // wins, none can, and the palette ends up shorter than asked.
        const auto worst = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return (a.end - a.begin > 1 ? a.error : -1) < (b.end - b.begin > 1 ? b.error : -1);
        });
        if (worst->end - worst->begin < 2) break;
        // Copied because the slot is overwritten with the lower part before the upper part is
        // measured.
        const Box box = *worst;
        const auto channel = static_cast<std::size_t>(box.widest);
        const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [channel](const ColourCount& a, const ColourCount& b) {
            return a.rgb[channel] != b.rgb[channel] ? a.rgb[channel] < b.rgb[channel] : a.rgb < b.rgb;
        });
        std::uint64_t total = 0, below = 0;
        for (auto it = first; it != last; ++it) total += it->count;
        // Cuts where half the pixels, not half the colours, lie below: counts 1, 1, 6, 2 cut after
        // the third, as 2 * 8 >= 10. The loop stops short of the last colour, so neither side is
        // empty.
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            below += colours[i].count;
            split = i + 1;
            if (2 * below >= total) break;
        }
        *worst = Measure(colours, box.begin, split);
        boxes.push_back(Measure(colours, split, box.end));
    }

    std::vector<RgbQuad> palette;
    for (const Box& box : boxes) {
        std::array<double, 3> sum{};
        double weight = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (std::size_t c = 0; c < 3; ++c) sum[c] += colours[i].rgb[c] * double(colours[i].count);
            weight += colours[i].count;
        }
        palette.push_back({static_cast<std::uint8_t>(std::lround(sum[2] / weight)),
                           static_cast<std::uint8_t>(std::lround(sum[1] / weight)),
                           static_cast<std::uint8_t>(std::lround(sum[0] / weight)), 0});
    }
    // Darkest first, which makes the palette easy to read in an editor.
    std::sort(palette.begin(), palette.end(), [](const RgbQuad& a, const RgbQuad& b) {
        const auto light = [](const RgbQuad& q) { return 3 * q.rgbRed + 6 * q.rgbGreen + q.rgbBlue; };
        return light(a) < light(b);
    });
    return palette;
}

// Green differences weigh most and blue least: a step of 2 costs 16 in green but 8 in blue. The
// lower index wins a tie. The palette may hold at most 256 entries for the index to fit the
// result.
std::uint8_t Nearest(const std::vector<RgbQuad>& palette, const std::array<std::uint8_t, 3>& rgb) {
    std::size_t best = 0;
    int bestDistance = INT32_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].rgbRed - rgb[0], dg = palette[i].rgbGreen - rgb[1], db = palette[i].rgbBlue - rgb[2];
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace zentrova::demo
