#pragma once

namespace zentrova {

// The screen saver's start: shows it, its preview or its settings, as the
// command line asks, and ends the program. Never returns.
[[noreturn]] void SaverMain();

} // namespace zentrova
