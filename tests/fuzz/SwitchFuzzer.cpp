// Any text as a command line: the switch reader gives option bits and times,
// or the overflow error, and agrees with a plain second reading of the rules.
#include "app/Options.h"
#include "base/Error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace zentrova;

void Require(bool holds) {
    if (!holds) std::abort();
}

// The bytes as UTF-8 where they are, each other byte as the character of its
// value; characters beyond 16 bits as the two halves Windows passes them in.
std::wstring CommandLineOf(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    std::size_t i = 0;
    while (i < size) {
        const std::uint32_t lead = data[i];
        // Lead bytes 0xC2 to 0xDF start two bytes, 0xE0 to 0xEF three and 0xF0 to 0xF4 four; those
        // from 0xF5 come out as three here and are refused by the next test.
        const std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        std::uint32_t code = lead;
        bool valid = length > 1 && lead < 0xF5 && i + length <= size;
        if (valid) {
            code = lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                if ((data[i + k] & 0xC0) != 0x80) valid = false;
                code = code << 6 | (data[i + k] & 0x3F);
            }
            // Indexed by length: a code below its entry was written longer than it needs, as 0xE0
            // 0x80 0x80 for 0, and is no valid UTF-8, nor are surrogate halves.
            const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = valid && code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        }
        // ASCII takes this path too, its length being 1. Just one byte is passed over, so the
        // bytes after a broken lead are read afresh.
        if (!valid) {
            text += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        // For 0x1F600 the remainder is 0xF600: its upper ten bits give 0xD83D, its lower ten
        // 0xDE00.
        if (code > 0xFFFF) {
            text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(code);
        }
        i += length;
    }
    return text;
}

// True for an empty text as well, so ReferenceTime must itself turn down a number with no digit on
// either side of the point.
bool IsDigits(const std::wstring& text) {
    for (const wchar_t ch : text)
        if (ch < L'0' || ch > L'9') return false;
    return true;
}

struct Time {
    bool overflow = false;
    std::optional<int> value;
};

// The numeric test and the rounding, done on the text as a whole number and
// the digits after the point.
Time ReferenceTime(const std::wstring& valueText) {
    const std::size_t first = valueText.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return {};
    std::wstring number = valueText.substr(first, valueText.find_last_not_of(L" \t") + 1 - first);
    bool negative = false;
    if (number[0] == L'-' || number[0] == L'+') {
        negative = number[0] == L'-';
        number.erase(0, 1);
    }
    // A second point or sign stays in one of the two parts, where IsDigits refuses it.
    const std::size_t point = number.find(L'.');
    std::wstring whole = number.substr(0, point);
    std::wstring fraction = point == std::wstring::npos ? L"" : number.substr(point + 1);
    if (!IsDigits(whole) || !IsDigits(fraction) || whole.size() + fraction.size() == 0) return {};

    // Without leading zeros, more than five digits means at least 100000, out of range whatever
    // follows, and std::stoi is given five at the most.
    const std::size_t significant = whole.find_first_not_of(L'0');
    whole = significant == std::wstring::npos ? L"" : whole.substr(significant);
    if (whole.size() > 5) return {true, std::nullopt};
    int magnitude = whole.empty() ? 0 : std::stoi(std::string(whole.begin(), whole.end()));
    // Without trailing zeros the texts sort as the fractions do: "49" comes before "5" and "51"
    // after it, and "5" alone is an exact half. Halves go to the even number, so 2.5 gives 2 and
    // 3.5 gives 4.
    fraction.erase(fraction.find_last_not_of(L'0') + 1);
    if (!fraction.empty()) {
        if (fraction > L"5") ++magnitude;
        else if (fraction == L"5" && magnitude % 2 == 1) ++magnitude;
    }
    const int value = negative ? -magnitude : magnitude;
    // Tested after rounding: 32767.5 becomes 32768 and overflows, while -32768.5 stays at -32768.
    if (value < -32768 || value > 32767) return {true, std::nullopt};
    return {false, value};
}

struct Reading {
    bool overflow = false;
    int playType = 0;
    std::array<int, 3> times{200, 1500, 1200};
};

// Indexes from 0 here: the value starts after the colon, and a "/" from the
// second character after the colon ends it one character early.
Reading ReferenceRead(const std::wstring& text) {
    Reading reading;
    const wchar_t* const flags[] = {L"/L", L"/W", L"/S", L"/F", L"/A"};
    for (int bit = 0; bit < 5; ++bit)
        if (text.find(flags[bit]) != std::wstring::npos) reading.playType |= 1 << bit;

    const wchar_t* const switches[] = {L"/T1:", L"/T2:", L"/T3:"};
    for (std::size_t t = 0; t < 3; ++t) {
        const std::size_t at = text.find(switches[t]);
        if (at == std::wstring::npos) continue;
        const std::size_t begin = at + 4;
        // In "/T1:300 /L" the value is "300", but in "/T1:300/L" it is "30". The search from begin
        // + 1 keeps the length below from going under zero.
        const std::size_t slash = text.find(L'/', begin + 1);
        const std::wstring valueText =
            slash == std::wstring::npos ? text.substr(begin) : text.substr(begin, slash - 1 - begin);
        const Time time = ReferenceTime(valueText);
        if (time.overflow) reading.overflow = true;
        if (time.value) reading.times[t] = *time.value;
    }
    return reading;
}

// Lowercase ASCII and full-width Latin letters, both 0x20 above their capitals.
bool IsLower(wchar_t ch) { return (ch >= L'a' && ch <= L'z') || (ch >= L'\xFF41' && ch <= L'\xFF5A'); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = CommandLineOf(data, size);
    const std::wstring upper = UpperCase(text);
    Require(upper.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        Require(IsLower(text[i]) ? upper[i] == text[i] - 0x20 : upper[i] == text[i]);

    const Reading expected = ReferenceRead(upper);
    try {
        const Options options = ReadSwitches(upper);
        // Reached when nothing was thrown, so an overflow in the second reading means that the two
        // disagree.
        Require(!expected.overflow);
        Require(options.playType >= 0 && options.playType <= 31);
        Require(options.playType == expected.playType);
        for (std::size_t t = 0; t < 3; ++t) Require(options.times[t] == expected.times[t]);
    } catch (const base::Error& error) {
        Require(error.Number() == 6 && expected.overflow);
    }
    return 0;
}
