// Zentrova.exe with logo files named on its command line, as Windows starts it
// when files are dropped onto it and as a Linux user names them under Wine:
// which logos play, in which order, and for how long, read from the screen.
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using std::chrono::milliseconds;

struct Shown {
    std::uint32_t colour;
    Clock::time_point at;  // when the colour first came up
};

// The colours the playback window shows in its centre, in order, until the
// program ends; only the given colours count, not the desktop between them.
std::vector<Shown> WatchPlayback(Process& zentrova, const std::vector<std::uint32_t>& known, Clock::time_point& ended) {
    std::vector<Shown> seen;
    while (zentrova.Running()) {
        for (HWND window : TopWindows(zentrova.Id(), L"ZentrovaForm", true)) {
            const RECT client = ClientRectOnScreen(window);
            const std::uint32_t colour = ScreenPixel((client.left + client.right) / 2, (client.top + client.bottom) / 2);
            const bool counts = std::find(known.begin(), known.end(), colour) != known.end();
            if (counts && (seen.empty() || seen.back().colour != colour)) seen.push_back({colour, Clock::now()});
        }
        std::this_thread::sleep_for(2ms);
    }
    ended = Clock::now();
    return seen;
}

TEST(NamedFilesExe, PlayAfterTheSwitchesInTheOrderNamedWithTheirKindsTimes) {
    TempDir dir;
    // One-frame logos, told apart by their colour.
    WriteFile(dir / L"b.sys", SolidLogo(22));
    fs::create_directories(dir / L"my logos");
    WriteFile(dir / L"my logos" / L"rainbow.sys", SolidLogo(11));
    fs::create_directories(dir / L"w");
    WriteFile(dir / L"w" / L"LogoW.SYS", SolidLogo(33));
    WriteFile(dir / L"logos.sys", SolidLogo(44));
    fs::create_directories(dir / L"Logos" / L"Shutdown");
    WriteFile(dir / L"Logos" / L"Shutdown" / L"b.sys", SolidLogo(22));
    WriteFile(dir / L"notalogo.txt", std::vector<std::uint8_t>(200, 'x'));
    ScopedFile starting(WindowsFolder().root_path() / L"logo.sys", SolidLogo(55));
    ScopedFile waiting(WindowsFolder() / L"logow.sys", SolidLogo(66));
    ScopedFile shutdown(WindowsFolder() / L"logos.sys", SolidLogo(77));
    const std::wstring rainbow = L"\"" + (dir / L"my logos" / L"rainbow.sys").wstring() + L"\"";
    // The folder as a Linux user names it, which Wine opens as it is.
    const std::string unixText = UnixPathOf(dir.Path());
    ASSERT_FALSE(unixText.empty());
    const std::wstring unixDir(unixText.begin(), unixText.end());
    // A Linux path as a user types it: bare, or quoted where a folder of the
    // test's (the checkout's, say) holds a blank.
    const auto linuxPath = [&unixDir](const std::wstring& rest) {
        const std::wstring path = unixDir + rest;
        return path.find(L' ') == std::wstring::npos ? path : L"\"" + path + L"\"";
    };

    struct Played {
        int index;        // the logo's colour
        milliseconds time;  // its interval: a one-frame logo is drawn after one and gone after two
    };
    struct Case {
        const char* what;
        std::wstring arguments;  // started in the folder of the files
        std::vector<Played> played;
    };
    const Case cases[] = {
        {"only a quoted path with a blank", rainbow, {{11, 200ms}}},
        {"a relative path after a time", L"/T1:100 b.sys", {{22, 100ms}}},
        {"after a logo switch and a time, as Windows passes it", L"/L /T1:300  " + rainbow, {{55, 300ms}, {11, 300ms}}},
        {"several, each as the kind its name says", L"/T1:100 /T2:900 /T3:400 logos.sys w\\LogoW.SYS b.sys",
         {{44, 400ms}, {33, 900ms}, {22, 100ms}}},
        {"after the waiting logo", L"/W /T2:300 b.sys", {{66, 300ms}, {22, 200ms}}},
        // Read as text, "W/LOGOW.SYS" would select the starting logo.
        {"a path with a slash that reads like /L", L"/T2:300 w/LogoW.SYS", {{33, 300ms}}},
        // Windows opens both as LogoW.SYS: they play as the waiting logo.
        {"a name with a dot at its end", L"/T2:300 w\\LogoW.SYS.", {{33, 300ms}}},
        {"a quoted name with a blank at its end", L"/T2:300 \"w\\LOGOW.SYS \"", {{33, 300ms}}},
        {"a file that is no logo", L"/T1:100 notalogo.txt b.sys", {{22, 100ms}}},
        {"a file that does not exist", L"/T1:100 missing.sys b.sys", {{22, 100ms}}},
        {"no file of that name", L"HELLO", {}},
        // A Windows path, whole and with slashes.
        {"a whole Windows path", L"/T1:100 " + (dir / L"b.sys").wstring(), {{22, 100ms}}},
        {"a Windows path with slashes", L"/T2:300 " + (dir / L"w/LogoW.SYS").generic_wstring(), {{33, 300ms}}},
        // Linux paths: files, whatever switches their folders' names spell.
        {"a Linux path", L"/T1:100 " + linuxPath(L"/b.sys"), {{22, 100ms}}},
        {"a quoted Linux path with a blank", L"\"" + unixDir + L"/my logos/rainbow.sys\"", {{11, 200ms}}},
        {"a Linux path to a waiting logo, after a logo switch", L"/S /T3:300 /T2:400 " + linuxPath(L"/w/LogoW.SYS"),
         {{77, 300ms}, {33, 400ms}}},
        {"a Linux path whose folders spell /L and /S", L"/T1:100 " + linuxPath(L"/Logos/Shutdown/b.sys"), {{22, 100ms}}},
        // Tokens that name no file are switches, however much they look like paths.
        {"switches written together", L"/L/W /T1:100 /T2:300", {{55, 100ms}, {66, 300ms}}},
        {"a Linux path that names no file", L"/T1:100 /T2:300 /home/me/work/logo.sys", {{55, 100ms}, {66, 300ms}}},
    };
    std::vector<std::uint32_t> known;
    for (int index : {11, 22, 33, 44, 55, 66, 77}) known.push_back(TestColour(index));

    const IsolatedProgram program;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Process zentrova(program.Exe(), test.arguments, dir.Path());
        Clock::time_point ended;
        const std::vector<Shown> seen = WatchPlayback(zentrova, known, ended);
        EXPECT_EQ(zentrova.Wait(1s), std::optional<DWORD>(0));

        std::vector<std::uint32_t> colours, expected;
        for (const Shown& shown : seen) colours.push_back(shown.colour);
        for (const Played& played : test.played) expected.push_back(TestColour(played.index));
        ASSERT_EQ(colours, expected);
        // A logo's colour stays from its frame until the next logo's frame,
        // one interval of each later; the last one stays one interval.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            const bool last = i + 1 == seen.size();
            const milliseconds stayed =
                std::chrono::duration_cast<milliseconds>((last ? ended : seen[i + 1].at) - seen[i].at);
            const milliseconds due = test.played[i].time + (last ? 0ms : test.played[i + 1].time);
            EXPECT_GE(stayed, due - 150ms);
            EXPECT_LE(stayed, due + 900ms);
        }
    }
    EXPECT_TRUE(FilesStartingWith(program.Folder(), L"~logo").empty());
}

} // namespace
