/*
 * Turns a decoded picture into the bytes of an 8-bit bitmap logo. The picture is fitted to the
 * logo's size, reduced to a palette and one index per pixel, and then placed in the logo's
 * records, which are encoded as the file. Entries from the start index up are the ones that
 * rotate, so each kind of animation arranges its palette around that index. Pixels stay top row
 * first until the records are filled.
 */
#include "maker/MakeLogo.h"

#include "maker/Band.h"
#include "maker/Quantise.h"
#include "maker/Resample.h"
#include "playback/LogoFormat.h"

#include <algorithm>
#include <span>

namespace zentrova::maker {

namespace {

constexpr std::size_t kWidth = static_cast<std::size_t>(kLogoWidth);

// The casts drop fractions, so channels must lie within 0 to 255. The record holds blue first.
RgbQuad Quad(const Colour& c) {
    return {static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.r), 0};
}

} // namespace

std::unique_ptr<LogoStore> PlainLogo(const Palette& palette, std::span<const std::uint8_t> topRowFirst,
                                     std::int32_t firstRotated) {
    auto logo = std::make_unique<LogoStore>();
    logo->fileHeader = {0x4D42, static_cast<std::uint32_t>(kLogoBytes), 0, 0, static_cast<std::uint32_t>(kPixelOffset)};
    logo->infoHeader = {static_cast<std::uint32_t>(kInfoHeaderBytes), kLogoWidth, kLogoHeight, 1, 8, 0,
                        static_cast<std::uint32_t>(kPixelBytes), 0, 0, 256, firstRotated};
    logo->palette = palette;
    // The first row drawn becomes the last in the file: row 0 goes to offset 399 * 320 = 127,680.
    for (std::size_t row = 0; row < static_cast<std::size_t>(kLogoHeight); ++row)
        std::copy_n(topRowFirst.begin() + static_cast<std::ptrdiff_t>(row * kWidth), kWidth,
                    logo->pixels.begin() + static_cast<std::ptrdiff_t>((kLogoHeight - 1 - row) * kWidth));
    return logo;
}

std::vector<std::uint8_t> LogoFileBytes(LogoStore& logo) {
    std::vector<std::uint8_t> bytes(kLogoBytes);
    EncodeFrame(logo.Records(), std::span<std::uint8_t, kLogoBytes>(bytes.data(), kLogoBytes));
    return bytes;
}

std::vector<std::uint8_t> MakeLogo(const Picture& picture, const Recipe& recipe) {
    if (picture.width == 0 || picture.height == 0) return {};
    const LogoPicture shown = FitToLogo(picture, recipe.fit, Light::Linear);
    // A start index of 0 leaves no fixed entries, and the logo is made as a still whatever the
    // recipe's animation says.
    const int c = StartIndexOf(recipe);
    const Animation animation = c == 0 ? Animation::Still : recipe.animation;

    std::vector<std::uint8_t> indices(shown.pixels.size());   // top row first
    Palette palette{};
    if (animation == Animation::Band) {
        // The picture gets entries 0..c-1 above and below the band; the band
        // the rotating ones.
        constexpr std::size_t above = static_cast<std::size_t>(kBandTop) * kWidth;
        constexpr std::size_t below = static_cast<std::size_t>(kBandTop + kBandRows) * kWidth;
        const std::span<const Colour> all(shown.pixels);
        // The band covers its own rows, so their pixels take no part in choosing colours. What
        // remains is whole rows, and kWidth still describes it for the dithering.
        std::vector<Colour> outside(all.begin(), all.begin() + above);
        outside.insert(outside.end(), all.begin() + below, all.end());
        std::vector<Colour> still = ChoosePalette(outside, static_cast<std::size_t>(c));
        if (recipe.dither) still = PaletteForDither(outside, kWidth, std::move(still));
        MapToPalette(all.first(above), kWidth, still, recipe.dither, std::span(indices).first(above));
        MapToPalette(all.subspan(below), kWidth, still, recipe.dither, std::span(indices).subspan(below));
        // If fewer than c colours come back, the entries between them and the band stay zero.
        for (std::size_t i = 0; i < still.size(); ++i) palette[i] = Quad(still[i]);

        // With c = 236 the band rotates 20 entries, 236 to 255. BandEntry stays below that count,
        // so the sum stored in a pixel fits a byte.
        const int entries = 256 - c;
        const std::vector<Colour> band = BandColours(recipe.bandColours, entries, outside);
        for (int i = 0; i < entries; ++i) palette[static_cast<std::size_t>(c + i)] = Quad(band[static_cast<std::size_t>(i)]);
        for (std::size_t i = above; i < below; ++i)
            indices[i] = static_cast<std::uint8_t>(c + BandEntry(static_cast<int>(i % kWidth), entries));
    } else {
        std::vector<Colour> colours = ChoosePalette(shown.pixels, 256);
        if (recipe.dither) colours = PaletteForDither(shown.pixels, kWidth, std::move(colours));
        MapToPalette(shown.pixels, kWidth, colours, recipe.dither, indices);
        if (animation == Animation::AllColours) {
            const std::vector<std::size_t> order = CycleOrder(colours, static_cast<std::size_t>(c));
            // The order maps new places to old ones, while the pixels need the reverse. With order
            // {2, 0, 1}, old index 2 becomes 0 and new entry 0 takes old colour 2, so the picture
            // looks the same after both are renumbered.
            std::vector<std::uint8_t> newIndex(colours.size());
            std::vector<Colour> reordered(colours.size());
            for (std::size_t i = 0; i < order.size(); ++i) {
                newIndex[order[i]] = static_cast<std::uint8_t>(i);
                reordered[i] = colours[order[i]];
            }
            // Pixels and palette have to change together; one without the other would scramble the
            // colours.
            for (std::uint8_t& index : indices) index = newIndex[index];
            colours = std::move(reordered);
        }
        for (std::size_t i = 0; i < colours.size(); ++i) palette[i] = Quad(colours[i]);
    }

    return LogoFileBytes(*PlainLogo(palette, indices, c));
}

} // namespace zentrova::maker
