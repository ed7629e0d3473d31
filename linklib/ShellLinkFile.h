// The bytes of a shell link (.lnk) file in the published layout: a header, a
// link-info block that locates the target by its local path, in the ANSI code
// page and in Unicode, and the working folder, arguments and icon as Unicode
// strings. The target is found through the link-info block alone; no item
// identifier list is written. Nothing here needs Windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linklib {

struct ShellLinkFields {
    // The target's full path, exactly, and a form of it in the ANSI code page
    // that names the same file (for readers that look at that one only).
    std::u16string targetPath;
    std::string targetPathAnsi;
    std::u16string workingFolder;
    std::u16string arguments;
    std::u16string iconPath;
    // What the header and the volume record say of the target, as the system
    // reports it; zero where it is not known.
    std::uint32_t fileAttributes = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t accessTime = 0;
    std::uint64_t writeTime = 0;
    std::uint32_t fileSize = 0;
    std::uint32_t driveType = 0;
    std::uint32_t driveSerialNumber = 0;
    std::string volumeLabelAnsi;
};

// Nothing when a field cannot be written in this layout: an empty target, or
// a string longer than 65535 characters.
std::optional<std::vector<std::uint8_t>> ShellLinkFileBytes(const ShellLinkFields& fields);

} // namespace linklib
