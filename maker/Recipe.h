// What the maker is asked to make of a picture: the kind of logo, how the
// picture fills it, and how its colours move.
#pragma once

#include <string>
#include <vector>

namespace zentrova::maker {

// Whole: the whole picture, with bars in a colour from its border where its
// shape differs from the screen's. Fill: the screen filled, the picture cropped.
enum class Fit { Whole, Fill };
// Still: nothing moves. Band: a strip of rows near the bottom whose colours
// move, as in a starting logo. AllColours: every colour from the start index up
// moves through the picture's own colours.
enum class Animation { Still, Band, AllColours };

struct Recipe {
    int kind = 0;                       // 0 starting, 1 waiting, 2 shutdown
    Fit fit = Fit::Whole;
    Animation animation = Animation::Band;
    int bandColours = 0;                // 0: colours taken from the picture; 1..N: BandPresetNames()[n - 1]
    bool dither = false;
    int startIndex = -1;                // c, the first rotated entry; -1: DefaultStartIndex(kind, animation)
};

// The animation a logo of this kind gets unless told otherwise.
Animation DefaultAnimation(int kind);
// The start index c for the kind and animation: 0 for a still.
int DefaultStartIndex(int kind, Animation animation);
// The start index a recipe comes to: its own, or the default; 0 for a still,
// and never outside 0..255.
int StartIndexOf(const Recipe& recipe);
// The band's preset colours, by name as the maker window lists them.
std::vector<std::wstring> BandPresetNames();

} // namespace zentrova::maker
