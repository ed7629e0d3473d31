// Conversions between Unicode text and the system's ANSI code page, for the
// library's ANSI entry and for the ANSI fields of a shortcut.
#pragma once

#include <string>

namespace linklib {

std::string ToAnsi(const std::wstring& text);
std::wstring FromAnsi(const std::string& text);

} // namespace linklib
