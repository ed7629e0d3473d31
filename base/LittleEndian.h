// Numbers in files, lowest byte first: the bitmap headers, the shortcut
// file. Read and written field by field, since the files pack them without
// the padding a compiler may put into a struct. The caller checks that the
// bytes are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace base {

inline std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return U16At(bytes, at) | static_cast<std::uint32_t>(U16At(bytes, at + 2)) << 16;
}

inline void PutU16At(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutU32At(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    PutU16At(bytes, at, static_cast<std::uint16_t>(value));
    PutU16At(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void AppendU16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.resize(bytes.size() + 2);
    PutU16At(bytes, bytes.size() - 2, value);
}
inline void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.resize(bytes.size() + 4);
    PutU32At(bytes, bytes.size() - 4, value);
}

// Reads one field after the other from the start.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}
    std::uint16_t U16() {
        const std::uint16_t value = U16At(mBytes, mAt);
        mAt += 2;
        return value;
    }
    std::uint32_t U32() {
        const std::uint32_t value = U32At(mBytes, mAt);
        mAt += 4;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

private:
    std::span<const std::uint8_t> mBytes;
    std::size_t mAt = 0;
};

// Writes one field after the other from the start.
class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> bytes) : mBytes(bytes) {}
    void U16(std::uint16_t value) {
        PutU16At(mBytes, mAt, value);
        mAt += 2;
    }
    void U32(std::uint32_t value) {
        PutU32At(mBytes, mAt, value);
        mAt += 4;
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }

private:
    std::span<std::uint8_t> mBytes;
    std::size_t mAt = 0;
};

} // namespace base
