#include "maker/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zentrova::maker {

namespace {

float ToLinear(float v) {
    const float s = v / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float linear) {
    const float l = std::clamp(linear, 0.0f, 1.0f);
    const float s = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
    return s * 255.0f;
}

// The channel values in the space where pixels are averaged.
struct Levels {
    std::array<float, 256> of{};
    explicit Levels(Light light) {
        for (int i = 0; i < 256; ++i)
            of[static_cast<std::size_t>(i)] = light == Light::Linear ? ToLinear(static_cast<float>(i))
                                                                    : static_cast<float>(i) / 255.0f;
    }
};

float FromLevel(float level, Light light) {
    return light == Light::Linear ? ToSrgb(level) : std::clamp(level, 0.0f, 1.0f) * 255.0f;
}

struct Tap {
    std::uint32_t source;
    float weight;
};

// For each of `count` logo pixels along one axis, the picture pixels it
// covers and how much of it each covers. Logo coordinate u shows picture
// coordinate (u - offset) * scale + sourceOffset; where it shows nothing of
// the picture (a bar) the weights add up to less than 1.
std::vector<std::vector<Tap>> Taps(int count, double offset, double scale, double sourceOffset,
                                   std::uint32_t sourceSize) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double from = std::max(0.0, (i - offset) * scale + sourceOffset);
        const double to = std::min(static_cast<double>(sourceSize), (i + 1 - offset) * scale + sourceOffset);
        for (double at = std::floor(from); at < to; ++at) {
            const double covered = std::min(to, at + 1) - std::max(from, at);
            if (covered > 1e-9)
                taps[static_cast<std::size_t>(i)].push_back(
                    {static_cast<std::uint32_t>(at), static_cast<float>(covered / scale)});
        }
    }
    return taps;
}

// One axis of the fit: where the picture lies in the logo and which part of
// it shows. `share` is the picture's extent over the logo's, in shown units.
struct Axis {
    double offset = 0, scale = 1, sourceOffset = 0;
};

Axis FitAxis(int logoSize, std::uint32_t sourceSize, double share) {
    Axis axis;
    if (share <= 1) {          // the picture covers part of the logo (a bar on each side)
        const double size = logoSize * share;
        axis.offset = (logoSize - size) / 2;
        axis.scale = sourceSize / size;
    } else {                   // the picture is cropped to the logo
        const double shown = sourceSize / share;
        axis.sourceOffset = (sourceSize - shown) / 2;
        axis.scale = shown / logoSize;
    }
    return axis;
}

} // namespace

Colour BorderColour(const Picture& picture) {
    if (picture.width == 0 || picture.height == 0) return {};
    // Averaged in linear light and weighted by opacity: a transparent border
    // says nothing of the colour, and then the bars are black.
    const Levels levels(Light::Linear);
    double r = 0, g = 0, b = 0, weight = 0;
    const auto add = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
        const double alpha = (p >> 24) / 255.0;
        r += alpha * levels.of[(p >> 16) & 255];
        g += alpha * levels.of[(p >> 8) & 255];
        b += alpha * levels.of[p & 255];
        weight += alpha;
    };
    for (std::uint32_t x = 0; x < picture.width; ++x) {
        add(x, 0);
        if (picture.height > 1) add(x, picture.height - 1);
    }
    for (std::uint32_t y = 1; y + 1 < picture.height; ++y) {
        add(0, y);
        if (picture.width > 1) add(picture.width - 1, y);
    }
    const double edge = 2.0 * (picture.width + picture.height);
    if (weight < edge * 0.05) return {};
    return {ToSrgb(static_cast<float>(r / weight)), ToSrgb(static_cast<float>(g / weight)),
            ToSrgb(static_cast<float>(b / weight))};
}

LogoPicture FitToLogo(const Picture& picture, Fit fit, Light light) {
    LogoPicture logo;
    logo.pixels.resize(static_cast<std::size_t>(kLogoWidth) * kLogoHeight);
    if (picture.width == 0 || picture.height == 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height)
        return logo;
    logo.background = BorderColour(picture);

    // Shown at 4:3: the picture's shape beside the screen's decides which
    // side bars (Whole) or crops (Fill).
    const double shape = static_cast<double>(picture.width) / picture.height / (4.0 / 3.0);
    const bool wider = shape > 1;
    double shareX = 1, shareY = 1;
    if (fit == Fit::Whole) (wider ? shareY : shareX) = wider ? 1 / shape : shape;
    else (wider ? shareX : shareY) = wider ? shape : 1 / shape;
    const Axis ax = FitAxis(kLogoWidth, picture.width, shareX), ay = FitAxis(kLogoHeight, picture.height, shareY);
    const auto columns = Taps(kLogoWidth, ax.offset, ax.scale, ax.sourceOffset, picture.width);
    const auto rows = Taps(kLogoHeight, ay.offset, ay.scale, ay.sourceOffset, picture.height);

    // Each picture row is reduced to the logo's width once, then added to the
    // logo rows that cover it; colours are averaged premultiplied by opacity.
    std::vector<std::vector<std::pair<int, float>>> usedBy(picture.height);
    for (int y = 0; y < kLogoHeight; ++y)
        for (const Tap& tap : rows[static_cast<std::size_t>(y)]) usedBy[tap.source].push_back({y, tap.weight});

    const Levels levels(light);
    const std::size_t logoCount = logo.pixels.size();
    std::vector<std::array<float, 4>> sums(logoCount, std::array<float, 4>{});
    std::vector<std::array<float, 4>> source(picture.width), reduced(kLogoWidth);
    for (std::uint32_t sy = 0; sy < picture.height; ++sy) {
        if (usedBy[sy].empty()) continue;
        const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(sy) * picture.width;
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const std::uint32_t p = row[x];
            const float alpha = static_cast<float>(p >> 24) / 255.0f;
            source[x] = {levels.of[(p >> 16) & 255] * alpha, levels.of[(p >> 8) & 255] * alpha,
                         levels.of[p & 255] * alpha, alpha};
        }
        for (int x = 0; x < kLogoWidth; ++x) {
            std::array<float, 4> sum{};
            for (const Tap& tap : columns[static_cast<std::size_t>(x)])
                for (std::size_t k = 0; k < 4; ++k) sum[k] += source[tap.source][k] * tap.weight;
            reduced[static_cast<std::size_t>(x)] = sum;
        }
        for (const auto& [y, weight] : usedBy[sy]) {
            std::array<float, 4>* out = sums.data() + static_cast<std::size_t>(y) * kLogoWidth;
            for (std::size_t x = 0; x < kLogoWidth; ++x)
                for (std::size_t k = 0; k < 4; ++k) out[x][k] += reduced[x][k] * weight;
        }
    }

    // What the picture leaves uncovered, by transparency or by a bar, shows
    // the background.
    const auto level = [&](float v) {
        return light == Light::Linear ? ToLinear(v) : v / 255.0f;
    };
    const std::array<float, 3> under{level(logo.background.r), level(logo.background.g), level(logo.background.b)};
    for (std::size_t i = 0; i < logoCount; ++i) {
        const float rest = std::max(0.0f, 1.0f - sums[i][3]);
        logo.pixels[i] = {FromLevel(sums[i][0] + rest * under[0], light), FromLevel(sums[i][1] + rest * under[1], light),
                          FromLevel(sums[i][2] + rest * under[2], light)};
    }
    return logo;
}

} // namespace zentrova::maker
