#include "demo/IconArt.h"

#include "demo/Colours.h"
#include "demo/LittleEndian.h"
#include "demo/Png.h"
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

// A mask row holds a bit a pixel, padded to whole 32-bit words.
std::size_t MaskRowBytes(int size) {
    return (static_cast<std::size_t>(size) + 31) / 32 * 4;
}
std::size_t MaskBytes(int size) {
    return MaskRowBytes(size) * static_cast<std::size_t>(size);
}

// An icon's image is a bitmap of twice the height: the colours, then the mask.
void PutBitmapHeader(std::vector<std::uint8_t>& bytes, int size, int bits, std::size_t imageBytes) {
    PutU32(bytes, 40);
    PutU32(bytes, static_cast<std::uint32_t>(size));
    PutU32(bytes, static_cast<std::uint32_t>(2 * size));
    PutU16(bytes, 1);
    PutU16(bytes, static_cast<std::uint32_t>(bits));
    PutU32(bytes, 0);    // BI_RGB
    PutU32(bytes, static_cast<std::uint32_t>(imageBytes));
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    PutU32(bytes, 0);
}

// The mask, bottom row first: a set bit is a transparent pixel, the leftmost
// the highest. `transparent` takes a pixel's index, top row first.
template <typename Transparent>
void PutMask(std::vector<std::uint8_t>& bytes, int size, Transparent transparent) {
    for (int row = size - 1; row >= 0; --row) {
        std::vector<std::uint8_t> line(MaskRowBytes(size), 0);
        for (int x = 0; x < size; ++x)
            if (transparent(static_cast<std::size_t>(row * size + x)))
                line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
}

// The 32 x 32 image with 256 colours: its bitmap header, palette, colours
// and mask, as an icon file's entry holds them.
std::vector<std::uint8_t> Make256ColourImage() {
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

    std::vector<std::uint8_t> bytes;
    PutBitmapHeader(bytes, kIconSize, 8, kPixels + MaskBytes(kIconSize));
    for (const RgbQuad& entry : palette) {
        bytes.push_back(entry.rgbBlue);
        bytes.push_back(entry.rgbGreen);
        bytes.push_back(entry.rgbRed);
        bytes.push_back(0);
    }
    // Both planes keep the bottom row first.
    for (int row = kIconSize - 1; row >= 0; --row)
        for (int x = 0; x < kIconSize; ++x) bytes.push_back(indices[static_cast<std::size_t>(row * kIconSize + x)]);
    PutMask(bytes, kIconSize, [&](std::size_t at) { return !opaque[at]; });
    return bytes;
}

// An image with 32-bit colour: its bitmap header, the colours with their
// alpha, and a mask for systems that ignore the alpha.
std::vector<std::uint8_t> MakeTrueColourImage(int size) {
    const std::vector<std::uint8_t> rgba = DrawProgramIcon(size);
    const std::size_t pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<std::uint8_t> bytes;
    PutBitmapHeader(bytes, size, 32, 4 * pixels + MaskBytes(size));
    for (int row = size - 1; row >= 0; --row) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* pixel = &rgba[4 * static_cast<std::size_t>(row * size + x)];
            bytes.insert(bytes.end(), {pixel[2], pixel[1], pixel[0], pixel[3]});
        }
    }
    PutMask(bytes, size, [&](std::size_t at) { return rgba[4 * at + 3] == 0; });
    return bytes;
}

} // namespace

std::vector<std::uint8_t> DrawProgramIcon(int size) {
    constexpr int kSamples = 4;    // a side
    const double scale = static_cast<double>(kIconSize) / size;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(4 * static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgb c;
                    if (!Shade((x + (sx + 0.5) / kSamples) * scale, (y + (sy + 0.5) / kSamples) * scale, c)) continue;
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++covered;
                }
            }
            const auto channel = [](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            if (covered == 0) {
                rgba.insert(rgba.end(), {0, 0, 0, 0});
                continue;
            }
            rgba.insert(rgba.end(), {channel(sum.r / covered), channel(sum.g / covered), channel(sum.b / covered),
                                     channel(255.0 * covered / (kSamples * kSamples))});
        }
    }
    return rgba;
}

std::vector<std::uint8_t> MakeProgramIcon() {
    std::vector<std::vector<std::uint8_t>> images;
    for (const int size : kIconSizes) {
        if (size == kIconSize) images.push_back(Make256ColourImage());
        else if (size == 256) images.push_back(EncodePng(256, 256, DrawProgramIcon(256)));
        else images.push_back(MakeTrueColourImage(size));
    }

    std::vector<std::uint8_t> bytes;
    PutU16(bytes, 0);    // reserved
    PutU16(bytes, 1);    // an icon, not a cursor
    PutU16(bytes, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = kIconSizes[i];
        bytes.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));    // 0 stands for 256
        bytes.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
        bytes.push_back(0);    // 0 colours: 256 or more
        bytes.push_back(0);
        PutU16(bytes, 1);    // planes
        PutU16(bytes, size == kIconSize ? 8 : 32);    // bits a pixel
        PutU32(bytes, static_cast<std::uint32_t>(images[i].size()));
        PutU32(bytes, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::vector<std::uint8_t>& image : images) bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
}

} // namespace zentrova::demo
