// The standard error report: a message box that names the error, then the
// program ends with a non-zero exit code.
#pragma once

#include "base/Error.h"

namespace forms {

inline constexpr unsigned kErrorExitCode = 1;

[[noreturn]] void ReportErrorAndEnd(const base::Error& error) noexcept;
// For use inside a catch block: reports whatever is being handled.
[[noreturn]] void ReportCurrentExceptionAndEnd() noexcept;

// Runs code from a window procedure or the entry point: an error ends the
// program with the report instead of unwinding into Windows.
template <class F>
void RunGuarded(F&& code) noexcept {
    try {
        code();
    } catch (...) {
        ReportCurrentExceptionAndEnd();
    }
}

// Ends the program at once, whatever windows are still open.
[[noreturn]] void EndProgram(unsigned exitCode = 0) noexcept;

} // namespace forms
