// Logo files named on the command line: which tokens are taken out, what the
// switches then read, and in which order and as which kind the files play.
#include "app/Options.h"
#include "core/NamedFiles.h"
#include "playback/LogoSource.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zentrova;

// The files that exist, as the command line names them.
const std::set<std::wstring> kExisting = {
    L"D:\\My Logos\\rainbow.sys", L"D:\\a.sys", L"rel.sys", L"sub\\logow.sys", L"sub/logow.sys", L"LOGOS.SYS", L"L", L"/S",
    // Linux paths as Wine opens them, and a file in the current drive's root.
    L"/home/me/logos/rainbow.sys", L"/home/me/my logos/logow.sys", L"/logo.sys",
};
bool Exists(const std::wstring& path) { return kExisting.count(path) != 0; }

struct Case {
    const wchar_t* commandLine;
    const wchar_t* switches;
    std::vector<std::wstring> files;
    std::int16_t playType;
    std::array<std::int16_t, 3> times;
};

TEST(NamedFiles, AreTakenOutBeforeTheSwitchesAreRead) {
    const Case cases[] = {
        // Windows' own form: the shortcut's switches, then the dropped file.
        {L"/L /T1:300  \"D:\\My Logos\\rainbow.sys\"", L"/L /T1:300  ", {L"D:\\My Logos\\rainbow.sys"}, 1, {300, 1500, 1200}},
        {L"/T1:300 D:\\a.sys /S", L"/T1:300  /S", {L"D:\\a.sys"}, 4, {300, 1500, 1200}},
        {L"D:\\a.sys /T2:50", L" /T2:50", {L"D:\\a.sys"}, 0, {200, 50, 1200}},
        {L"rel.sys \"sub\\logow.sys\" LOGOS.SYS", L"  ", {L"rel.sys", L"sub\\logow.sys", L"LOGOS.SYS"}, 0, {200, 1500, 1200}},
        // A tab separates as a blank does.
        {L"/L\tD:\\a.sys\t/T1:300", L"/L\t\t/T1:300", {L"D:\\a.sys"}, 1, {300, 1500, 1200}},
        {L"/S\t\"D:\\My Logos\\rainbow.sys\"", L"/S\t", {L"D:\\My Logos\\rainbow.sys"}, 4, {200, 1500, 1200}},
        // Names of files that do not exist, and unclosed quotes, stay text.
        {L"/W missing.sys \"D:\\nope x.sys\"", L"/W missing.sys \"D:\\nope x.sys\"", {}, 2, {200, 1500, 1200}},
        {L"/S \"D:\\a.sys", L"/S ", {L"D:\\a.sys"}, 4, {200, 1500, 1200}},
        {L"\"\" /L", L"\"\" /L", {}, 1, {200, 1500, 1200}},
        // A switch is never a file, even where a file of its name exists.
        {L"/S L", L"/S ", {L"L"}, 4, {200, 1500, 1200}},
        {L"/S \"/S\"", L"/S \"/S\"", {}, 4, {200, 1500, 1200}},
        {L"/logo.sys /T1:300", L"/logo.sys /T1:300", {}, 1, {300, 1500, 1200}},
        // A Linux path that names a file is that file, not "/L" of "/logos";
        // one that names none, and switches written together, stay switches.
        {L"/home/me/logos/rainbow.sys", L"", {L"/home/me/logos/rainbow.sys"}, 0, {200, 1500, 1200}},
        {L"/S /T3:300 /home/me/logos/rainbow.sys", L"/S /T3:300 ", {L"/home/me/logos/rainbow.sys"}, 4, {200, 1500, 300}},
        {L"\"/home/me/my logos/logow.sys\" /W", L" /W", {L"/home/me/my logos/logow.sys"}, 2, {200, 1500, 1200}},
        {L"/home/me/pics/rainbow.sys", L"/home/me/pics/rainbow.sys", {}, 0, {200, 1500, 1200}},
        {L"/home/me/logos/missing.sys", L"/home/me/logos/missing.sys", {}, 1, {200, 1500, 1200}},
        {L"/L/W /T2:300", L"/L/W /T2:300", {}, 3, {200, 300, 1200}},
        // Taken out, a path no longer selects what its slashes spell.
        {L"/T2:300 sub/logow.sys", L"/T2:300 ", {L"sub/logow.sys"}, 0, {200, 300, 1200}},
        // No file named: the text is left exactly as it was.
        {L"HELLO", L"HELLO", {}, 0, {200, 1500, 1200}},
        {L"/T1:300/S\t/l", L"/T1:300/S\t/l", {}, 5, {30, 1500, 1200}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.commandLine);
        const NamedFiles named = TakeOutNamedFiles(test.commandLine, Exists);
        EXPECT_EQ(named.switches, test.switches);
        EXPECT_EQ(named.files, test.files);
        const Options options = ReadSwitches(UpperCase(named.switches));
        EXPECT_EQ(options.playType, test.playType);
        EXPECT_EQ(options.times, test.times);
    }
}

TEST(NamedFiles, PlayAfterTheSelectedKindsAsTheKindTheirNameSays) {
    // Windows opens LOGOW.SYS. and "LOGOW.SYS . " as LOGOW.SYS.
    const std::vector<std::wstring> named = {L"D:\\x\\LogoW.Sys", L"rainbow.sys", L"D:\\logos.sys", L"D:\\logos.sys.bak",
                                             L"C:/a/logow.sys", L"D:\\logo.sys", L"LOGOW.SYS.", L"d:\\LOGOS.SYS . ",
                                             L"LOGOW.S YS", L"LOGOW.SYS.."};
    const LogoSource source([](std::int16_t kind) { return L"system" + std::to_wstring(kind); }, named);
    const std::vector<std::pair<std::int16_t, std::wstring>> expected = {
        {0, L"system0"}, {2, L"system2"}, {1, named[0]}, {0, named[1]}, {2, named[2]},
        {0, named[3]},   {1, named[4]},   {0, named[5]},   {1, named[6]},   {2, named[7]},
        {0, named[8]},   {1, named[9]},
    };
    std::vector<std::pair<std::int16_t, std::wstring>> selected;
    std::vector<bool> namedOnes;
    for (const Logo& logo : source.Select(ptStarting | ptShutdown | ptFullScreen)) {
        selected.emplace_back(logo.kind, logo.path);
        namedOnes.push_back(logo.named);
    }
    EXPECT_EQ(selected, expected);
    std::vector<bool> expectedNamed(expected.size(), true);
    expectedNamed[0] = expectedNamed[1] = false;
    EXPECT_EQ(namedOnes, expectedNamed);

    // Without a logo switch only the named files play; without either, nothing.
    EXPECT_EQ(source.Select(ptAllFrames).size(), named.size());
    EXPECT_TRUE(LogoSource([](std::int16_t) { return std::wstring(L"x"); }, {}).Select(ptFullScreen).empty());
}

} // namespace
