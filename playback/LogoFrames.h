// The playback window's frame table: a logo file built into one picture for
// each step of its palette rotation, by way of a frame file that lasts as
// long as the build.
#pragma once

#include "core/LogoRecords.h"
#include "forms/Picture.h"
#include "base/RowRange.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrova {

class LogoFrames {
public:
    // framePath: where the frames are built, a file that nobody else uses.
    explicit LogoFrames(std::wstring framePath);

    // Builds the frames of one logo file into the table, reading it into the
    // records and rotating their palette; the number of its last frame
    // (playType's ptAllFrames chooses how many) when they are ready, none for
    // a file that is no logo the player takes. A file named on the command
    // line whose frames would be no picture is refused like any other that
    // cannot play; a system logo's ends the run with the error report.
    // Handles pending events between two frames.
    std::optional<std::int16_t> LoadLogo(const std::wstring& logoPath, const LogoRecords& records,
                                         std::int16_t playType, bool named = false);
    // Slots up to the last frame hold the logo built last; those above may
    // keep an earlier logo's frames.
    const forms::Picture& Frame(std::size_t slot) const { return mFrames.at(slot); }
    // The rows of the logo built last that differ between its frames.
    const std::vector<base::RowRange>& ChangingRowRanges() const noexcept { return mChangingRows; }

private:
    std::wstring mFramePath;
    std::array<forms::Picture, 256> mFrames;
    std::vector<base::RowRange> mChangingRows;
};

// This process's frame file in the folder: two instances started from one
// folder never share one.
std::wstring FrameFilePathIn(const std::wstring& folder);

} // namespace zentrova
