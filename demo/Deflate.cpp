/*
 * Compresses the data into a single block between a two-byte zlib header and a checksum. At each
 * step the longest match found among earlier positions with the same hash is taken at once;
 * without one, a single byte goes out as a literal. Match and Literal turn these choices into
 * symbols, which BitWriter packs into the output. Positions inside a match are entered in the
 * chains too, so later searches can start from them.
 */
#include "demo/Deflate.h"

#include <array>
#include <cstddef>

namespace zentrova::demo {

namespace {

constexpr std::size_t kWindow = 32768, kMinMatch = 3, kMaxMatch = 258;
// The chain limit bounds the time spent on repetitive data, at the price of sometimes missing a
// longer match further back.
constexpr std::size_t kHashBits = 15, kMaxChain = 128;

// Bits go into each byte from its lowest bit up.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : mOut(out) {}
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    // Huffman codes go out from their highest bit down.
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    // Serves full bytes and the last partial one, whose unused high bits stay 0. On a byte
    // boundary it adds nothing.
    void Flush() {
        if (mCount > 0) mOut.push_back(mByte);
        mByte = 0;
        mCount = 0;
    }

private:
    void Bit(std::uint32_t bit) {
        mByte = static_cast<std::uint8_t>(mByte | bit << mCount);
        if (++mCount == 8) Flush();
    }
    std::vector<std::uint8_t>& mOut;
    std::uint8_t mByte = 0;
    int mCount = 0;
};

// Takes literals, the end mark 256 and length symbols alike, since they share one fixed code
// table. Symbol 65 goes out as 0x71 in 8 bits, symbol 256 as seven zero bits.
void Literal(BitWriter& bits, std::uint32_t symbol) {
    if (symbol < 144) bits.Code(0x30 + symbol, 8);
    else if (symbol < 256) bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280) bits.Code(symbol - 256, 7);
    else bits.Code(0xC0 + symbol - 280, 8);
}

constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                       33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                       1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768, or the downward searches run past the
// first entry. Length 20 takes base 19, so symbol 269 and an extra 1 in 2 bits; distance 100 takes
// base 97, so code 13 and an extra 3 in 5 bits.
void Match(BitWriter& bits, std::size_t length, std::size_t distance) {
    std::size_t code = kLengthBase.size() - 1;
    while (kLengthBase[code] > length) --code;
    Literal(bits, static_cast<std::uint32_t>(257 + code));
    bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
    std::size_t far = kDistanceBase.size() - 1;
    while (kDistanceBase[far] > distance) --far;
    bits.Code(static_cast<std::uint32_t>(far), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[far]), kDistanceExtra[far]);
}

// Reads three bytes, so both callers first check that at + 3 is within the data.
std::uint32_t Hash(const std::vector<std::uint8_t>& data, std::size_t at) {
    const std::uint32_t three = std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
                                std::uint32_t{data[at + 2]} << 16;
    return (three * 2654435761u) >> (32 - kHashBits);
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        // Reducing at each byte keeps both sums below 65521, so neither addition can overflow.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

} // namespace

std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data) {
    // Deflate with a 32 KB window, no preset dictionary, the default level.
    std::vector<std::uint8_t> out{0x78, 0x9C};
    BitWriter bits(out);
    bits.Bits(1, 1);    // the last block
    bits.Bits(1, 2);    // fixed codes

    constexpr std::size_t kNone = SIZE_MAX;
    // head holds the latest position for each hash, and previous links a position to the one
    // before it with the same hash; kNone ends a chain.
    std::vector<std::size_t> head(std::size_t{1} << kHashBits, kNone), previous(data.size(), kNone);
    const auto insert = [&](std::size_t at) {
        if (at + kMinMatch > data.size()) return;
        const std::uint32_t hash = Hash(data, at);
        previous[at] = head[hash];
        head[hash] = at;
    };
    std::size_t at = 0;
    while (at < data.size()) {
        std::size_t bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= data.size()) {
            const std::size_t limit = std::min(kMaxMatch, data.size() - at);
            std::size_t chain = 0;
            // Chains run from the newest position back, so the first candidate outside the window
            // ends the search.
            for (std::size_t candidate = head[Hash(data, at)];
                 candidate != kNone && at - candidate <= kWindow && chain < kMaxChain;
                 candidate = previous[candidate], ++chain) {
                std::size_t length = 0;
                while (length < limit && data[candidate + length] == data[at + length]) ++length;
                // Comparing real bytes makes hash collisions harmless. A match may overlap the
                // current position: in "aaaaaa" the first byte is a literal and the rest a match
                // of length 5 at distance 1. Only a strictly longer match replaces the best, so
                // the nearest of equals wins.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - candidate;
                    if (length == limit) break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            Match(bits, bestLength, bestDistance);
            for (std::size_t i = 0; i < bestLength; ++i) insert(at + i);
            at += bestLength;
        } else {
            Literal(bits, data[at]);
            insert(at);
            ++at;
        }
    }
    Literal(bits, 256);    // the end of the block
    // The checksum is appended straight to out, so the pending bits have to be written first.
    bits.Flush();

    const std::uint32_t adler = Adler32(data);
    // Highest byte first, as zlib wants it, unlike the bit order within the block.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

} // namespace zentrova::demo
