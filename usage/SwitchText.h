// The switches that a shortcut carries, written the way the program reads them
// back when it is started through that shortcut.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zentrova {

// One piece per chosen logo or option, then one time per chosen logo; every
// piece ends in a blank, which the reading of a time relies on.
std::wstring BuildSwitchText(std::int16_t playType, const std::array<std::int16_t, 3>& times);

} // namespace zentrova
