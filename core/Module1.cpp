#include "core/Module1.h"

namespace zentrova {

std::int16_t gPlayType = 0;
Times gTimes{0, 0, 0};
std::int16_t gLastFrame = 0;

BitmapFileHeader gFileHeader{};
BitmapInfoHeader gInfoHeader{};
// Static so that no logo needs a fresh allocation of its 128,000 pixels.
Palette gPalette{};
Pixels gPixels{};

} // namespace zentrova
