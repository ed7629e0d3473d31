/*
 * Reads a screen saver's command line from left to right with one index: blanks, switch, letter,
 * then the window number. Every early return hands back the command as filled so far, which before
 * the letter is accepted means settings with no window.
 */
#include "saver/SaverCommand.h"

#include <cwctype>

namespace zentrova {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Decimal digits up to the end or a blank, 1 to 2^32 - 1; 0 is no window.
std::optional<std::uint32_t> WindowNumber(const std::wstring& text, std::size_t at) {
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; at < text.size() && !IsBlank(text[at]); ++at, ++digits) {
        if (text[at] < L'0' || text[at] > L'9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[at] - L'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text:
        // 4294967296 is refused at its tenth digit.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    if (digits == 0 || value == 0) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

SaverCommand ReadSaverCommand(const std::wstring& arguments) {
    std::size_t at = 0;
    while (at < arguments.size() && IsBlank(arguments[at])) ++at;
    SaverCommand command;
    // Two characters must remain, so a lone "/" ends here and the letter below is never read past
    // the end.
    if (at + 1 >= arguments.size() || (arguments[at] != L'/' && arguments[at] != L'-')) return command;
    const wchar_t letter = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(arguments[at + 1])));
    at += 2;
    // The letter alone: "/screen" is no switch of a screen saver.
    if (at < arguments.size() && !IsBlank(arguments[at]) && arguments[at] != L':') return command;
    if (letter == L's') {
        command.mode = SaverCommand::Mode::Show;
        return command;
    }
    if (letter != L'p' && letter != L'c') return command;
    command.mode = letter == L'p' ? SaverCommand::Mode::Preview : SaverCommand::Mode::Settings;
    if (at < arguments.size() && arguments[at] == L':') ++at;
    while (at < arguments.size() && IsBlank(arguments[at])) ++at;
    command.window = WindowNumber(arguments, at);
    return command;
}

} // namespace zentrova
