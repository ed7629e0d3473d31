#include "app/Options.h"

#include "base/Error.h"

#include <cstddef>
#include <optional>

namespace zentrova {

namespace {

// Positions count from 1, so that 0 can mean "not found" and a found switch
// tests non-zero; the value's bounds below are then the rule's own figures
// (it starts right after its four characters and stops short of the blank
// before the next "/").
std::size_t InStr(std::size_t start, const std::wstring& text, const std::wstring& what) {
    const std::size_t found = text.find(what, start - 1);
    return found == std::wstring::npos ? 0 : found + 1;
}

std::wstring Mid(const std::wstring& text, std::size_t start,
                 std::size_t length = std::wstring::npos) {
    if (start - 1 >= text.size()) return std::wstring();
    return text.substr(start - 1, length);
}

bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }
bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// Reads a decimal number and rounds it to a whole number, a half going to the
// even neighbour. Works on the digits themselves so that no length of input
// can wrap round or lose precision: anything too big is simply too big.
// Returns nothing when the text is not a number at all; throws when it is a
// number that a 16-bit time cannot hold.
std::optional<std::int16_t> ParseTime(const std::wstring& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;

    bool negative = false;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }

    const std::size_t wholeBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    const std::size_t wholeEnd = i;

    std::size_t fractionBegin = i, fractionEnd = i;
    if (i < n && text[i] == L'.') {
        fractionBegin = ++i;
        while (i < n && IsDigit(text[i])) ++i;
        fractionEnd = i;
    }
    if (wholeBegin == wholeEnd && fractionBegin == fractionEnd) return std::nullopt;

    while (i < n && IsBlank(text[i])) ++i;
    if (i != n) return std::nullopt;

    // Six significant digits already exceed the range, so more never fit
    // and the accumulator below cannot overflow.
    std::size_t first = wholeBegin;
    while (first < wholeEnd && text[first] == L'0') ++first;
    if (wholeEnd - first > 6) throw base::OverflowError();
    std::int32_t magnitude = 0;
    for (std::size_t k = first; k < wholeEnd; ++k) magnitude = magnitude * 10 + (text[k] - L'0');

    if (fractionBegin < fractionEnd) {
        const wchar_t lead = text[fractionBegin];
        bool roundUp = lead > L'5';
        if (lead == L'5') {
            bool beyondHalf = false;
            for (std::size_t k = fractionBegin + 1; k < fractionEnd; ++k)
                if (text[k] != L'0') beyondHalf = true;
            roundUp = beyondHalf || magnitude % 2 == 1;
        }
        if (roundUp) ++magnitude;
    }

    const std::int32_t value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767) throw base::OverflowError();
    return static_cast<std::int16_t>(value);
}

} // namespace

bool AsksForUsage(const std::wstring& commandLine) {
    std::size_t begin = 0, end = commandLine.size();
    while (begin < end && IsBlank(commandLine[begin])) ++begin;
    while (end > begin && IsBlank(commandLine[end - 1])) --end;
    return end == begin || commandLine.compare(begin, end - begin, L"/?") == 0;
}

Options ReadSwitches(const std::wstring& upperText) {
    Options options;

    static const struct { const wchar_t* text; PlayTypeBits bit; } flags[] = {
        {L"/L", ptStarting}, {L"/W", ptWaiting}, {L"/S", ptShutdown},
        {L"/F", ptFullScreen}, {L"/A", ptAllFrames},
    };
    for (const auto& flag : flags)
        if (InStr(1, upperText, flag.text) != 0)
            options.playType = static_cast<std::int16_t>(options.playType + flag.bit);

    static const wchar_t* const timeSwitches[] = {L"/T1:", L"/T2:", L"/T3:"};
    static constexpr std::array<std::int16_t, 3> defaults{200, 1500, 1200};
    for (std::size_t t = 0; t < 3; ++t) {
        options.times[t] = defaults[t];
        const std::size_t p = InStr(1, upperText, timeSwitches[t]);
        if (p == 0) continue;

        // A "/" right after the colon belongs to the value, and the character
        // just before a terminating "/" is the blank that separates switches.
        const std::size_t q = InStr(p + 5, upperText, L"/");
        const std::wstring value = q == 0 ? Mid(upperText, p + 4)
                                          : Mid(upperText, p + 4, q - p - 5);
        if (const auto time = ParseTime(value)) options.times[t] = *time;
    }
    return options;
}

} // namespace zentrova
