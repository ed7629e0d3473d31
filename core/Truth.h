// Truth values as the program stores them: -1 true, 0 false.
#pragma once

#include <cstdint>

namespace zentrova {

using Truth = std::int16_t;
inline constexpr Truth kTrue = -1;
inline constexpr Truth kFalse = 0;

} // namespace zentrova
