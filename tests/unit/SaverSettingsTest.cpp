// The screen saver's command line, and its stored settings read back with
// each value that cannot be used as its default.
#include "saver/SaverCommand.h"
#include "saver/SaverSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using zentrova::ReadSaverCommand;
using zentrova::SaverCommand;
using zentrova::SaverSettings;
using zentrova::SettingsFrom;
using zentrova::StoredSettings;
using Mode = SaverCommand::Mode;

// The letter may be in either case and follow a slash or a hyphen. Whatever is not a lone s, p or
// c after such a sign, such as "/screen" or a bare "s", opens the settings.
TEST(SaverCommand, ReadsEachFormThatWindowsWrites) {
    const struct Case {
        const wchar_t* text;
        Mode mode;
        // Empty when no usable window number follows. 4294967295 is the largest taken; one more,
        // 0, a sign or trailing letters leave it empty, but the mode stays. After /s a number is
        // ignored.
        std::optional<std::uint32_t> window;
    } cases[] = {
        {L"", Mode::Settings, std::nullopt},
        {L"/s", Mode::Show, std::nullopt},
        {L"/S", Mode::Show, std::nullopt},
        {L"  -s", Mode::Show, std::nullopt},
        {L"/s 1234", Mode::Show, std::nullopt},
        {L"/p 1234", Mode::Preview, 1234u},
        {L"/P:1234", Mode::Preview, 1234u},
        {L"/p\t 4294967295", Mode::Preview, 4294967295u},
        {L"/p 4294967296", Mode::Preview, std::nullopt},
        {L"/p", Mode::Preview, std::nullopt},
        {L"/p 0", Mode::Preview, std::nullopt},
        {L"/p 12ab", Mode::Preview, std::nullopt},
        {L"/p -5", Mode::Preview, std::nullopt},
        {L"/c", Mode::Settings, std::nullopt},
        {L"/c:5678", Mode::Settings, 5678u},
        {L"/C 5678", Mode::Settings, 5678u},
        {L"/screen", Mode::Settings, std::nullopt},
        {L"/x", Mode::Settings, std::nullopt},
        {L"s", Mode::Settings, std::nullopt},
        {L"/", Mode::Settings, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "command line \"" << std::wstring(test.text) << "\"");
        const SaverCommand command = ReadSaverCommand(test.text);
        EXPECT_EQ(command.mode, test.mode);
        EXPECT_EQ(command.window, test.window);
    }
}

TEST(SaverSettings, ValuesThatCannotBeUsedTakeTheirDefaults) {
    // Stands in for the disk, so the rows for an existing and a missing file need no real files.
    const auto onlyThisFileExists = [](const std::wstring& path) { return path == L"C:\\logos\\rainbow.sys"; };
    const SaverSettings defaults;
    EXPECT_EQ(defaults.logo, 1u) << "the waiting logo";
    EXPECT_TRUE(defaults.fullScreen);

    // Each value falls back by itself. A logo of 3 needs an existing file, otherwise the logo
    // becomes 1 while the stored path is kept. Times from 10 to 5000 are used as they are; 9 and
    // 5001 both become 1500. For full screen, 2 reads as true, the default.
    const struct Case {
        const char* name;
        StoredSettings stored;
        SaverSettings expected;
    } cases[] = {
        {"nothing stored", {}, defaults},
        {"all stored", {0u, L"", 10u, 0u}, {0, L"", 10, false}},
        {"a file that exists", {3u, L"C:\\logos\\rainbow.sys", 5000u, 1u}, {3, L"C:\\logos\\rainbow.sys", 5000, true}},
        {"a file that is gone", {3u, L"C:\\logos\\gone.sys", 200u, 1u}, {1, L"C:\\logos\\gone.sys", 200, true}},
        {"a file logo without a file", {3u, L"", 200u, 1u}, {1, L"", 200, true}},
        {"a file logo whose file is of another type", {3u, std::nullopt, 200u, 1u}, {1, L"", 200, true}},
        {"a logo number out of range", {4u, L"", 200u, 0u}, {1, L"", 200, false}},
        {"a huge logo number", {0xFFFFFFFFu, L"", 200u, 0u}, {1, L"", 200, false}},
        {"times just outside the range", {2u, L"", 9u, 1u}, {2, L"", 1500, true}},
        {"a time above the range", {2u, L"", 5001u, 1u}, {2, L"", 1500, true}},
        {"a time that is negative as a signed number", {2u, L"", 0xFFFFFFF6u, 1u}, {2, L"", 1500, true}},
        {"full screen neither 0 nor 1", {2u, L"", 300u, 2u}, {2, L"", 300, true}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(SettingsFrom(test.stored, onlyThisFileExists), test.expected);
    }
}

// The last two settings sit at the opposite ends of the allowed logo numbers and times, and the
// last has a path outside ASCII.
TEST(SaverSettings, WhatIsStoredReadsBackTheSame) {
    // Every path must count as existing here, or the settings with logo 3 would read back as logo
    // 1.
    const auto anyFileExists = [](const std::wstring&) { return true; };
    for (const SaverSettings& settings : {SaverSettings{}, SaverSettings{0, L"", 10, false},
                                          SaverSettings{3, L"D:\\ロゴ\\虹.sys", 5000, true}}) {
        EXPECT_EQ(SettingsFrom(zentrova::StoredFrom(settings), anyFileExists), settings);
    }
}

} // namespace
