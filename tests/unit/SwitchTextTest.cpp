/*
 * Checks the switch text built from a play type and three times, first against fixed texts and
 * then by reading it back with ReadSwitches. A time is written only when its logo's bit is set.
 */
#include "usage/SwitchText.h"

#include "app/Options.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using zentrova::BuildSwitchText;

TEST(SwitchText, PiecesInOrderEachWithItsBlankAndTimesOnlyForChosenLogos) {
    struct Case {
        std::int16_t playType;
        std::array<std::int16_t, 3> times;
        const wchar_t* expected;
    };
    // 9 is 1 + 8, so /L and /F appear, and T1 is the one time written. Bit 32 belongs to no switch
    // and leaves no trace.
    const Case cases[] = {
        {9, {200, 1500, 1200}, L"/L /F /T1:200 "},
        {7, {300, 1500, 5000}, L"/L /W /S /T1:300 /T2:1500 /T3:5000 "},
        {20, {200, 1500, 4321}, L"/S /A /T3:4321 "},
        {8, {200, 1500, 1200}, L"/F "},
        {31, {50, 1000, 1000}, L"/L /W /S /F /A /T1:50 /T2:1000 /T3:1000 "},
        {2, {200, -5, 1200}, L"/W /T2:-5 "},
        {0, {200, 1500, 1200}, L""},
        {32 | 4, {200, 1500, 1200}, L"/S /T3:1200 "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.playType);
        EXPECT_EQ(BuildSwitchText(test.playType, test.times), test.expected);
    }
}

TEST(SwitchText, IsReadBackAsTheSameChoice) {
    const std::array<std::int16_t, 3> times{300, 2000, 5000};
    for (std::int16_t playType = 1; playType <= 31; ++playType) {
        SCOPED_TRACE(playType);
        const zentrova::Options read = zentrova::ReadSwitches(BuildSwitchText(playType, times));
        EXPECT_EQ(read.playType, playType);
        // Times of logos not chosen are missing from the text and would read back as defaults, so
        // they are not compared.
        for (std::size_t i = 0; i < 3; ++i) {
            if (playType & (1 << i)) {
                EXPECT_EQ(read.times[i], times[i]);
            }
        }
    }
}

} // namespace
