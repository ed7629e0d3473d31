// The name of the frame file, by which each process knows its own and the
// sweep knows those that were left.
#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

// The frame file of the process with that id, in a folder: unique to the
// process, so that two copies started from one folder never share it.
std::wstring FrameFileName(std::uint32_t processId);
inline constexpr wchar_t kFrameFilePattern[] = L"~logo-*.tmp";
// Whether the name is one that FrameFileName gives.
bool IsFrameFileName(const wchar_t* name);

} // namespace zentrova
