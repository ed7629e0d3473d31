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

// The same in Unicode, for paths that the ANSI code page cannot carry. The
// shortcut locates its target by the exact path and, for readers that know
// only the ANSI code page, by a form of it in that code page that names the
// same file (its short name where the long one does not fit the code page);
// its working folder is the target's folder as Windows writes it ("C:\" in a
// drive root). Non-zero on success; nothing is left behind on failure.
extern "C" std::int32_t WINAPI fCreateShellLinkW(const wchar_t* folder, const wchar_t* linkName,
                                                 const wchar_t* target, const wchar_t* args);

namespace linklib {

inline constexpr wchar_t kFileName[] = L"ZentrovaLink.dll";
inline constexpr char kCreateShellLink[] = "fCreateShellLink";
inline constexpr char kCreateShellLinkW[] = "fCreateShellLinkW";

} // namespace linklib
