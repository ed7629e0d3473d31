// The maker's command-line form for scripts, with no window:
//   /MAKE picture output [/C:n] [/FILL] [/DITHER]
#pragma once

#include "maker/PictureDecoder.h"
#include "maker/Recipe.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace zentrova::maker {

struct MakeCommand {
    std::wstring picture, output;
    Recipe recipe;
};

// Exit codes of the command-line form; nothing is written unless it is kMade.
enum MakeExit : int { kMade = 0, kNotAPicture = 1, kBadCommandLine = 2, kNotWritten = 3 };

// Whether the command line asks for a logo to be made: one of its tokens is
// /MAKE, in any case. Every other command line reads as it always has.
bool IsMakeCommand(const std::wstring& commandLine);

// The picture, the output and the recipe, or nothing when the command line
// is not exactly /MAKE, two paths, and any of /C:n (n from 0 up; 0 and 256 or
// more a still), /FILL and /DITHER. The kind, and the animation unless /C
// makes it a still, follow the output's name as a logo named on the command
// line does (logo.sys, logow.sys, logos.sys; any other a starting logo).
std::optional<MakeCommand> ReadMakeCommand(const std::wstring& commandLine);

using WriteFile = std::function<bool(const std::wstring& path, std::span<const std::uint8_t> bytes)>;

// Makes the logo and writes it; the exit code.
int RunMakeCommand(const std::wstring& commandLine, PictureDecoder& decoder, const WriteFile& write);

} // namespace zentrova::maker
