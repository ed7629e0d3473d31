// Logo files that are not what a logo should be, and what the player does
// with each: the same table for the loader in the test process and for the
// whole program.
#pragma once

#include "tests/support/Win.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct HostileLogo {
    enum class Shape {
        File,      // the bytes, as a file
        Folder,    // a folder of the logo file's name
        Locked,    // the bytes, held open by the test so that nobody else can open them
    };
    std::string what;
    Shape shape = Shape::File;
    std::vector<std::uint8_t> bytes;
    // The last frame's number when the logo plays (without all frames);
    // nothing when it is refused.
    std::optional<std::int16_t> lastFrame;
    // The run-time error that ends the run instead, 0 for none.
    int error = 0;
};

// Besides the field under test each file is a logo that plays 20 frames.
std::vector<HostileLogo> HostileLogos();

// Puts a hostile logo at a path for one scope and restores what was there.
class PlacedLogo {
public:
    PlacedLogo(const fs::path& path, const HostileLogo& logo);
    PlacedLogo(const PlacedLogo&) = delete;
    PlacedLogo& operator=(const PlacedLogo&) = delete;
    ~PlacedLogo();
    // The logo is in place in the shape asked for.
    bool Ready() const { return mReady; }

private:
    fs::path mPath;
    std::optional<std::vector<std::uint8_t>> mBefore;
    HANDLE mLock = INVALID_HANDLE_VALUE;
    bool mReady = false;
};

} // namespace testing_support
