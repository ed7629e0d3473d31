/*
 * Chooses the colours that move in a logo and says where they appear. A short ring of key colours,
 * preset or drawn from the picture's hues, is interpolated into the rotating palette entries, and
 * a column rule spreads those entries over the band. For a logo that moves as a whole, an existing
 * palette is sorted instead. The functions keep no state between calls.
 */
#include "maker/Band.h"

#include "maker/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace zentrova::maker {

namespace {

float Luma(const Colour& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A cycle through the keys and back, so that the loop has no seam.
std::vector<Colour> ThereAndBack(std::vector<Colour> keys) {
    // The test sees i before it is lowered, so four keys A B C D grow by C and B, and neither end
    // is doubled. BandColours closes the ring from B back to A. The keys must not be empty, or the
    // start index would wrap.
    for (std::size_t i = keys.size() - 1; i-- > 1;) keys.push_back(keys[i]);
    return keys;
}

// Preset 1 already runs round the colour wheel, so it is not mirrored. Any number without a case,
// 0 included, gives the greys.
std::vector<Colour> PresetKeys(int preset) {
    switch (preset) {
    case 1: return {{230, 40, 40}, {250, 200, 30}, {40, 200, 70}, {30, 190, 230}, {50, 70, 220}, {200, 50, 200}};
    case 2: return ThereAndBack({{16, 32, 110}, {40, 110, 220}, {150, 210, 255}, {240, 250, 255}});
    case 3: return ThereAndBack({{90, 20, 60}, {220, 60, 30}, {255, 170, 40}, {255, 235, 160}});
    case 4: return ThereAndBack({{10, 60, 30}, {40, 140, 60}, {160, 215, 90}});
    default: return ThereAndBack({{24, 24, 24}, {128, 128, 128}, {235, 235, 235}});
    }
}

// Up to three hues that the picture shows most (weighted by how colourful
// each pixel is), in the order of the colour wheel, brightened to show.
std::vector<Colour> PictureKeys(std::span<const Colour> picture) {
    constexpr std::size_t kHues = 12;
    std::array<std::array<double, 4>, kHues> bins{};
    double total = 0;
    for (const Colour& c : picture) {
        const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        const float chroma = high - low;
        // Greyish pixels have no dependable hue, and a chroma of zero would divide by zero below.
        if (chroma < 24) continue;
        // Hue in sixths of the wheel: red 0, green 2, blue 4. For (200, 100, 150) it is (100 -
        // 150) / 100 = -0.5, wrapped to 5.5, which falls in bin 11.
        float hue = high == c.r ? (c.g - c.b) / chroma : high == c.g ? 2 + (c.b - c.r) / chroma : 4 + (c.r - c.g) / chroma;
        if (hue < 0) hue += 6;
        const auto bin = std::min(kHues - 1, static_cast<std::size_t>(hue / 6 * kHues));
        bins[bin][0] += chroma * c.r, bins[bin][1] += chroma * c.g, bins[bin][2] += chroma * c.b, bins[bin][3] += chroma;
        total += chroma;
    }
    std::vector<std::size_t> strongest(kHues);
    std::iota(strongest.begin(), strongest.end(), 0u);
    std::sort(strongest.begin(), strongest.end(), [&](std::size_t a, std::size_t b) { return bins[a][3] > bins[b][3]; });
    std::vector<std::size_t> chosen;
    for (std::size_t bin : strongest)
        if (chosen.size() < 3 && bins[bin][3] > total * 0.08 && bins[bin][3] > 0) chosen.push_back(bin);
    // Back from strength to hue order, so that keys next to each other blend through neighbouring
    // hues.
    std::sort(chosen.begin(), chosen.end());
    std::vector<Colour> keys;
    for (std::size_t bin : chosen) {
        const auto& s = bins[bin];
        Colour c{static_cast<float>(s[0] / s[3]), static_cast<float>(s[1] / s[3]), static_cast<float>(s[2] / s[3])};
        const float high = std::max({c.r, c.g, c.b, 1.0f});
        if (high < 230) c = {c.r * 230 / high, c.g * 230 / high, c.b * 230 / high};
        keys.push_back(c);
    }
    if (keys.size() >= 2) return keys;

    // Too few colourful pixels: the picture's own dark and light.
    std::vector<float> lumas;
    lumas.reserve(picture.size());
    for (const Colour& c : picture) lumas.push_back(Luma(c));
    if (lumas.empty()) return PresetKeys(0);
    std::sort(lumas.begin(), lumas.end());
    // One twentieth is skipped at each end, so a few stray pixels do not set the range: of 100
    // lumas, numbers 5 and 94 are taken.
    const float dark = lumas[lumas.size() / 20], light = lumas[lumas.size() - 1 - lumas.size() / 20];
    Colour tint = keys.empty() ? Colour{1, 1, 1} : Colour{keys[0].r / 230, keys[0].g / 230, keys[0].b / 230};
    const auto grey = [&](float v) { return Colour{std::min(255.0f, v * tint.r), std::min(255.0f, v * tint.g), std::min(255.0f, v * tint.b)}; };
    // The light end lies at least 64 above the dark one, so a flat picture still shows movement:
    // 100 and 110 give 100, 105 and 164 before tinting.
    return ThereAndBack({grey(dark), grey((dark + light) / 2), grey(std::max(light, dark + 64))});
}

} // namespace

// With 20 entries on a 320-pixel row a block is 8 pixels: columns 0 to 7 show entry 19, and column
// 160 starts the second cycle at 19 again. Above 160 entries the block stays at one pixel, and
// fewer than two cycles fit.
int BandEntry(int column, int entries) {
    if (entries <= 0) return 0;
    // The cycle shown twice across the logo's width, in blocks of at least a pixel.
    const int block = std::max(1, kLogoWidth / (2 * entries));
    return entries - 1 - (column / block) % entries;
}

std::vector<Colour> BandColours(int preset, int entries, std::span<const Colour> picture) {
    const std::vector<Colour> keys = preset == 0 ? PictureKeys(picture) : PresetKeys(preset);
    std::vector<Colour> colours;
    const double n = static_cast<double>(keys.size());
    for (int i = 0; i < entries; ++i) {
        // The position on the ring of keys, below n. With 3 keys and 6 entries, entry 5 lies at
        // 2.5, halfway from the last key back to the first.
        const double at = i * n / entries;
        const auto k = static_cast<std::size_t>(at);
        const Colour& a = keys[k % keys.size()];
        const Colour& b = keys[(k + 1) % keys.size()];
        const auto t = static_cast<float>(at - static_cast<double>(k));
        const auto mix = [t](float x, float y) { return std::round(x + (y - x) * t); };
        colours.push_back({mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
    }
    return colours;
}

std::vector<std::size_t> CycleOrder(const std::vector<Colour>& palette, std::size_t fixed) {
    std::vector<std::size_t> order(palette.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return Luma(palette[a]) < Luma(palette[b]); });
    fixed = std::min(fixed, order.size());
    // Places up to i are settled. The nearest of the remaining colours is swapped into place i + 1
    // and becomes the next one to match from.
    for (std::size_t i = fixed; i + 1 < order.size(); ++i) {
        const Colour& from = palette[order[i]];
        std::size_t next = i + 1;
        for (std::size_t j = i + 2; j < order.size(); ++j)
            if (DistanceSquared(from, palette[order[j]]) < DistanceSquared(from, palette[order[next]])) next = j;
        std::swap(order[i + 1], order[next]);
    }
    return order;
}

} // namespace zentrova::maker
