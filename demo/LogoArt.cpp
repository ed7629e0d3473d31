#include "demo/LogoArt.h"

#include "demo/Colours.h"
#include "maker/MakeLogo.h"
#include "maker/Quantise.h"
#include "playback/LogoFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace zentrova::demo {

namespace {

constexpr int kWidth = 320, kHeight = 400;

// ---------------------------------------------------------------------------
// Drawing. The screen shows the 320x400 picture stretched to 4:3, so shapes
// are described on a 640x480 canvas and each file pixel covers 2 x 1.2 of it.

constexpr Rgb kSkyTop{18, 22, 48}, kSkyBottom{5, 6, 15};
constexpr Rgb kTitleTop{244, 246, 252}, kTitleBottom{170, 186, 214};
constexpr Rgb kCaption{128, 146, 178};
constexpr Rgb kTrack{24, 32, 58};
constexpr Rgb kDotIdle{34, 48, 78};
constexpr Rgb kCometBase{14, 46, 60}, kCometWhite{236, 255, 252};

constexpr double kEmblemX = 320, kEmblemY = 166;

double Distance(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// Inside a convex polygon whose corners go round clockwise on the screen.
template <std::size_t N>
bool InPolygon(double x, double y, const std::array<std::array<double, 2>, N>& corners) {
    for (std::size_t i = 0; i < N; ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % N];
        if ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]) < 0) return false;
    }
    return true;
}

// The emblem's Z: two bars joined by a slanted stroke, on the 640x480 canvas.
bool InZ(double x, double y) {
    const double left = kEmblemX - 42, right = kEmblemX + 42;
    const double top = kEmblemY - 44, bottom = kEmblemY + 44, bar = 17;
    if (x >= left && x <= right && ((y >= top && y <= top + bar) || (y >= bottom - bar && y <= bottom)))
        return true;
    const std::array<std::array<double, 2>, 4> stroke{{
        {right - 26, top + bar}, {right, top + bar}, {left + 26, bottom - bar}, {left, bottom - bar}}};
    return InPolygon(x, y, stroke);
}

// A 5x7 block font; each row's bits read from the left.
struct Glyph {
    char letter;
    std::array<std::uint8_t, 7> rows;
};

constexpr Glyph kFont[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
};

bool GlyphCell(char letter, int column, int row) {
    for (const Glyph& glyph : kFont)
        if (glyph.letter == letter) return (glyph.rows[static_cast<std::size_t>(row)] >> (4 - column)) & 1;
    return false;    // a blank, or a letter the font lacks
}

// A line of block letters centred on the screen, measured in file pixels so
// that every block sits on whole pixels and needs no smoothing.
struct TextLine {
    std::string_view text;
    int top;            // file row of the top of the letters
    int blockWidth;     // file pixels
    int blockHeight;    // file rows
    int gap;            // blocks between letters

    int Width() const {
        const int letters = static_cast<int>(text.size());
        return letters * 5 * blockWidth + (letters - 1) * gap * blockWidth;
    }

    // Position within the line's letters as a fraction from its top (0..1),
    // or a negative number outside them.
    double Hit(double x, double y) const {
        const double left = (kWidth - Width()) / 2.0;
        const double dx = x - left, dy = y - top;
        if (dx < 0 || dy < 0 || dy >= 7.0 * blockHeight || dx >= Width()) return -1;
        const int pitch = (5 + gap) * blockWidth;
        const int letter = static_cast<int>(dx) / pitch;
        const int column = static_cast<int>(dx - letter * pitch) / blockWidth;
        const int row = static_cast<int>(dy) / blockHeight;
        if (column >= 5 || !GlyphCell(text[static_cast<std::size_t>(letter)], column, row)) return -1;
        return dy / (7.0 * blockHeight);
    }
};

constexpr TextLine kTitle{"ZENTROVA", 256, 4, 6, 2};

// The band of the starting logo: 240 pixels of 6 wide, each column of blocks
// one palette entry, so rotating the entries runs the colours to the right.
constexpr int kBandLeft = 40, kBandWidth = 240, kBandTop = 352, kBandRows = 6, kBandBlock = 6;

// The waiting logo's ring of dots round the emblem, one palette entry each.
constexpr int kDots = 20;
constexpr double kDotRadius = 130;     // on the 640x480 canvas
constexpr int kDotWidth = 4, kDotRows = 6;  // file pixels: about 8x7 on screen

struct Design {
    DemoKind kind;
    std::int32_t firstRotated;
    TextLine caption;
    Rgb captionColour;
};

Design DesignFor(DemoKind kind) {
    switch (kind) {
    case DemoKind::Starting: return {kind, 216, {"STARTING", 322, 2, 3, 1}, kCaption};
    case DemoKind::Waiting: return {kind, 236, {"PLEASE WAIT", 322, 2, 3, 1}, kCaption};
    case DemoKind::Shutdown: break;
    }
    return {DemoKind::Shutdown, 0, {"SAFE TO SWITCH OFF", 322, 2, 4, 1}, kAmberLight};
}

// The top-left file pixel of dot k, going clockwise from the top.
std::array<int, 2> DotCorner(int k) {
    const double angle = std::numbers::pi * (2.0 * k / kDots - 0.5);
    const double x = (kEmblemX + kDotRadius * std::cos(angle)) / 2;
    const double y = (kEmblemY + kDotRadius * std::sin(angle)) / 1.2;
    return {static_cast<int>(std::lround(x - kDotWidth / 2.0)), static_cast<int>(std::lround(y - kDotRows / 2.0))};
}

int DotAt(int x, int y) {
    static const auto corners = [] {
        std::array<std::array<int, 2>, kDots> all{};
        for (int k = 0; k < kDots; ++k) all[static_cast<std::size_t>(k)] = DotCorner(k);
        return all;
    }();
    for (int k = 0; k < kDots; ++k) {
        const auto& corner = corners[static_cast<std::size_t>(k)];
        if (x >= corner[0] && x < corner[0] + kDotWidth && y >= corner[1] && y < corner[1] + kDotRows) return k;
    }
    return -1;
}

// The palette entry of a pixel that belongs to the animation, or -1.
int AnimatedEntry(const Design& design, int x, int y) {
    if (design.kind == DemoKind::Starting && x >= kBandLeft && x < kBandLeft + kBandWidth && y >= kBandTop &&
        y < kBandTop + kBandRows)
        return 255 - (x - kBandLeft) / kBandBlock;
    if (design.kind == DemoKind::Waiting) {
        // Entry j takes the colour of j + 1 each frame, so counting the
        // entries down clockwise sends the colours clockwise.
        if (const int k = DotAt(x, y); k >= 0) return 255 - k;
    }
    return -1;
}

// The colour of a point of the 640x480 canvas, everything but the animation.
Rgb Shade(const Design& design, double x, double y) {
    Rgb colour = Mix(kSkyTop, kSkyBottom, y / 480);
    const double fromEmblem = Distance(x, y, kEmblemX, kEmblemY);
    colour = Mix(colour, kTealDeep, 0.16 * std::exp(-std::pow(fromEmblem / 190, 2)));

    if (fromEmblem <= 84) colour = Mix(kDiscCentre, kDiscEdge, fromEmblem / 84);
    if (std::abs(fromEmblem - 92) <= 1.4) colour = Mix(colour, kTeal, 0.45);
    if (std::abs(fromEmblem - 106) <= 5.5) colour = Mix(kTeal, kTealDeep, (y - (kEmblemY - 112)) / 224);
    if (InZ(x, y)) colour = Mix(kAmberLight, kAmberDeep, (y - (kEmblemY - 44)) / 88);

    const double fileX = x / 2, fileY = y / 1.2;
    if (const double t = kTitle.Hit(fileX, fileY); t >= 0) colour = Mix(kTitleTop, kTitleBottom, t);
    if (design.caption.Hit(fileX, fileY) >= 0) colour = design.captionColour;

    if (design.kind == DemoKind::Starting && fileX >= kBandLeft - 1 && fileX < kBandLeft + kBandWidth + 1 &&
        fileY >= kBandTop - 1 && fileY < kBandTop + kBandRows + 1)
        colour = kTrack;
    if (design.kind == DemoKind::Shutdown && DotAt(static_cast<int>(fileX), static_cast<int>(fileY)) >= 0)
        colour = kDotIdle;    // the ring stands still once all is done
    return colour;
}

// One loop of the travelling light, 20 entries long: a bright head at entry 0
// and a tail fading over the entries after it.
RgbQuad CometColour(int step) {
    const double glow = std::exp(-step / 3.2);
    const Rgb colour = Mix(Mix(kCometBase, kTeal, std::min(1.0, glow * 1.4)), kCometWhite, std::max(0.0, (glow - 0.55) / 0.45));
    return {static_cast<std::uint8_t>(std::lround(colour.b)), static_cast<std::uint8_t>(std::lround(colour.g)),
            static_cast<std::uint8_t>(std::lround(colour.r)), 0};
}

} // namespace

std::int32_t DemoFirstRotated(DemoKind kind) { return DesignFor(kind).firstRotated; }

std::vector<std::uint8_t> MakeDemoLogo(DemoKind kind) {
    const Design design = DesignFor(kind);
    constexpr int kSamples = 4;    // a side, for smooth edges

    std::vector<int> animated(kPixelBytes);
    std::vector<maker::Colour> drawn(kPixelBytes), still;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
            animated[at] = AnimatedEntry(design, x, y);
            if (animated[at] >= 0) continue;
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgb c = Shade(design, 2.0 * (x + (sx + 0.5) / kSamples), 1.2 * (y + (sy + 0.5) / kSamples));
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            const auto channel = [](double v) { return static_cast<float>(std::clamp(v / (kSamples * kSamples), 0.0, 255.0)); };
            drawn[at] = {channel(sum.r), channel(sum.g), channel(sum.b)};
            still.push_back(drawn[at]);
        }
    }

    const std::size_t stillEntries = design.firstRotated == 0 ? 256 : static_cast<std::size_t>(design.firstRotated);
    // The still part of the picture gets the palette entries below the
    // rotated ones, chosen as the logo maker chooses them, darkest first,
    // which makes the palette easy to read in an editor.
    std::vector<maker::Colour> colours = maker::ChoosePalette(still, stillEntries);
    const auto light = [](const maker::Colour& c) { return 3 * c.r + 6 * c.g + c.b; };
    std::sort(colours.begin(), colours.end(), [&](const maker::Colour& a, const maker::Colour& b) { return light(a) < light(b); });
    Palette palette{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        palette[i] = {static_cast<std::uint8_t>(colours[i].b), static_cast<std::uint8_t>(colours[i].g),
                      static_cast<std::uint8_t>(colours[i].r), 0};
    if (design.firstRotated != 0)
        for (int entry = design.firstRotated; entry < 256; ++entry)
            palette[static_cast<std::size_t>(entry)] = CometColour((entry - design.firstRotated) % 20);

    const maker::NearestColour nearest(colours);
    std::vector<std::uint8_t> pixels(kPixelBytes);
    std::size_t guess = 0;
    for (std::size_t at = 0; at < kPixelBytes; ++at) {
        if (animated[at] >= 0) {
            pixels[at] = static_cast<std::uint8_t>(animated[at]);
            continue;
        }
        guess = nearest.Find(drawn[at], guess);
        pixels[at] = static_cast<std::uint8_t>(guess);
    }

    return maker::LogoFileBytes(*maker::PlainLogo(palette, pixels, design.firstRotated));
}

} // namespace zentrova::demo
