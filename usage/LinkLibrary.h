// The program's side of the link library: loaded from the program's folder at
// the first call and kept for the rest of the run.
#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

// Writes linkName + ".lnk" into the folder named relative to the Start menu's
// Programs folder; non-zero on success. All four texts in the ANSI code page.
// Throws forms::DllNotFoundError when the library is missing and
// forms::EntryPointError when it lacks the function.
std::int32_t fCreateShellLink(const std::string& folder, const std::string& linkName, const std::string& target,
                              const std::string& args);

} // namespace zentrova
