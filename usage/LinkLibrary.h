// The program's side of the link library: loaded from the program's folder at
// the first call and kept for the rest of the run.
#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

// Writes linkName + ".lnk" into the folder named relative to the Start menu's
// Programs folder; non-zero on success. Through the library's Unicode entry,
// so that no character of a path is lost on the way. Throws
// base::DllNotFoundError when the library is missing and
// base::EntryPointError when it lacks the function.
std::int32_t CreateLinkThroughLibrary(const std::wstring& folder, const std::wstring& linkName,
                                      const std::wstring& target, const std::wstring& args);

} // namespace zentrova
