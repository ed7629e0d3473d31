/*
 * Checks upper and lower casing on chosen texts and then on single characters from 1 to 0xFFFE.
 * Only half-width and full-width Latin letters may change, so accented, Greek and Japanese
 * characters must come back as they were.
 */
#include "base/TextCase.h"

#include <gtest/gtest.h>

namespace {

using base::LowerCase;
using base::UpperCase;

TEST(TextCase, HalfAndFullWidthLatinLettersChangeCaseAndNothingElse) {
    const struct {
        const wchar_t* text;
        const wchar_t* upper;
        const wchar_t* lower;
    } cases[] = {
        {L"/l /T1:5", L"/L /T1:5", L"/l /t1:5"},
        {L"C:\\WINDOWS\\Start Menu", L"C:\\WINDOWS\\START MENU", L"c:\\windows\\start menu"},
        {L"@[`{", L"@[`{", L"@[`{"},                                                  // the neighbours of the letters
        {L"\xFF21\xFF3A\xFF41\xFF5A", L"\xFF21\xFF3A\xFF21\xFF3A", L"\xFF41\xFF5A\xFF41\xFF5A"},  // full-width A Z a z
        {L"\xFF20\xFF3B\xFF40\xFF5B", L"\xFF20\xFF3B\xFF40\xFF5B", L"\xFF20\xFF3B\xFF40\xFF5B"},
        {L"\x00C4\x00E4\x0391\x03B1\x30A2", L"\x00C4\x00E4\x0391\x03B1\x30A2", L"\x00C4\x00E4\x0391\x03B1\x30A2"},  // other scripts stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text: " << std::wstring(c.text));
        EXPECT_EQ(UpperCase(c.text), c.upper);
        EXPECT_EQ(LowerCase(c.text), c.lower);
    }
    // Both directions fold the same pairs of characters, and nothing else.
    for (wchar_t ch = 1; ch < 0xFFFF; ++ch) {
        const std::wstring one(1, ch);
        const std::wstring upper = UpperCase(one), lower = LowerCase(one);
        // Going through the other case first must end at the same character, so no two letters
        // fold into one in one direction only.
        ASSERT_EQ(UpperCase(lower), upper) << "U+" << std::hex << int(ch);
        ASSERT_EQ(LowerCase(upper), lower) << "U+" << std::hex << int(ch);
        // A character has to be its own upper or lower form; one that changed both ways would
        // belong to no pair.
        ASSERT_TRUE(upper == one || lower == one) << "U+" << std::hex << int(ch);
    }
}

} // namespace
