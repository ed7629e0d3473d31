/*
 * Checks how a command line's switches become a play type and three times, and which texts ask for
 * usage help. Each row of the switch table is folded to upper case before it is read, so
 * lower-case switches count too. The result is then compared with the expected options, or the row
 * must raise the overflow error. Rows share no state, so their order does not matter.
 */
#include "app/Options.h"

#include "base/Error.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using zentrova::Options;
using zentrova::ReadSwitches;
using zentrova::UpperCase;

// The play type is a sum of bits: /L gives 1, /W 2, /S 4, /F 8 and /A 16, so "/l /w /s /a" reads
// as 1 + 2 + 4 + 16 = 23.
struct SwitchCase {
    const wchar_t* text;
    std::int16_t playType;
    std::array<std::int16_t, 3> times;
    // When set, reading must raise error 6, and the play type and times of the row are not
    // compared.
    bool overflows = false;
};

constexpr std::array<std::int16_t, 3> kDefaults{200, 1500, 1200};

// Halves round to the even neighbour: 12.5 gives 12, 13.5 gives 14. The range is checked after
// rounding, so -32768.5 fits as -32768 while 32767.5 overflows. Of a repeated switch the first
// counts, and a slash directly after a number costs its last digit: "/T1:300/S" reads 30.
const SwitchCase kSwitchCases[] = {
    {L"/S /T3:5000", 4, {200, 1500, 5000}},
    {L"/l /w /s /a", 23, kDefaults},
    {L"/T1:300 /S", 4, {300, 1500, 1200}},
    {L"/T1:300", 0, {300, 1500, 1200}},
    {L"/T1:300/S", 4, {30, 1500, 1200}},
    {L"/T1: /S", 4, kDefaults},
    {L"/T1:/S", 4, kDefaults},
    {L"/T1:ABC", 0, kDefaults},
    {L"/T1:12.6", 0, {13, 1500, 1200}},
    {L"/T1:12.5 ", 0, {12, 1500, 1200}},
    {L"/T1:13.5", 0, {14, 1500, 1200}},
    {L"/T1:12.50001", 0, {13, 1500, 1200}},
    {L"/T1:-2.5", 0, {-2, 1500, 1200}},
    {L"/T1:.5", 0, {0, 1500, 1200}},
    {L"/T1:5.", 0, {5, 1500, 1200}},
    {L"/T1:+7", 0, {7, 1500, 1200}},
    {L"/T1:  300  /S", 4, {300, 1500, 1200}},
    {L"/T1:\t250\t/S", 4, {250, 1500, 1200}},
    {L"/S /T1:", 4, kDefaults},
    {L"/T1:.", 0, kDefaults},
    {L"/T1:-", 0, kDefaults},
    {L"/T1:0X10", 0, kDefaults},
    {L"/T1:1E3", 0, kDefaults},
    {L"/T1:1,000", 0, kDefaults},
    {L"/T1:1 2", 0, kDefaults},
    {L"/T2:-5", 0, {200, -5, 1200}},
    {L"/T3:7 /T2:8 /T1:9", 0, {9, 8, 7}},
    {L"/T1:100 /T1:300", 0, {100, 1500, 1200}},
    {L"/T1:99999", 0, kDefaults, true},
    {L"/T3:40000", 0, kDefaults, true},
    {L"/T1:32767", 0, {32767, 1500, 1200}},
    {L"/T1:32768", 0, kDefaults, true},
    {L"/T1:-32768", 0, {-32768, 1500, 1200}},
    {L"/T1:-32769", 0, kDefaults, true},
    {L"/T1:32767.5", 0, kDefaults, true},
    {L"/T1:-32768.5", 0, {-32768, 1500, 1200}},
    {L"/T1:18446744073709551616", 0, kDefaults, true},
    {L"/T1:00000000000000000000000042.4999999999999999999", 0, {42, 1500, 1200}},
    {L"/LOGO", 1, kDefaults},
    {L"HELLO", 0, kDefaults},
    {L"", 0, kDefaults},
    {L"/L /F /T1:200 ", 9, {200, 1500, 1200}},
    {L"/A/A/A", 16, kDefaults},
};

TEST(AsksForUsage, TheEmptyCommandLineAndAQuestionMarkAlone) {
    for (const wchar_t* text : {L"", L"/?", L" /? ", L"\t/?"}) EXPECT_TRUE(zentrova::AsksForUsage(text)) << text;
    for (const wchar_t* text : {L"/? /L", L"/L /?", L"/??", L"?", L"/ ?", L"-?", L"HELLO", L"\"/?\""})
        EXPECT_FALSE(zentrova::AsksForUsage(text)) << text;
}

TEST(ReadSwitches, FollowsTheSwitchRules) {
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(testing::Message() << "switches: " << std::wstring(c.text));
        const std::wstring upper = UpperCase(c.text);
        if (c.overflows) {
            try {
                ReadSwitches(upper);
                // Reached only if the call returns.
                ADD_FAILURE() << "no overflow";
            } catch (const base::Error& error) {
                EXPECT_EQ(error.Number(), 6);
            }
            continue;
        }
        const Options options = ReadSwitches(upper);
        EXPECT_EQ(options.playType, c.playType);
        EXPECT_EQ(options.times, c.times);
    }
}

} // namespace
