// What a user puts into the focused window: keys, typed text, the clipboard.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace testing_support {

// A key pressed and released through the system's input queue, optionally
// with Ctrl held, as the keyboard would send it to the foreground window.
void PressKey(WORD virtualKey, bool withControl = false);
// The mouse moved to a screen position through the system's input queue,
// pressing or releasing its left button there when asked.
enum class MouseButton { None, Press, Release };
void MouseTo(POINT at, MouseButton button = MouseButton::None);
// Text typed as characters, one key press each.
void TypeText(const std::wstring& text);

bool SetClipboardText(const std::wstring& text);
std::optional<std::wstring> ClipboardText();

} // namespace testing_support
