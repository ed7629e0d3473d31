/*
 * Multiplies in 64 bits before the one division, so the product cannot overflow.
 */
#include "base/Twips.h"

#include <cstdint>

namespace base {

namespace {

// Rounds the magnitude, then restores the sign: 8 twips at 96 DPI give 1, and -8 give -1. The
// denominator must be positive.
int RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t magnitude = (numerator < 0 ? -numerator : numerator) * 2 + denominator;
    const std::int64_t rounded = magnitude / (denominator * 2);
    return static_cast<int>(numerator < 0 ? -rounded : rounded);
}

} // namespace

int TwipsToPixels(int twips, int dpi) { return RoundedQuotient(std::int64_t{twips} * dpi, kTwipsPerInch); }

int PixelsToTwips(int pixels, int dpi) { return RoundedQuotient(std::int64_t{pixels} * kTwipsPerInch, dpi); }

} // namespace base
