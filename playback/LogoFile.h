// Where the logo files live, reading them, and the bytes of a frame file.
#pragma once

#include "playback/LogoFormat.h"

#include <cstdint>
#include <span>
#include <string>

namespace zentrova {

// kind 0 is the starting logo, kept in the root of the boot drive; 1 the
// waiting and 2 the shutdown logo, kept in the Windows folder. Any other kind
// names no file and gives "".
std::wstring LogoFilePath(std::int16_t kind, const std::wstring& windowsFolder);

// Where the logo of that kind that comes with the program lies, after the
// program's folder: in the logos folder beside it under the system file's
// name (\logos\logo.sys, \logos\logow.sys, \logos\logos.sys); null for any
// other kind.
const wchar_t* BundledLogoName(std::int16_t kind);

// The frame file of the process with that id, in a folder: unique to the
// process, so that two copies started from one folder never share it.
std::wstring FrameFileName(std::uint32_t processId);
inline constexpr wchar_t kFrameFilePattern[] = L"~logo-*.tmp";
// Whether the name is one that FrameFileName gives.
bool IsFrameFileName(const wchar_t* name);

// Reads the file at path from its first byte until bytes is full or the file
// ends, and gives how many bytes it read: 0 when the file cannot be opened or
// is a folder.
using FileStartReader = std::size_t (*)(const std::wstring& path, std::span<std::uint8_t> bytes);

// False when the file cannot be opened, is a folder, is too short or is not a
// logo the player accepts.
bool ReadLogoFile(const std::wstring& path, FileStartReader read, const LogoRecords& out);

// The bytes of the frame file for the records as they are now, in a buffer
// that the next call (or the next read) overwrites.
std::span<const std::uint8_t, kLogoBytes> FrameFileBytes(const LogoRecords& in);

} // namespace zentrova
