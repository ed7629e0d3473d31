// Conversions between the program's Unicode text and the system's ANSI code
// page, for the calls that take ANSI text.
#pragma once

#include <string>

namespace forms {

std::string ToAnsi(const std::wstring& text);
std::wstring FromAnsi(const std::string& text);
// The text of a zero-filled buffer up to its first zero character.
std::wstring FromAnsiBuffer(const char* buffer, std::size_t size);

} // namespace forms
