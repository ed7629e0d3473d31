/*
 * Turns a picture of RGBA pixels into the bytes of a PNG file. EncodePng writes the signature and
 * header, has Filtered turn the rows into differences that compress well, passes them to
 * ZlibCompress and wraps the result as one data chunk before the end chunk. Chunk frames these
 * parts with a length and a checksum. The pixels are read through raw pointers, so rgba must hold
 * width x height x 4 bytes.
 */
#include "demo/Png.h"

#include "demo/Deflate.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace zentrova::demo {

namespace {

constexpr std::size_t kChannels = 4;

void PutU32Big(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Works a byte at a time from a table built on the first call. The polynomial is bit-reversed, so
// the register shifts right.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Chunk(std::vector<std::uint8_t>& png, std::string_view type, const std::vector<std::uint8_t>& data) {
    PutU32Big(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, which is why typeAt is taken
    // after the length is written.
    PutU32Big(png, Crc32(png.data() + typeAt, png.size() - typeAt));
}

// Picks the neighbour closest to left + up - upLeft. With 10, 20 and 12 the estimate is 18, so up
// wins at a distance of 2. Ties go to left, then up; a decoder repeats this choice, so the order
// must stay.
std::uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Each row with the filter whose output has the smallest sum of magnitudes
// (the usual rule of thumb): runs of small differences compress best.
std::vector<std::uint8_t> Filtered(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba) {
    const std::size_t stride = width * kChannels;
    std::vector<std::uint8_t> out;
    out.reserve(height * (stride + 1));
    std::vector<std::uint8_t> none(stride, 0), candidate(stride), best(stride);
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* line = rgba.data() + row * stride;
        const std::uint8_t* above = row > 0 ? line - stride : none.data();
        std::uint64_t bestCost = UINT64_MAX;
        std::uint8_t bestType = 0;
        for (std::uint8_t type = 0; type <= 4; ++type) {
            std::uint64_t cost = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                const int left = i >= kChannels ? line[i - kChannels] : 0;
                const int up = above[i];
                const int upLeft = i >= kChannels ? above[i - kChannels] : 0;
                int predicted = 0;
                switch (type) {
                case 1: predicted = left; break;
                case 2: predicted = up; break;
                case 3: predicted = (left + up) / 2; break;
                case 4: predicted = Paeth(left, up, upLeft); break;
                default: break;
                }
                // The difference wraps modulo 256: 3 - 5 is stored as 254, and the cost reads it
                // as -2, so small steps either way count as small.
                candidate[i] = static_cast<std::uint8_t>(line[i] - predicted);
                cost += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(candidate[i])));
            }
            // Type 0 beats the starting cost, so best is filled afresh for each row; ties keep the
            // lower type. After the swap candidate holds stale bytes, which the next filter
            // overwrites in full.
            if (cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best.swap(candidate);
            }
        }
        out.push_back(bestType);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32Big(header, width);
    PutU32Big(header, height);
    header.push_back(8);    // bits a channel
    header.push_back(6);    // red, green, blue and alpha
    header.push_back(0);    // deflate
    header.push_back(0);    // the adaptive filters
    header.push_back(0);    // not interlaced
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", ZlibCompress(Filtered(width, height, rgba)));
    Chunk(png, "IEND", {});
    return png;
}

} // namespace zentrova::demo
