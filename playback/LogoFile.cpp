#include "playback/LogoFile.h"

#include "forms/Decimal.h"

#include <array>
#include <cwchar>

namespace zentrova {

namespace {

// One buffer serves every read and every frame written: playing a logo
// writes a frame file many times a second and should not allocate for each.
std::array<std::uint8_t, kLogoReadBytes> gLogoBytes;

} // namespace

std::wstring LogoFilePath(std::int16_t kind, const std::wstring& windowsFolder) {
    switch (kind) {
    case 0: return windowsFolder.substr(0, 2) + L"\\logo.sys";
    case 1: return windowsFolder + L"\\logow.sys";
    case 2: return windowsFolder + L"\\logos.sys";
    default: return std::wstring();
    }
}

std::wstring BundledLogoPath(std::int16_t kind, const std::wstring& programFolder) {
    std::wstring path = LogoFilePath(kind, L"");
    if (!path.empty()) path.insert(0, programFolder + L"\\logos");
    return path;
}

std::wstring FrameFileName(std::uint32_t processId) {
    std::wstring name = L"~logo-";
    name += forms::DecimalText(processId);
    name += L".tmp";
    return name;
}

bool IsFrameFileName(const wchar_t* name) {
    constexpr wchar_t kPrefix[] = L"~logo-", kSuffix[] = L".tmp";
    constexpr std::size_t kPrefixLength = 6, kSuffixLength = 4;
    const std::size_t length = std::wcslen(name);
    if (length <= kPrefixLength + kSuffixLength || std::wcsncmp(name, kPrefix, kPrefixLength) != 0 ||
        std::wcscmp(name + length - kSuffixLength, kSuffix) != 0)
        return false;
    // A process id has at most 10 digits.
    const std::size_t digits = length - kPrefixLength - kSuffixLength;
    if (digits > 10) return false;
    for (std::size_t i = kPrefixLength; i < kPrefixLength + digits; ++i)
        if (name[i] < L'0' || name[i] > L'9') return false;
    return true;
}

bool ReadLogoFile(const std::wstring& path, FileStartReader read, const LogoRecords& out) {
    // Nothing read is refused by DecodeLogo like any file that is too short.
    const std::size_t count = read(path, gLogoBytes);
    return DecodeLogo(std::span<const std::uint8_t>(gLogoBytes.data(), count), out);
}

std::span<const std::uint8_t, kLogoBytes> FrameFileBytes(const LogoRecords& in) {
    const std::span<std::uint8_t, kLogoBytes> frame(gLogoBytes.data(), kLogoBytes);
    EncodeFrame(in, frame);
    return frame;
}

} // namespace zentrova
