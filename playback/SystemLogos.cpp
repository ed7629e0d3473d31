#include "playback/SystemLogos.h"

#include "forms/Application.h"
#include "playback/LogoPaths.h"

#include <windows.h>

#include <array>

namespace zentrova {

namespace {

// Through the Unicode call, which keeps every character of the folder's name.
// A name too long for the buffer counts as no folder: no logo is looked for there.
std::wstring WindowsFolder() {
    std::array<wchar_t, 255> buffer{};
    const UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return {};
    return std::wstring(buffer.data(), length);
}

} // namespace

LogoSource SystemLogos(std::vector<std::wstring> namedFiles) {
    return LogoSource(
        [](std::int16_t kind) {
            // A system of today keeps no logo files: the program's own play
            // instead. A system file that is there plays, or is refused, as it is.
            const std::wstring system = LogoFilePath(kind, WindowsFolder());
            const wchar_t* bundled = BundledLogoName(kind);
            if (!bundled || GetFileAttributesW(system.c_str()) != INVALID_FILE_ATTRIBUTES) return system;
            return forms::App::Path().append(bundled);
        },
        std::move(namedFiles));
}

} // namespace zentrova
