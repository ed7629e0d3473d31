/*
 * Maps a logo kind to a file path by two independent, stateless lookups over the same three kinds.
 */
#include "playback/LogoPaths.h"

namespace zentrova {

std::wstring LogoFilePath(std::int16_t kind, const std::wstring& windowsFolder) {
    switch (kind) {
    // The first two characters are the drive: C:\Windows gives C:\logo.sys.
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

} // namespace zentrova
