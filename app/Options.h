// The switches the program is started with: which logo screens to play, how,
// and for how long each one is shown.
#pragma once

#include "core/PlayType.h"
#include "base/TextCase.h"

#include <array>
#include <cstdint>
#include <string>

namespace zentrova {

struct Options {
    std::int16_t playType = 0;                      // a sum of PlayTypeBits
    Times times = kDefaultTimes;
};

// Switches are matched without regard to case.
using base::UpperCase;

// True for the command lines that open the usage window: the empty one, and
// "/?" alone, blanks around it left aside.
bool AsksForUsage(const std::wstring& commandLine);

// Expects text already passed through UpperCase. Throws base::OverflowError()
// for a time that does not fit a 16-bit number.
Options ReadSwitches(const std::wstring& upperText);

} // namespace zentrova
