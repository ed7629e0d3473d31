// The demo logos, which the project draws itself, so that a fresh
// installation has logos to play.
#pragma once

#include <cstdint>
#include <vector>

namespace zentrova::demo {

enum class DemoKind { Starting, Waiting, Shutdown };

// The palette entry from which the demo logo of that kind rotates.
std::int32_t DemoFirstRotated(DemoKind kind);

// The demo designs: valid logos of 320x400, 8 bits a pixel, 256 colours.
std::vector<std::uint8_t> MakeDemoLogo(DemoKind kind);

} // namespace zentrova::demo
