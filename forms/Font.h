#pragma once

#include <windows.h>

#include <string>

namespace forms {

// The font that controls use unless told otherwise: a Japanese UI font at
// the size of the system's message font.
HFONT DefaultFont();
// The default font, or where a text would not keep to one line of `room`
// pixels in it (a fixed-pitch face, whose full-width characters are wider),
// the largest smaller size of it that keeps it there.
HFONT DefaultFontFitting(const std::wstring& text, int room);
// Whether text can be drawn in the font: where the system has no font at all
// (fontconfig listing none), a font is made but cannot be selected, and a
// control given it fails in its drawing.
bool FontIsUsable(HFONT font);
// A font by face name and size in points, at the screen's DPI. The caller owns it.
HFONT CreatePointFont(const std::wstring& face, int points, BYTE charset, bool bold = false);

} // namespace forms
