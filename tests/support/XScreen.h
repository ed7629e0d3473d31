// The screen as the X server shows it, beside Wine's own read of it. Wine
// draws a window into a surface of its own and hands it to X when the
// program goes idle; what a user sees is what X then holds, so a check of a
// picture compares the two.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Pixels of a screen area as X holds them, 0x00RRGGBB row by row from the
// top; nothing when X could not be read.
std::optional<std::vector<std::uint32_t>> CaptureX(const RECT& area);

struct XAgreement {
    bool agreed = false;
    double differing = 1.0;  // share of pixels that differ at the last look
    double xMean = 0.0;      // mean brightness, 0 to 1, of X's picture
    double wineMean = 0.0;   // the same of Wine's read
};
// Polls until X shows the area as Wine's read of it has it, or the time runs out.
XAgreement WaitUntilXShowsWhatWineDrew(const RECT& area,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
// For a test's message: the window's rectangle with the two readings.
std::string Describe(const XAgreement& agreement);

// X's picture of an area, saved as a PNG for a person to look at.
bool SaveXPicture(const RECT& area, const std::string& unixPath);

} // namespace testing_support
