// Any bytes as a picture and a recipe for the logo maker, and as the start of
// a file whose Exif orientation is read: the maker always writes a logo that
// the player plays, with the start index the recipe comes to and the band
// where it belongs, and reading the orientation never leaves the bytes.
//   byte 0: fit, animation, dither and band colours; byte 1: start index
//   (255: the default); bytes 2 and 3: width and height less 1 (up to 64 each);
//   then the pixels, 0xAARRGGBB little-endian, repeated to fill the picture.
#include "maker/Band.h"
#include "maker/Exif.h"
#include "maker/MakeLogo.h"
#include "maker/Orientation.h"
#include "playback/LogoFormat.h"

#include <cstdlib>
#include <span>

namespace {

using namespace zentrova;
using namespace zentrova::maker;

void Require(bool holds) {
    if (!holds) std::abort();
}

LogoStore gLogo;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int orientation = ExifOrientation(std::span<const std::uint8_t>(data, size));
    Require(orientation >= 1 && orientation <= 8);
    if (size < 8) return 0;

    Recipe recipe;
    recipe.fit = data[0] & 1 ? Fit::Fill : Fit::Whole;
    recipe.animation = static_cast<Animation>((data[0] >> 1) % 3);
    recipe.dither = (data[0] & 8) != 0;
    recipe.bandColours = (data[0] >> 4) % 7;
    recipe.startIndex = data[1] == 255 ? -1 : data[1];
    recipe.kind = data[1] % 3;
    Picture picture{std::uint32_t{data[2]} % 64 + 1, std::uint32_t{data[3]} % 64 + 1, {}};
    const std::size_t count = (size - 4) / 4;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint8_t* p = data + 4 + 4 * (i % count);
        picture.pixels[i] = p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    }
    picture = Oriented(picture, orientation);

    const std::vector<std::uint8_t> file = MakeLogo(picture, recipe);
    Require(file.size() == kLogoBytes);
    Require(DecodeLogo(file, gLogo.Records()));
    const int c = StartIndexOf(recipe);
    Require(gLogo.infoHeader.biClrImportant == c);
    if (recipe.animation == Animation::Band && c > 0)
        for (std::size_t i = 0; i < kPixelBytes; ++i)
            Require((gLogo.pixels[i] >= c) == InBand(399 - static_cast<int>(i / 320)));
    return 0;
}
