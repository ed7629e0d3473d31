// Where a folder lies as seen from the Start menu's Programs folder: the link
// library names the folder of a new shortcut only that way.
#pragma once

#include <optional>
#include <string>

namespace zentrova {

// The folder relative to the Programs folder, both compared in lower case:
// "" for the Programs folder itself, "." and a path below it, or ".." steps up
// to the deepest leading part of the Programs folder's path found in the
// folder, then down along the rest of the folder; in lower case and without a
// backslash at its end. Nothing when the two lie on different drives, either is
// empty, or the Programs folder's path has no backslash. Throws
// base::SubscriptError() when no leading part of the Programs folder's path
// occurs in the folder at all.
std::optional<std::wstring> RelativeFolder(const std::wstring& programsFolder, const std::wstring& folder);

} // namespace zentrova
