// What the screen saver plays, and how: kept between runs by the settings
// dialog, read by every showing and preview.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zentrova {

struct SaverSettings {
    // 0 starting, 1 waiting, 2 shutdown logo (the logo kinds), 3 the file.
    static constexpr std::uint32_t kLogoFile = 3;
    static constexpr std::int16_t kMinFrameTime = 10;
    static constexpr std::int16_t kMaxFrameTime = 5000;

    std::uint32_t logo = 1;
    std::wstring file;
    // Milliseconds each frame stays: the waiting logo's own time.
    std::int16_t frameTime = 1500;
    // Otherwise a quarter of the screen, centred.
    bool fullScreen = true;

    bool operator==(const SaverSettings&) const = default;
};

// The values as stored; nothing for one that is missing or of another type.
struct StoredSettings {
    std::optional<std::uint32_t> logo;
    std::optional<std::wstring> file;
    std::optional<std::uint32_t> frameTime;
    std::optional<std::uint32_t> fullScreen;
};

// Each value that cannot be used takes its default: a logo number out of
// range, a file that does not exist (then the waiting logo), a time outside
// the dialog's range, a full-screen value other than 0 or 1.
SaverSettings SettingsFrom(const StoredSettings& stored, const std::function<bool(const std::wstring&)>& fileExists);
StoredSettings StoredFrom(const SaverSettings& settings);

} // namespace zentrova
