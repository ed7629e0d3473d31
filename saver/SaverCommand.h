// How Windows starts a screen saver: /s to show it, /p <window> for the
// preview inside that window, /c or /c:<window> and nothing for its settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zentrova {

struct SaverCommand {
    enum class Mode { Show, Preview, Settings };
    Mode mode = Mode::Settings;
    // The window that /p draws into or that /c's dialog belongs to, as
    // Windows writes it (a decimal number); nothing when none, or none that
    // reads as a window.
    std::optional<std::uint32_t> window;
};

// The switch in either case, with / or -, its window after a colon or blanks.
// Anything else opens the settings, as with no switch.
SaverCommand ReadSaverCommand(const std::wstring& arguments);

} // namespace zentrova
