/*
 * Reads the orientation number out of the first bytes of a TIFF or JPEG file. A TIFF goes straight
 * to the directory reader; a JPEG is walked segment by segment until its Exif segment, whose
 * contents are the same TIFF structure. Data that is cut short or malformed ends in 1, the value
 * for a picture shown as stored.
 */
#include "maker/Exif.h"

#include <cstddef>

namespace zentrova::maker {

namespace {

// The TIFF structure that both carry: a byte order, 42, then the first directory.
int TiffOrientation(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) return 1;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    // Neither reader checks its range, so each use below is preceded by a size test. The bytes 01
    // 12 read as 274 in a big-endian file, 12 01 in a little-endian one.
    const auto u16 = [&](std::size_t at) -> std::uint32_t {
        const std::uint32_t first = tiff[at], second = tiff[at + 1];
        return little ? first | second << 8 : first << 8 | second;
    };
    const auto u32 = [&](std::size_t at) { return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2); };
    if (u16(2) != 42) return 1;
    const std::size_t directory = u32(4);
    // The size is at least 8 here, so the subtraction cannot wrap.
    if (directory > tiff.size() - 2) return 1;
    const std::size_t entries = u16(directory);
    for (std::size_t k = 0; k < entries; ++k) {
        const std::size_t entry = directory + 2 + 12 * k;
        if (entry + 12 > tiff.size()) break;
        // Tag 274, one SHORT, held in the entry itself.
        if (u16(entry) == 274 && u16(entry + 2) == 3 && u32(entry + 4) == 1) {
            // A SHORT fills the first two of the four value bytes, in either byte order.
            const std::uint32_t value = u16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

} // namespace

int ExifOrientation(std::span<const std::uint8_t> fileStart) {
    const std::span<const std::uint8_t> b = fileStart;
    if (b.size() >= 4 && (b[0] == 'I' || b[0] == 'M')) return TiffOrientation(b);
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return 1;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return 1;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {        // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 1;   // the picture data begins: no Exif before it
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16
        // has its data at 6 and ends at 20.
        const std::size_t length = static_cast<std::size_t>(b[at + 2] << 8 | b[at + 3]);
        if (length < 2) return 1;
        const std::size_t data = at + 4, end = at + 2 + length;
        // Eight bytes cover the length and the six-byte Exif mark. Other segments under this
        // marker are stepped over.
        if (marker == 0xE1 && end <= b.size() && length >= 8 && b[data] == 'E' && b[data + 1] == 'x' &&
            b[data + 2] == 'i' && b[data + 3] == 'f' && b[data + 4] == 0 && b[data + 5] == 0)
            return TiffOrientation(b.subspan(data + 6, end - data - 6));
        at = end;
    }
    return 1;
}

} // namespace zentrova::maker
