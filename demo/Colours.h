// The colours that the project's drawings share: the emblem of the demo logos
// is also the program's icon.
#pragma once

namespace zentrova::demo {

struct Rgb {
    double r, g, b;
};

constexpr Rgb Mix(Rgb from, Rgb to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

// The emblem: an amber Z on a dark disc in a teal ring.
constexpr Rgb kTeal{52, 204, 190}, kTealDeep{20, 120, 128};
constexpr Rgb kAmberLight{255, 196, 112}, kAmberDeep{226, 120, 52};
constexpr Rgb kDiscCentre{34, 44, 84}, kDiscEdge{16, 22, 46};

} // namespace zentrova::demo
