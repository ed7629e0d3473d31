// The playback window's frame table: a logo file built into one picture for
// each step of its palette rotation, by way of a frame file that lasts as
// long as the build.
#pragma once

#include "app/Module1.h"
#include "forms/Picture.h"
#include "forms/RowRange.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace zentrova {

class LogoFrames {
public:
    // framePath: where the frames are built, a file that nobody else uses.
    explicit LogoFrames(std::wstring framePath);

    // Builds the frames of one logo file into the table and sets gLastFrame;
    // kTrue when they are ready, kFalse for a file that is no logo the
    // player takes. A file named on the command line whose frames would be
    // no picture is refused like any other that cannot play; a system logo's
    // ends the run with the error report. Handles pending events between two
    // frames.
    Truth LoadLogo(const std::wstring& logoPath, bool named = false);
    // Slots up to gLastFrame hold the logo built last; those above may keep
    // an earlier logo's frames.
    const forms::Picture& Frame(std::size_t slot) const { return mFrames.at(slot); }
    // The rows of the logo built last that differ between its frames.
    const std::vector<forms::RowRange>& ChangingRowRanges() const noexcept { return mChangingRows; }

private:
    std::wstring mFramePath;
    std::array<forms::Picture, 256> mFrames;
    std::vector<forms::RowRange> mChangingRows;
};

// This process's frame file in the folder: two instances started from one
// folder never share one.
std::wstring FrameFilePathIn(const std::wstring& folder);

} // namespace zentrova
