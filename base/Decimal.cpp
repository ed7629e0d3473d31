#include "base/Decimal.h"

namespace base {

std::wstring DecimalText(std::int64_t value) {
    // Counted in the negative range, which also holds the lowest number.
    std::int64_t rest = value < 0 ? value : -value;
    wchar_t digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    std::wstring text = value < 0 ? L"-" : L"";
    while (count > 0) text += digits[--count];
    return text;
}

} // namespace base
