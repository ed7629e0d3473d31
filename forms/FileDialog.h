// The system's dialog that picks a file to open.
#pragma once

#include "forms/Form.h"

#include <optional>
#include <string>

namespace forms {

// Modal to the form; the chosen file's full path, or nothing when the user
// cancels. filter: pairs of a description and patterns, each ended by a
// zero character, as the system takes them.
std::optional<std::wstring> ChooseFileToOpen(const Form& owner, const std::wstring& title,
                                             const std::wstring& filter, const std::wstring& initialPath);

} // namespace forms
