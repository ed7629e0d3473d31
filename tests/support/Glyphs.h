// Japanese text drawn in a font without its characters: each character
// comes out as the font's missing-glyph box, all of them the same picture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Whether a picture of drawn text (0x00RRGGBB, row by row) holds a run of
// three or more identical cells side by side at one advance: a row of
// missing-glyph boxes, each at most about a line high wide. Real text has
// no such run (a doubled digit repeats once, not twice).
bool ShowsMissingGlyphBoxes(const std::vector<std::uint32_t>& pixels, int width, int height);

// The texts of a window's buttons, check boxes and labels that hold Japanese
// and are drawn as missing-glyph boxes on the screen.
std::vector<std::wstring> ControlsDrawnAsBoxes(HWND window);

} // namespace testing_support
