// The link library: writes shell shortcuts into a folder named relative to
// the Start menu's Programs folder. The program loads it from its own folder
// at the first call.
#pragma once

#include <windows.h>

#include <cstdint>

// folder: relative to the Programs folder, "" for that folder itself, "." and
// ".." steps allowed; linkName: the shortcut's file name without ".lnk";
// target: the full path of the program the shortcut starts; args: what it
// passes. All four in the system's ANSI code page. Non-zero on success.
extern "C" std::int32_t WINAPI fCreateShellLink(const char* folder, const char* linkName, const char* target,
                                                const char* args);

namespace linklib {

inline constexpr wchar_t kFileName[] = L"ZentrovaLink.dll";
inline constexpr char kCreateShellLink[] = "fCreateShellLink";

} // namespace linklib
