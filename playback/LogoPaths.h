// Where the logo files live: the system's, and those that come with the
// program.
#pragma once

#include <cstdint>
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

} // namespace zentrova
