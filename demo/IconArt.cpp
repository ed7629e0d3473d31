#include "demo/IconArt.h"

#include "demo/Colours.h"
#include "maker/Quantise.h"

#include <algorithm>
#include <cmath>

namespace zentrova::demo {

namespace {

// The emblem's measures in pixels at one size: the ring's outer edge, the
// disc inside it, and the Z (half its side, its bars' height, the slanted
// stroke's width), around the centre.
struct Emblem {
    double centre, ring, disc, zHalf, bar, stroke;
    bool plain;    // flat colours, for the small sizes
};

Emblem EmblemFor(int size) {
    if (size < 24) {
        // Measured on a 16-pixel grid: the ring a pixel from the edge, the Z
        // eight pixels square on whole pixels, with bars two high, laid over
        // the ring where their ends reach it.
        const double u = size / 16.0;
        return {8 * u, 7 * u, 5.5 * u, 4 * u, 2 * u, 3 * u, true};
    }
    // On a 32-pixel grid: a pixel of margin round the ring at 32.
    const double u = size / 32.0;
    return {16 * u, 15 * u, 12 * u, 7.5 * u, 3.2 * u, 5.2 * u, false};
}

// Inside the Z: two bars joined by a slanted stroke.
bool InZ(const Emblem& e, double x, double y) {
    const double left = e.centre - e.zHalf, right = e.centre + e.zHalf;
    const double top = e.centre - e.zHalf, bottom = e.centre + e.zHalf;
    if (x < left || x > right || y < top || y > bottom) return false;
    if (y <= top + e.bar || y >= bottom - e.bar) return true;
    // The stroke runs from the top bar's right end to the bottom bar's left end.
    const double t = (y - (top + e.bar)) / (bottom - top - 2 * e.bar);
    const double strokeRight = right - t * (right - left - e.stroke);
    return x <= strokeRight && x >= strokeRight - e.stroke;
}

// The colour at a point, or nothing outside the ring.
bool Shade(const Emblem& e, double x, double y, Rgb& colour) {
    const double fromCentre = std::hypot(x - e.centre, y - e.centre);
    if (fromCentre > e.ring) return false;
    const double down = (y - (e.centre - e.ring)) / (2 * e.ring);
    if (fromCentre > e.disc && !(e.plain && InZ(e, x, y))) {
        colour = e.plain ? kTeal : Mix(kTeal, kTealDeep, down);
    } else if (InZ(e, x, y)) {
        colour = e.plain ? kAmberLight : Mix(kAmberLight, kAmberDeep, (y - (e.centre - e.zHalf)) / (2 * e.zHalf));
    } else {
        colour = e.plain ? kDiscEdge : Mix(kDiscCentre, kDiscEdge, fromCentre / e.disc);
    }
    return true;
}

// Each pixel's mean colour over the samples the emblem covers, and how many
// of its samples (out of kSamples squared) it covers.
constexpr int kSamples = 4;    // a side

struct Sampled {
    std::uint8_t rgb[3];
    int covered;
};

Sampled SamplePixel(const Emblem& e, int x, int y) {
    Rgb sum{0, 0, 0};
    int covered = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            Rgb c;
            if (!Shade(e, x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples, c)) continue;
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++covered;
        }
    }
    const auto channel = [covered](double v) {
        return static_cast<std::uint8_t>(covered == 0 ? 0 : std::clamp(std::lround(v / covered), 0L, 255L));
    };
    return {{channel(sum.r), channel(sum.g), channel(sum.b)}, covered};
}

} // namespace

std::vector<std::uint8_t> DrawProgramIcon(int size) {
    const Emblem emblem = EmblemFor(size);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(4 * static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Sampled pixel = SamplePixel(emblem, x, y);
            const auto alpha = static_cast<std::uint8_t>(std::lround(255.0 * pixel.covered / (kSamples * kSamples)));
            rgba.insert(rgba.end(), {pixel.rgb[0], pixel.rgb[1], pixel.rgb[2], alpha});
        }
    }
    return rgba;
}

std::vector<std::uint8_t> Draw256ColourIcon() {
    constexpr int kSize = 32;
    const Emblem emblem = EmblemFor(kSize);
    // A pixel that the emblem covers less than half of stays transparent;
    // the others keep the mean of their covered samples, so the rim shows no
    // dark fringe on any background.
    const auto shown = [](const Sampled& pixel) { return 2 * pixel.covered >= kSamples * kSamples; };
    const auto colour = [](const Sampled& pixel) {
        return maker::Colour{static_cast<float>(pixel.rgb[0]), static_cast<float>(pixel.rgb[1]),
                             static_cast<float>(pixel.rgb[2])};
    };
    std::vector<Sampled> pixels;
    std::vector<maker::Colour> opaque;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            pixels.push_back(SamplePixel(emblem, x, y));
            if (shown(pixels.back())) opaque.push_back(colour(pixels.back()));
        }
    }
    // 255 colours, chosen as the logo maker chooses them: the 256th is the
    // black under the mask.
    const std::vector<maker::Colour> palette = maker::ChoosePalette(opaque, 255);
    const maker::NearestColour nearest(palette);
    std::vector<std::uint8_t> rgba;
    for (const Sampled& pixel : pixels) {
        if (!shown(pixel)) {
            rgba.insert(rgba.end(), {0, 0, 0, 0});
            continue;
        }
        const maker::Colour& entry = palette[nearest.Find(colour(pixel))];
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(entry.r), static_cast<std::uint8_t>(entry.g),
                                 static_cast<std::uint8_t>(entry.b), 255});
    }
    return rgba;
}

} // namespace zentrova::demo
