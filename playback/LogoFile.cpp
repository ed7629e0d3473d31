#include "playback/LogoFile.h"

#include <array>

namespace zentrova {

namespace {

// One buffer for every read and one for every frame written, each reused:
// playing a logo writes a frame file many times a second and should not
// allocate for each.
std::array<std::uint8_t, kLogoReadBytes> gReadBytes;
std::array<std::uint8_t, kLogoBytes> gFrameBytes;

} // namespace

bool ReadLogoFile(const std::wstring& path, FileStartReader read, const LogoRecords& out) {
    // Nothing read is refused by DecodeLogo like any file that is too short.
    const std::size_t count = read(path, gReadBytes);
    return DecodeLogo(std::span<const std::uint8_t>(gReadBytes.data(), count), out);
}

std::span<const std::uint8_t, kLogoBytes> FrameFileBytes(const LogoRecords& in) {
    EncodeFrame(in, gFrameBytes);
    return gFrameBytes;
}

} // namespace zentrova
