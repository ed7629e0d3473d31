/*
 * Converts between stored values and usable settings: SettingsFrom starts from the defaults and
 * overwrites only what passes its check, while StoredFrom fills every value.
 */
#include "saver/SaverSettings.h"

namespace zentrova {

SaverSettings SettingsFrom(const StoredSettings& stored, const std::function<bool(const std::wstring&)>& fileExists) {
    SaverSettings settings;
    if (stored.file) settings.file = *stored.file;
    if (stored.logo && *stored.logo < SaverSettings::kLogoFile) settings.logo = *stored.logo;
    // Needs settings.file set above. If the file does not exist, logo stays 1 but the path is
    // kept.
    if (stored.logo == SaverSettings::kLogoFile && !settings.file.empty() && fileExists(settings.file))
        settings.logo = SaverSettings::kLogoFile;
    // Checked before narrowing to 16 bits, where 65636 would become 100 and pass.
    if (stored.frameTime && *stored.frameTime >= static_cast<std::uint32_t>(SaverSettings::kMinFrameTime) &&
        *stored.frameTime <= static_cast<std::uint32_t>(SaverSettings::kMaxFrameTime))
        settings.frameTime = static_cast<std::int16_t>(*stored.frameTime);
    if (stored.fullScreen && *stored.fullScreen <= 1) settings.fullScreen = *stored.fullScreen == 1;
    return settings;
}

StoredSettings StoredFrom(const SaverSettings& settings) {
    return StoredSettings{settings.logo, settings.file, static_cast<std::uint32_t>(settings.frameTime),
                          settings.fullScreen ? 1u : 0u};
}

} // namespace zentrova
