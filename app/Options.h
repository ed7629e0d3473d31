// The switches the program is started with: which logo screens to play, how,
// and for how long each one is shown.
#pragma once

#include "forms/TextCase.h"

#include <array>
#include <cstdint>
#include <string>

namespace zentrova {

enum PlayTypeBits : std::int16_t {
    ptStarting = 1,
    ptWaiting = 2,
    ptShutdown = 4,
    ptFullScreen = 8,
    ptAllFrames = 16
};

struct Options {
    std::int16_t playType = 0;                      // a sum of PlayTypeBits
    std::array<std::int16_t, 3> times{200, 1500, 1200};
};

// Switches are matched without regard to case.
using forms::UpperCase;

// True for the command lines that open the usage window: the empty one, and
// "/?" alone, blanks around it left aside.
bool AsksForUsage(const std::wstring& commandLine);

// Expects text already passed through UpperCase. Throws forms::OverflowError()
// for a time that does not fit a 16-bit number.
Options ReadSwitches(const std::wstring& upperText);

} // namespace zentrova
