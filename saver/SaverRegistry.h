// The screen saver's settings in the user's part of the registry, under
// HKEY_CURRENT_USER\Software\Zentrova\Screen Saver.
#pragma once

#include "saver/SaverSettings.h"

namespace zentrova {

inline constexpr wchar_t kSaverKey[] = L"Software\\Zentrova\\Screen Saver";

// What is stored, each value that is missing or of another type left out.
StoredSettings ReadStoredSettings();
// The settings a showing uses: the stored ones, the unusable ones as defaults.
SaverSettings ReadSaverSettings();
// False when the key or a value cannot be written.
bool WriteSaverSettings(const SaverSettings& settings);

} // namespace zentrova
