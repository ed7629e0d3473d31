#pragma once

#include <windows.h>

#include <string>

namespace forms {

// The font that controls use unless told otherwise: a Japanese UI font at
// the size of the system's message font.
HFONT DefaultFont();
// A font by face name and size in points, at the screen's DPI. The caller owns it.
HFONT CreatePointFont(const std::wstring& face, int points, BYTE charset, bool bold = false);

} // namespace forms
