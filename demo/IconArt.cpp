#include "demo/IconArt.h"

#include "demo/Colours.h"
#include "demo/LittleEndian.h"
#include "demo/Quantize.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentrova::demo {

namespace {

// Bolder than the logos' emblem: at 32 pixels thin lines would vanish.
constexpr double kCentre = 16, kDiscRadius = 12.4, kRingRadius = 15.6;
constexpr double kZHalf = 7.5, kBar = 3.2, kStroke = 5.2;

// Inside the Z: two bars joined by a slanted stroke.
bool InZ(double x, double y) {
    const double left = kCentre - kZHalf, right = kCentre + kZHalf;
    const double top = kCentre - kZHalf, bottom = kCentre + kZHalf;
    if (x < left || x > right || y < top || y > bottom) return false;
    if (y <= top + kBar || y >= bottom - kBar) return true;
    // The stroke runs from the top bar's right end to the bottom bar's left end.
    const double t = (y - (top + kBar)) / (bottom - top - 2 * kBar);
    const double strokeRight = right - t * (right - left - kStroke);
    return x <= strokeRight && x >= strokeRight - kStroke;
}

// The colour at a point, or nothing outside the ring.
bool Shade(double x, double y, Rgb& colour) {
    const double fromCentre = std::hypot(x - kCentre, y - kCentre);
    if (fromCentre > kRingRadius) return false;
    if (fromCentre > kDiscRadius) {
        colour = Mix(kTeal, kTealDeep, (y - (kCentre - kRingRadius)) / (2 * kRingRadius));
    } else if (InZ(x, y)) {
        colour = Mix(kAmberLight, kAmberDeep, (y - (kCentre - kZHalf)) / (2 * kZHalf));
    } else {
        colour = Mix(kDiscCentre, kDiscEdge, fromCentre / kDiscRadius);
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> MakeProgramIcon() {
    constexpr int kSamples = 4;    // a side, for smooth edges inside the ring
    constexpr std::size_t kPixels = kIconSize * kIconSize;

    // Drawn top row first. A pixel that the ring covers less than half of
    // stays transparent; the others get the mean of their covered samples,
    // so the rim shows no dark fringe on any background.
    std::vector<bool> opaque(kPixels);
    std::vector<std::array<std::uint8_t, 3>> drawn(kPixels);
    ColourTally tally;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            Rgb sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgb c;
                    if (!Shade(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples, c)) continue;
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++covered;
                }
            }
            const std::size_t at = static_cast<std::size_t>(y * kIconSize + x);
            if (2 * covered < kSamples * kSamples) continue;
            const auto channel = [covered](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v / covered), 0L, 255L));
            };
            opaque[at] = true;
            drawn[at] = {channel(sum.r), channel(sum.g), channel(sum.b)};
            tally.Add(drawn[at]);
        }
    }

    std::vector<ColourCount> colours = tally.Colours();
    // Entry 0 stays black: a transparent pixel must leave the screen as it is
    // when the icon's colours are put over it.
    const std::vector<RgbQuad> drawnPalette = MedianCut(colours, 255);
    std::array<RgbQuad, 256> palette{};
    std::copy(drawnPalette.begin(), drawnPalette.end(), palette.begin() + 1);

    std::vector<std::uint8_t> indices(kPixels, 0);
    for (std::size_t at = 0; at < kPixels; ++at)
        if (opaque[at]) indices[at] = static_cast<std::uint8_t>(1 + Nearest(drawnPalette, drawn[at]));

    constexpr std::uint32_t kHeaderBytes = 40, kPaletteBytes = 256 * 4, kColourBytes = kPixels;
    constexpr std::uint32_t kMaskRowBytes = 4, kMaskBytes = kMaskRowBytes * kIconSize;
    constexpr std::uint32_t kImageBytes = kHeaderBytes + kPaletteBytes + kColourBytes + kMaskBytes;
    constexpr std::uint32_t kImageOffset = 6 + 16;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(kImageOffset + kImageBytes);
    PutU16(bytes, 0);    // reserved
    PutU16(bytes, 1);    // an icon, not a cursor
    PutU16(bytes, 1);    // one image
    bytes.push_back(kIconSize);
    bytes.push_back(kIconSize);
    bytes.push_back(0);    // 0 colours: 256 or more
    bytes.push_back(0);
    PutU16(bytes, 1);    // planes
    PutU16(bytes, 8);    // bits a pixel
    PutU32(bytes, kImageBytes);
    PutU32(bytes, kImageOffset);

    // The image is a bitmap of twice the height: the colours, then the mask.
    PutU32(bytes, kHeaderBytes);
    PutU32(bytes, kIconSize);
    PutU32(bytes, 2 * kIconSize);
    PutU16(bytes, 1);
    PutU16(bytes, 8);
    PutU32(bytes, 0);    // BI_RGB
    PutU32(bytes, kColourBytes + kMaskBytes);
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    for (const RgbQuad& entry : palette) {
        bytes.push_back(entry.rgbBlue);
        bytes.push_back(entry.rgbGreen);
        bytes.push_back(entry.rgbRed);
        bytes.push_back(0);
    }
    // Both planes keep the bottom row first.
    for (int row = kIconSize - 1; row >= 0; --row)
        for (int x = 0; x < kIconSize; ++x) bytes.push_back(indices[static_cast<std::size_t>(row * kIconSize + x)]);
    for (int row = kIconSize - 1; row >= 0; --row) {
        std::uint32_t bits = 0;    // a set bit is a transparent pixel, the leftmost the highest
        for (int x = 0; x < kIconSize; ++x)
            if (!opaque[static_cast<std::size_t>(row * kIconSize + x)]) bits |= 0x80000000u >> x;
        for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
    }
    return bytes;
}

} // namespace zentrova::demo
