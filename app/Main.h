#pragma once

namespace zentrova {

// The program's start: reads the command line, plays the logos or shows the
// usage window, and ends the program. Never returns.
[[noreturn]] void Main();

} // namespace zentrova
