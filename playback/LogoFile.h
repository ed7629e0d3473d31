// Reading a logo file into the records, and the bytes of a frame file.
#pragma once

#include "playback/LogoFormat.h"

#include <cstdint>
#include <span>
#include <string>

namespace zentrova {

// Reads the file at path from its first byte until bytes is full or the file
// ends, and gives how many bytes it read: 0 when the file cannot be opened or
// is a folder.
using FileStartReader = std::size_t (*)(const std::wstring& path, std::span<std::uint8_t> bytes);

// False when the file cannot be opened, is a folder, is too short or is not a
// logo the player accepts.
bool ReadLogoFile(const std::wstring& path, FileStartReader read, const LogoRecords& out);

// The bytes of the frame file for the records as they are now, in a buffer
// of the frame's own, which the next call overwrites (a read does not).
std::span<const std::uint8_t, kLogoBytes> FrameFileBytes(const LogoRecords& in);

} // namespace zentrova
