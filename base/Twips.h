// Twips (1440 to the inch) and pixels at a given DPI, by the exact ratio and
// rounded once, to the nearest whole number (halves away from zero). At DPIs
// where a pixel is not a whole number of twips (168, 192) a rounded ratio
// would shrink every control while the fonts follow the true DPI.
// Needs no Windows header: the arithmetic is tested natively.
#pragma once

namespace base {

inline constexpr int kTwipsPerInch = 1440;

int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);

} // namespace base
