#include "linklib/ShellLinkFile.h"

#include "base/LittleEndian.h"

#include <limits>

namespace linklib {

namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
// {00021401-0000-0000-C000-000000000046}, as its bytes lie in the file.
constexpr std::uint8_t kLinkClassId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Link flags.
constexpr std::uint32_t kHasLinkInfo = 0x00000002;
constexpr std::uint32_t kHasWorkingDir = 0x00000010;
constexpr std::uint32_t kHasArguments = 0x00000020;
constexpr std::uint32_t kHasIconLocation = 0x00000040;
constexpr std::uint32_t kIsUnicode = 0x00000080;

constexpr std::uint32_t kShowNormal = 1;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x00000001;
// A link-info header this long carries the offsets of the Unicode paths.
constexpr std::uint32_t kLinkInfoHeaderSize = 0x24;
constexpr std::uint32_t kVolumeIdHeaderSize = 0x10;

class Writer {
public:
    void U16(std::uint16_t value) { base::AppendU16(mBytes, value); }
    void U32(std::uint32_t value) { base::AppendU32(mBytes, value); }
    void U64(std::uint64_t value) {
        U32(static_cast<std::uint32_t>(value));
        U32(static_cast<std::uint32_t>(value >> 32));
    }
    void Bytes(const std::uint8_t* data, std::size_t size) { mBytes.insert(mBytes.end(), data, data + size); }
    void ZeroTerminated(const std::string& text) {
        for (char ch : text) mBytes.push_back(static_cast<std::uint8_t>(ch));
        mBytes.push_back(0);
    }
    void ZeroTerminated(const std::u16string& text) {
        for (char16_t ch : text) U16(ch);
        U16(0);
    }
    // A string of the string-data section: its length in characters, then
    // the characters without an end mark.
    void Counted(const std::u16string& text) {
        U16(static_cast<std::uint16_t>(text.size()));
        for (char16_t ch : text) U16(ch);
    }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(mBytes.size()); }
    void PatchU32(std::uint32_t at, std::uint32_t value) { base::PutU32At(mBytes, at, value); }
    std::vector<std::uint8_t> Take() { return std::move(mBytes); }

private:
    std::vector<std::uint8_t> mBytes;
};

// The part of the file that locates the target: a volume record, then the
// local path and an empty common suffix, each in ANSI and in Unicode.
void WriteLinkInfo(Writer& out, const ShellLinkFields& fields) {
    const std::uint32_t start = out.Size();
    out.U32(0);  // size, patched below
    out.U32(kLinkInfoHeaderSize);
    out.U32(kVolumeIdAndLocalBasePath);
    const std::uint32_t offsets = out.Size();
    for (int i = 0; i < 6; ++i) out.U32(0);  // patched below

    // Offsets in this block count from its own start, not from the start of the file, hence the
    // subtraction here and below.
    const std::uint32_t volumeId = out.Size() - start;
    // The record's size includes the label's end mark: a label of 4 bytes gives 16 + 4 + 1 = 21.
    out.U32(kVolumeIdHeaderSize + static_cast<std::uint32_t>(fields.volumeLabelAnsi.size()) + 1);
    out.U32(fields.driveType);
    out.U32(fields.driveSerialNumber);
    // The label follows the 16-byte volume header directly, so its offset equals that header's
    // size.
    out.U32(kVolumeIdHeaderSize);
    out.ZeroTerminated(fields.volumeLabelAnsi);

    const std::uint32_t localBasePath = out.Size() - start;
    out.ZeroTerminated(fields.targetPathAnsi);
    const std::uint32_t commonPathSuffix = out.Size() - start;
    // Even an empty suffix takes its end mark, so its offset points at a real zero byte.
    out.ZeroTerminated(std::string());
    const std::uint32_t localBasePathUnicode = out.Size() - start;
    out.ZeroTerminated(fields.targetPath);
    const std::uint32_t commonPathSuffixUnicode = out.Size() - start;
    out.ZeroTerminated(std::u16string());

    out.PatchU32(start, out.Size() - start);
    out.PatchU32(offsets, volumeId);
    out.PatchU32(offsets + 4, localBasePath);
    out.PatchU32(offsets + 8, 0);  // no network location
    out.PatchU32(offsets + 12, commonPathSuffix);
    out.PatchU32(offsets + 16, localBasePathUnicode);
    out.PatchU32(offsets + 20, commonPathSuffixUnicode);
}

} // namespace

std::optional<std::vector<std::uint8_t>> ShellLinkFileBytes(const ShellLinkFields& fields) {
    if (fields.targetPath.empty()) return std::nullopt;
    // Counted stores a length in 16 bits; for a longer string it would cut the length but still
    // write every character, and a reader would lose its place. The target path is zero-terminated
    // instead and needs no such limit.
    constexpr std::size_t kLongest = std::numeric_limits<std::uint16_t>::max();
    for (const std::u16string* text : {&fields.workingFolder, &fields.arguments, &fields.iconPath}) {
        if (text->size() > kLongest) return std::nullopt;
    }

    std::uint32_t flags = kHasLinkInfo | kIsUnicode;
    if (!fields.workingFolder.empty()) flags |= kHasWorkingDir;
    if (!fields.arguments.empty()) flags |= kHasArguments;
    if (!fields.iconPath.empty()) flags |= kHasIconLocation;

    Writer out;
    out.U32(kHeaderSize);
    out.Bytes(kLinkClassId, sizeof kLinkClassId);
    out.U32(flags);
    out.U32(fields.fileAttributes);
    out.U64(fields.creationTime);
    out.U64(fields.accessTime);
    out.U64(fields.writeTime);
    out.U32(fields.fileSize);
    out.U32(0);  // icon index
    out.U32(kShowNormal);
    out.U16(0);  // no hot key
    // These ten zero bytes bring the header to the 76 it announces: 66 bytes come before them.
    out.U16(0);
    out.U32(0);
    out.U32(0);

    WriteLinkInfo(out, fields);
    // The strings follow in the order of their flags.
    if (flags & kHasWorkingDir) out.Counted(fields.workingFolder);
    if (flags & kHasArguments) out.Counted(fields.arguments);
    if (flags & kHasIconLocation) out.Counted(fields.iconPath);
    out.U32(0);  // no extra data blocks
    return out.Take();
}

} // namespace linklib
