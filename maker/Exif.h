// The orientation a camera records with a photograph (EXIF tag 274): in a
// JPEG's Exif segment, or in the first directory of a TIFF.
#pragma once

#include <cstdint>
#include <span>

namespace zentrova::maker {

// The file's first bytes (the Exif segment comes before the picture data, so
// 128 KiB hold it); 1 to 8, and 1 when the file gives none or makes no sense.
int ExifOrientation(std::span<const std::uint8_t> fileStart);

inline constexpr std::size_t kExifSearchBytes = 128 * 1024;

} // namespace zentrova::maker
