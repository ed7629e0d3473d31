// The settings that the whole program shares, and the loader's static
// records of the logo it works on.
#pragma once

#include "core/LogoRecords.h"
#include "core/PlayType.h"
#include "core/Truth.h"

#include <array>
#include <cstdint>

namespace zentrova {

extern std::int16_t gPlayType;
extern Times gTimes;
extern std::int16_t gLastFrame;

extern BitmapFileHeader gFileHeader;
extern BitmapInfoHeader gInfoHeader;
extern Palette gPalette;
extern Pixels gPixels;

inline LogoRecords LogoModuleRecords() { return LogoRecords{gFileHeader, gInfoHeader, gPalette, gPixels}; }

} // namespace zentrova
