/*
 * Checks that signed 64-bit integers become plain decimal digits, with a minus sign when negative,
 * out to both ends of the range.
 */
#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The smallest value has no positive counterpart in 64 bits, so negating it first would overflow.
TEST(DecimalText, WritesEveryWholeNumberInPlainDigits) {
    const struct {
        std::int64_t value;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},
        {7, L"7"},
        {-7, L"-7"},
        {10, L"10"},
        {200, L"200"},
        {32767, L"32767"},
        {-32768, L"-32768"},
        {4294967295, L"4294967295"},
        {std::numeric_limits<std::int64_t>::max(), L"9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), L"-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::DecimalText(c.value), c.text) << c.value;
}

} // namespace
