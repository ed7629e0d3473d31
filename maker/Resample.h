// The picture brought to the logo's 320 × 400 pixels as the logo is shown, at
// 4:3: each logo pixel the average of the picture pixels it covers.
#pragma once

#include "maker/Colour.h"
#include "maker/Picture.h"
#include "maker/Recipe.h"

#include <vector>

namespace zentrova::maker {

inline constexpr int kLogoWidth = 320, kLogoHeight = 400;

// Averaging in linear light keeps the brightness of fine detail (a thin light
// line on dark stays as bright overall); in sRGB values it darkens it.
enum class Light { Linear, Srgb };

struct LogoPicture {
    std::vector<Colour> pixels;     // 320 × 400, top row first
    Colour background;              // the bars' colour, under transparent parts
};

// The colour round the picture's edge, what its transparent parts are shown over.
Colour BorderColour(const Picture& picture);
// An empty picture gives 320 × 400 of black.
LogoPicture FitToLogo(const Picture& picture, Fit fit, Light light = Light::Linear);

} // namespace zentrova::maker
