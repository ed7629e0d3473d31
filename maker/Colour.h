// A colour on the way from the picture to the palette: sRGB channels of
// 0 to 255, with room for the fractions that averaging and dithering carry.
#pragma once

namespace zentrova::maker {

struct Colour {
    float r = 0, g = 0, b = 0;
};

inline float DistanceSquared(const Colour& a, const Colour& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

} // namespace zentrova::maker
