#include "playback/LogoFile.h"

#include "base/Decimal.h"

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

const wchar_t* BundledLogoName(std::int16_t kind) {
    static constexpr const wchar_t* kNames[] = {L"\\logos\\logo.sys", L"\\logos\\logow.sys", L"\\logos\\logos.sys"};
    return kind < 0 || kind > 2 ? nullptr : kNames[kind];
}

std::wstring FrameFileName(std::uint32_t processId) {
    return L"~logo-" + forms::DecimalText(processId) + L".tmp";
}

bool IsFrameFileName(const wchar_t* name) {
    if (std::wcsncmp(name, L"~logo-", 6) != 0) return false;
    // A process id: 1 to 10 digits.
    const wchar_t* at = name + 6;
    while (*at >= L'0' && *at <= L'9' && at - name <= 16) ++at;
    const std::ptrdiff_t digits = at - name - 6;
    return digits >= 1 && digits <= 10 && std::wcscmp(at, L".tmp") == 0;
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
