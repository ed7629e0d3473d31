// The settings that the whole program shares, and the loader's static
// records of the logo it works on.
#pragma once

#include "playback/LogoFormat.h"

#include <array>
#include <cstdint>

namespace zentrova {

// Truth values as the program stores them: -1 true, 0 false.
using Truth = std::int16_t;
inline constexpr Truth kTrue = -1;
inline constexpr Truth kFalse = 0;

extern std::int16_t gPlayType;
extern std::array<std::int16_t, 3> gTimes;
extern std::int16_t gLastFrame;

extern BitmapFileHeader gFileHeader;
extern BitmapInfoHeader gInfoHeader;
extern Palette gPalette;
extern Pixels gPixels;

inline LogoRecords LogoModuleRecords() { return LogoRecords{gFileHeader, gInfoHeader, gPalette, gPixels}; }

} // namespace zentrova
