/*
 * Picks a small palette for a run of pixels and gives each pixel its index in a palette.
 * ChoosePalette takes a first palette from a median cut and refines it by k-means;
 * PaletteForDither can then shift it, and MapToPalette writes the indices, either directly or
 * through the same Diffuse that PaletteForDither trains on. The lookups go through NearestColour,
 * which keeps its own sorted copy of the palette and so has to be built again after the palette
 * changes. Indices hold only for the palette, in the order, that was passed in.
 */
#include "maker/Quantise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace zentrova::maker {

namespace {

float Channel(const Colour& c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; }

// A box of the median cut: a range of the pixel order, and its spread.
struct Box {
    // Half open range of positions in the order, not pixel numbers; the boxes lie side by side and
    // never share a position.
    std::size_t begin, end;
    double error;     // summed squared distance from the mean
    int axis;         // the channel of the widest spread
    float mean;       // the mean along that channel
};

// Gets the spread in one pass as the sum of squares less the squared sum over n. For 10, 20 and 30
// that is 1400 - 3600 / 3 = 200, the same as 100 + 0 + 100 about the mean. The range must not be
// empty, as n divides.
Box Measure(std::span<const Colour> pixels, const std::vector<std::uint32_t>& order, std::size_t begin,
            std::size_t end) {
    std::array<double, 3> sum{}, squares{};
    for (std::size_t i = begin; i < end; ++i) {
        const Colour& c = pixels[order[i]];
        const double v[3] = {c.r, c.g, c.b};
        for (std::size_t k = 0; k < 3; ++k) sum[k] += v[k], squares[k] += v[k] * v[k];
    }
    const double n = static_cast<double>(end - begin);
    Box box{begin, end, 0, 0, 0};
    double widest = -1;
    for (std::size_t k = 0; k < 3; ++k) {
        const double spread = squares[k] - sum[k] * sum[k] / n;
        box.error += spread;
        if (spread > widest) widest = spread, box.axis = static_cast<int>(k), box.mean = static_cast<float>(sum[k] / n);
    }
    return box;
}

// Splits the box with the largest error until there are enough boxes or none is worth splitting,
// so a picture of few colours gives fewer than count. The pixels stay put and only their order is
// rearranged. Needs at least one pixel, which ChoosePalette makes sure of.
std::vector<Colour> MedianCut(std::span<const Colour> pixels, std::size_t count) {
    std::vector<std::uint32_t> order(pixels.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<Box> boxes{Measure(pixels, order, 0, order.size())};
    while (boxes.size() < count) {
        const auto worst = std::max_element(boxes.begin(), boxes.end(),
                                            [](const Box& a, const Box& b) { return a.error < b.error; });
        if (worst->error <= 0) break;
        // A copy, because the entry is overwritten with its lower half before the upper half is
        // measured from the old end.
        const Box box = *worst;
        // Split at the mean: the two halves' summed error is then close to least.
        const auto middle = std::partition(order.begin() + static_cast<std::ptrdiff_t>(box.begin),
                                           order.begin() + static_cast<std::ptrdiff_t>(box.end),
                                           [&](std::uint32_t i) { return Channel(pixels[i], box.axis) < box.mean; });
        const auto split = static_cast<std::size_t>(middle - order.begin());
        // Rounding the mean to float can leave one side empty, and Measure would then divide by
        // zero. Zeroing the error takes the box out of the running, so each pass either adds a box
        // or retires one and the loop ends.
        if (split == box.begin || split == box.end) {
            worst->error = 0;   // all alike along its widest channel: nothing to split
            continue;
        }
        *worst = Measure(pixels, order, box.begin, split);
        // Comes after the write through worst, since growing the vector may invalidate that
        // iterator.
        boxes.push_back(Measure(pixels, order, split, box.end));
    }
    std::vector<Colour> palette;
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const Colour& c = pixels[order[i]];
            r += c.r, g += c.g, b += c.b;
        }
        const double n = static_cast<double>(box.end - box.begin);
        palette.push_back({static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)});
    }
    return palette;
}

float Whole(float v) { return std::clamp(std::round(v), 0.0f, 255.0f); }

} // namespace

NearestColour::NearestColour(const std::vector<Colour>& palette) : mPalette(palette) {
    // The main axis of the palette's spread (a few rounds of power
    // iteration on its covariance): along it the entries lie furthest apart,
    // so the fewest fall inside the search window.
    if (palette.size() > 1) {
        double mean[3] = {};
        for (const Colour& c : palette) mean[0] += c.r, mean[1] += c.g, mean[2] += c.b;
        for (double& m : mean) m /= static_cast<double>(palette.size());
        double cov[3][3] = {};
        for (const Colour& c : palette) {
            const double d[3] = {c.r - mean[0], c.g - mean[1], c.b - mean[2]};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) cov[i][j] += d[i] * d[j];
        }
        // Close to unit length, as the axis must be: only then is a difference of keys no greater
        // than the true distance, which Find relies on to stop early.
        double v[3] = {0.577, 0.577, 0.577};
        for (int round = 0; round < 16; ++round) {
            double w[3] = {};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) w[i] += cov[i][j] * v[j];
            const double length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
            // With all entries alike the covariance is zero; leaving here avoids dividing by zero
            // and keeps the starting direction.
            if (length < 1e-12) break;
            for (int i = 0; i < 3; ++i) v[i] = w[i] / length;
        }
        for (int i = 0; i < 3; ++i) mAxis[i] = static_cast<float>(v[i]);
    }
    for (std::size_t i = 0; i < palette.size(); ++i) mSorted.push_back({Key(palette[i]), palette[i], i});
    std::sort(mSorted.begin(), mSorted.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

// Starts from the guess as the best so far, then walks outwards from the colour's own key, first
// up and then down. A good guess makes the first distance small and ends both walks sooner. An
// entry replaces the best only when strictly closer, so on a tie the guess stays. An empty palette
// gives 0, which is then no valid index.
std::size_t NearestColour::Find(const Colour& colour, std::size_t guess) const {
    if (mPalette.empty()) return 0;
    if (guess >= mPalette.size()) guess = 0;
    std::size_t best = guess;
    float bestDistance = DistanceSquared(colour, mPalette[guess]);
    const float key = Key(colour);
    const auto start = std::lower_bound(mSorted.begin(), mSorted.end(), key,
                                        [](const Entry& e, float k) { return e.key < k; });
    for (auto it = start; it != mSorted.end(); ++it) {
        const float along = it->key - key;
        // The keys are sorted, so all further entries are at least this far away. With a best
        // squared distance of 20, a key 5 away ends the walk, as 25 is already more.
        if (along * along >= bestDistance) break;
        const float d = DistanceSquared(colour, it->colour);
        if (d < bestDistance) bestDistance = d, best = it->index;
    }
    for (auto it = start; it != mSorted.begin();) {
        --it;
        const float along = key - it->key;
        if (along * along >= bestDistance) break;
        const float d = DistanceSquared(colour, it->colour);
        if (d < bestDistance) bestDistance = d, best = it->index;
    }
    return best;
}

std::vector<Colour> ChoosePalette(std::span<const Colour> pixels, std::size_t count, int rounds) {
    if (pixels.empty() || count == 0) return {};
    std::vector<Colour> palette = MedianCut(pixels, count);
    // Each pixel's entry from the round before, used as the guess for the next search, since few
    // pixels change entry between rounds.
    std::vector<std::uint32_t> assigned(pixels.size(), 0);
    double lastError = -1;
    for (int round = 0; round < rounds; ++round) {
        const NearestColour nearest(palette);
        std::vector<std::array<double, 4>> sums(palette.size(), std::array<double, 4>{});
        double error = 0;
        float farthest = -1;
        std::size_t farthestPixel = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::size_t entry = nearest.Find(pixels[i], assigned[i]);
            assigned[i] = static_cast<std::uint32_t>(entry);
            const float d = DistanceSquared(pixels[i], palette[entry]);
            error += d;
            if (d > farthest) farthest = d, farthestPixel = i;
            auto& sum = sums[entry];
            sum[0] += pixels[i].r, sum[1] += pixels[i].g, sum[2] += pixels[i].b, sum[3] += 1;
        }
        for (std::size_t e = 0; e < palette.size(); ++e) {
            const auto& sum = sums[e];
            if (sum[3] > 0)
                palette[e] = {static_cast<float>(sum[0] / sum[3]), static_cast<float>(sum[1] / sum[3]),
                              static_cast<float>(sum[2] / sum[3])};
            else
                palette[e] = pixels[farthestPixel];   // an unused entry goes where the error is worst
        }
        // The error belongs to the palette before this round's move, and the move is kept even
        // when the loop stops. After 50000, an error of 49960 gains 40, less than the 50 asked
        // for, and ends the rounds.
        if (lastError >= 0 && lastError - error < lastError * 1e-3) break;
        lastError = error;
    }
    // Rounded only at the end, so that the rounds work on exact means.
    for (Colour& c : palette) c = {Whole(c.r), Whole(c.g), Whole(c.b)};
    return palette;
}

namespace {

// Floyd–Steinberg, every other row right to left; `seen` learns each
// pixel's entry and the colour it was to stand for, the error it carries included.
template <class Seen>
void Diffuse(std::span<const Colour> pixels, std::size_t width, std::size_t height, const std::vector<Colour>& palette,
             std::span<std::uint8_t> indices, Seen seen) {
    const NearestColour nearest(palette);
    // The error of this row and of the next, one pixel of margin each side.
    std::vector<Colour> here(width + 2), below(width + 2);
    std::size_t guess = 0;
    for (std::size_t y = 0; y < height; ++y) {
        const bool leftward = y % 2 == 1;
        // After the swap this holds the errors of the row already drawn, which must not leak into
        // the next one.
        std::fill(below.begin(), below.end(), Colour{});
        for (std::size_t step = 0; step < width; ++step) {
            const std::size_t x = leftward ? width - 1 - step : step;
            const std::size_t i = y * width + x;
            const Colour& e = here[x + 1];
            // The clamp keeps carried error from asking for a colour outside the range: 250 with
            // an error of 12 becomes 255.
            const Colour wanted{std::clamp(pixels[i].r + e.r, 0.0f, 255.0f), std::clamp(pixels[i].g + e.g, 0.0f, 255.0f),
                                std::clamp(pixels[i].b + e.b, 0.0f, 255.0f)};
            guess = nearest.Find(wanted, guess);
            // One byte per index, so the palette may have at most 256 entries.
            indices[i] = static_cast<std::uint8_t>(guess);
            seen(guess, wanted);
            const Colour& got = palette[guess];
            // Spreading a little less than the whole error keeps the noise of
            // the dither down where the eye sees single pixels, and measured on
            // photographs it also comes closer to the picture once blurred.
            constexpr float kShare = 0.85f;
            const Colour error{(wanted.r - got.r) * kShare, (wanted.g - got.g) * kShare, (wanted.b - got.b) * kShare};
            const auto spread = [&](Colour& to, float share) {
                to.r += error.r * share, to.g += error.g * share, to.b += error.b * share;
            };
            // Ahead in the direction of travel, then the row below.
            const std::size_t ahead = leftward ? x : x + 2, behind = leftward ? x + 2 : x;
            // Pixel x has its error at x + 1, so the margins take what falls off either edge
            // without a test. For a wanted 100 drawn as 80, the error is 17 after the share, and
            // 7.4375 of it goes ahead.
            spread(here[ahead], 7.0f / 16);
            spread(below[behind], 3.0f / 16);
            spread(below[x + 1], 5.0f / 16);
            spread(below[ahead], 1.0f / 16);
        }
        std::swap(here, below);
    }
}

} // namespace

std::vector<Colour> PaletteForDither(std::span<const Colour> pixels, std::size_t width, std::vector<Colour> palette) {
    if (palette.empty() || width == 0) return palette;
    const std::size_t height = pixels.size() / width;
    // Diffuse needs somewhere to write, but only the sums gathered through its callback are used
    // here.
    std::vector<std::uint8_t> indices(height * width);
    // Two rounds, each entry half way to the mean of what it stood for.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::array<double, 4>> sums(palette.size(), std::array<double, 4>{});
        Diffuse(pixels, width, height, palette, indices, [&](std::size_t entry, const Colour& wanted) {
            auto& sum = sums[entry];
            sum[0] += wanted.r, sum[1] += wanted.g, sum[2] += wanted.b, sum[3] += 1;
        });
        for (std::size_t e = 0; e < palette.size(); ++e) {
            const auto& sum = sums[e];
            // An entry the dither never chose has no mean and stays where it is.
            if (sum[3] == 0) continue;
            // An entry at 100 that stood for three pixels summing to 330 moves to (100 + 110) / 2
            // = 105.
            const auto halfway = [&](float from, double to) { return Whole(static_cast<float>((from + to / sum[3]) / 2)); };
            palette[e] = {halfway(palette[e].r, sum[0]), halfway(palette[e].g, sum[1]), halfway(palette[e].b, sum[2])};
        }
    }
    return palette;
}

void MapToPalette(std::span<const Colour> pixels, std::size_t width, const std::vector<Colour>& palette, bool dither,
                  std::span<std::uint8_t> indices) {
    if (palette.empty() || width == 0) return;
    // Whole rows that fit both spans; pixels of an incomplete last row are left without an index.
    const std::size_t height = std::min(pixels.size(), indices.size()) / width;
    if (dither) return Diffuse(pixels, width, height, palette, indices, [](std::size_t, const Colour&) {});
    const NearestColour nearest(palette);
    std::size_t guess = 0;
    for (std::size_t i = 0; i < height * width; ++i) {
        guess = nearest.Find(pixels[i], guess);
        indices[i] = static_cast<std::uint8_t>(guess);
    }
}

} // namespace zentrova::maker
