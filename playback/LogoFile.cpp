#include "playback/LogoFile.h"

#include "forms/Decimal.h"

#include <array>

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
    const std::wstring system = LogoFilePath(kind, L"");
    return system.empty() ? system : programFolder + L"\\logos" + system;
}

std::wstring FrameFileName(std::uint32_t processId) { return L"~logo-" + forms::DecimalText(processId) + L".tmp"; }

bool IsFrameFileName(const std::wstring& name) {
    const std::wstring prefix = L"~logo-", suffix = L".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::wstring digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // A process id has at most 10 digits.
    return digits.size() <= 10 && digits.find_first_not_of(L"0123456789") == std::wstring::npos;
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
