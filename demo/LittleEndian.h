// Appending numbers to a file's bytes, lowest byte first. The demo files are
// written with these rather than the player's own code, so that the fixtures
// stay an independent account of the formats.
#pragma once

#include <cstdint>
#include <vector>

namespace zentrova::demo {

inline void PutU16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

} // namespace zentrova::demo
