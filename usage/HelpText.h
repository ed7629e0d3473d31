// The usage window's help text: how to put the switches into a shortcut, with
// three examples. Knows no window, so that it is tested on its own.
#pragma once

#include <string>

namespace zentrova {

// The 39 lines of the help text, each ending in CR LF; the last line credits
// the program and names its version.
std::wstring BuildHelpText(unsigned major, unsigned minor, unsigned revision);

} // namespace zentrova
