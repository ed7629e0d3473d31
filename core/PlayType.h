// What is played and how: the option bits, and the times each logo's frames
// stay on the screen.
#pragma once

#include <array>
#include <cstdint>

namespace zentrova {

enum PlayTypeBits : std::int16_t {
    ptStarting = 1,
    ptWaiting = 2,
    ptShutdown = 4,
    ptFullScreen = 8,
    ptAllFrames = 16
};

// Milliseconds for the starting, waiting and shutdown logo.
using Times = std::array<std::int16_t, 3>;
inline constexpr Times kDefaultTimes{200, 1500, 1200};

} // namespace zentrova
