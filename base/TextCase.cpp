#include "base/TextCase.h"

namespace base {

namespace {

// The letters that have a case, as ranges of upper-case letters and the
// distance to their lower-case ones.
struct CaseRange {
    wchar_t firstUpper;
    wchar_t lastUpper;
    wchar_t toLower;
};
constexpr CaseRange kCaseRanges[] = {
    {L'A', L'Z', L'a' - L'A'},
    {L'\xFF21', L'\xFF3A', L'\xFF41' - L'\xFF21'},
};

} // namespace

std::wstring UpperCase(std::wstring text) {
    for (wchar_t& ch : text) {
        for (const CaseRange& range : kCaseRanges) {
            if (ch >= range.firstUpper + range.toLower && ch <= range.lastUpper + range.toLower)
                ch = static_cast<wchar_t>(ch - range.toLower);
        }
    }
    return text;
}

std::wstring LowerCase(std::wstring text) {
    for (wchar_t& ch : text) {
        for (const CaseRange& range : kCaseRanges) {
            if (ch >= range.firstUpper && ch <= range.lastUpper) ch = static_cast<wchar_t>(ch + range.toLower);
        }
    }
    return text;
}

} // namespace base
