// The shortcut maker on its own, with folders of the test's own, a link
// library that the test plays, and the messages it shows collected: every way
// to the failure message, and what the success message stands on.
#include "base/Error.h"
#include "tests/support/Win.h"
#include "usage/ShortcutMaker.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace testing_support;
using zentrova::ShortcutMaker;
using zentrova::ShortcutServices;

constexpr wchar_t kFailureMessage[] = L"ショートカットを作成できませんでした。";
constexpr wchar_t kLinkName[] = L"~lnkTemp-test";
const std::array<std::int16_t, 3> kTimes = {200, 1500, 1200};
// Differs from the "old" that tests put in place beforehand, so the content of a shortcut tells
// whether it is the new one.
const std::vector<std::uint8_t> kWritten = {'n', 'e', 'w'};

// How the played library behaves. WritesNothing still returns 1, as a success does, so the maker
// cannot go by the return value alone; WritesButReportsFailure leaves a file but returns 0, so it
// cannot go by the file alone either.
enum class Library { Writes, WritesButReportsFailure, WritesNothing, Missing };

struct Call {
    std::wstring folder, linkName, target, args;
};

// Looks at the folder itself, not below it, and in no promised order.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
    return found;
}

// Plays everything around the shortcut maker: the folders, the link library and the message box,
// and records what each was given. The services hold a pointer to this object, so it must outlive
// whatever uses them; Make keeps to that by using its ShortcutMaker only within one statement.
class Maker {
public:
    // A program whose file is exeFileName in programFolder below the test's folder.
    Maker(Library library, const std::wstring& programFolder = L"program", std::wstring exeFileName = L"Zentrova.exe")
        : mProgram(mDir / programFolder), mExeFileName(std::move(exeFileName)), mLibrary(library) {
        fs::create_directories(mPrograms);
        fs::create_directories(mTemp);
        fs::create_directories(mProgram);
    }

    ShortcutServices Services() {
        ShortcutServices services;
        // The temporary folder ends in a backslash, as Windows gives it, while the Programs folder
        // below has none. A text set by a test replaces either one entirely.
        services.temporaryFolder = [this] { return mTempText ? *mTempText : mTemp.wstring() + L"\\"; };
        services.programsFolder = [this] { return mProgramsText ? *mProgramsText : mPrograms.wstring(); };
        services.createShellLink = [this](const std::wstring& folder, const std::wstring& linkName,
                                          const std::wstring& target, const std::wstring& args) {
            // Recorded before the throw, so a missing library still counts as asked.
            calls.push_back({folder, linkName, target, args});
            if (mLibrary == Library::Missing) throw base::DllNotFoundError(L"ZentrovaLink.dll");
            // The folder comes relative to Programs and is resolved as the real file system does
            // it: from Start Menu\Programs, "..\..\temp" climbs to the test's folder and down into
            // Temp, since Windows ignores case in names.
            if (mLibrary != Library::WritesNothing) WriteFile(mPrograms / folder / (linkName + L".lnk"), kWritten);
            return mLibrary == Library::WritesButReportsFailure ? 0 : 1;
        };
        services.showMessage = [this](const std::wstring& text) {
            messages.push_back(text);
            // Taken at the moment of the message, because a look after Make could not tell whether
            // the temporary shortcut went before the message or after it.
            tempWhileShown = FilesIn(mTemp);
        };
        return services;
    }
    void Make(std::int16_t playType) {
        ShortcutMaker(Services(), mProgram.wstring(), mExeFileName, kLinkName).MakeShortcut(playType, kTimes);
    }

    // Only the last extension is replaced, and one is added where there is none: Zentrova.v2.exe
    // gives Zentrova.v2.lnk, and Zentrova gives Zentrova.lnk.
    fs::path Result() const { return mProgram / fs::path(mExeFileName).replace_extension(L".lnk"); }
    fs::path Target() const { return mProgram / mExeFileName; }
    fs::path TemporaryShortcut() const { return mTemp / (std::wstring(kLinkName) + L".lnk"); }
    const fs::path& Temp() const { return mTemp; }
    void SetTempText(std::wstring text) { mTempText = std::move(text); }
    void SetProgramsText(std::wstring text) { mProgramsText = std::move(text); }

    std::vector<Call> calls;
    std::vector<std::wstring> messages;
    std::vector<fs::path> tempWhileShown;

private:
    // Must stay the first member, since the folders after it are built from it.
    TempDir mDir;
    fs::path mPrograms = mDir / L"Start Menu\\Programs";
    fs::path mTemp = mDir / L"Temp";
    fs::path mProgram;
    std::wstring mExeFileName;
    Library mLibrary;
    // Unset means the test's own folder; set but empty means that the system names no folder. The
    // two must not be confused.
    std::optional<std::wstring> mTempText;
    std::optional<std::wstring> mProgramsText;
};

TEST(ShortcutMaker, WritesTheShortcutBesideTheProgramAndReportsItOverAnEmptyTemporaryFolder) {
    // Names that no ANSI code page holds all of reach the library unchanged.
    Maker maker(Library::Writes, L"ロゴ フォルダ ☕", L"ロゴ.exe");
    // An old shortcut under the temporary name: the result must hold the new bytes, not these.
    WriteFile(maker.TemporaryShortcut(), {'o', 'l', 'd'});
    maker.Make(1 | 8);

    ASSERT_EQ(maker.calls.size(), 1u);
    EXPECT_EQ(maker.calls[0].folder, L"..\\..\\temp");
    EXPECT_EQ(maker.calls[0].linkName, kLinkName);
    EXPECT_EQ(maker.calls[0].target, maker.Target().wstring());
    // The whole text is compared, the blank at its end included. Of the three times only the
    // first, 200, belongs to this play type.
    EXPECT_EQ(maker.calls[0].args, L"/L /F /T1:200 ");
    EXPECT_EQ(maker.messages, std::vector<std::wstring>{L"ｼｮｰﾄｶｯﾄ[" + maker.Result().wstring() + L"]を作成しました。"});
    EXPECT_EQ(ReadFile(maker.Result()), kWritten);
    EXPECT_EQ(maker.tempWhileShown, std::vector<fs::path>{}) << "the temporary shortcut goes before the message";
}

// The shortcut starts the file that runs, by its own name and extension, and
// takes that name without the extension.
TEST(ShortcutMaker, TheTargetIsTheProgramsOwnFile) {
    const struct {
        const wchar_t* file;
        const wchar_t* target;
        const wchar_t* result;
    } cases[] = {
        {L"Zentrova.exe", L"Zentrova.exe", L"Zentrova.lnk"},
        {L"Zentrova.com", L"Zentrova.com", L"Zentrova.lnk"},
        {L"ZENTROVA.EXE", L"ZENTROVA.EXE", L"ZENTROVA.lnk"},
        {L"Zentrova.v2.exe", L"Zentrova.v2.exe", L"Zentrova.v2.lnk"},
        {L"Zentrova", L"Zentrova", L"Zentrova.lnk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.file).string());
        Maker maker(Library::Writes, L"program", c.file);
        maker.Make(1);
        ASSERT_EQ(maker.calls.size(), 1u);
        EXPECT_EQ(fs::path(maker.calls[0].target).filename().wstring(), c.target);
        // This checks the name that the test's own Result works out, letter case included; the
        // next line then shows that the maker wrote a file there.
        EXPECT_EQ(maker.Result().filename().wstring(), c.result);
        EXPECT_TRUE(fs::exists(maker.Result()));
    }
}

TEST(ShortcutMaker, EveryFailureShowsTheFailureMessageWritesNothingAndLeavesNothing) {
    struct Case {
        const char* name;
        Library library;
        // Whether the maker gets as far as calling the library. It is false where the folders
        // already rule a shortcut out: the library is given a path relative to Programs, and no
        // relative path leads from one drive to another.
        bool libraryAsked;
        std::optional<std::wstring> temp = std::nullopt;
        std::optional<std::wstring> programs = std::nullopt;
    };
    const Case cases[] = {
        {"the library reports failure over a file it wrote", Library::WritesButReportsFailure, true},
        {"the library writes nothing over an old temporary shortcut", Library::WritesNothing, true},
        {"the library is missing", Library::Missing, true},
        {"the Programs folder on another drive", Library::Writes, false, std::nullopt, L"Q:\\Start Menu\\Programs"},
        {"no Programs folder", Library::Writes, false, std::nullopt, L""},
        {"no temporary folder", Library::Writes, false, L""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Maker maker(test.library);
        // Tests whether a text is given, not whether it has characters, so the empty ones reach
        // the maker.
        if (test.temp) maker.SetTempText(*test.temp);
        if (test.programs) maker.SetProgramsText(*test.programs);
        // Left by an earlier run: never to be taken for the new shortcut.
        WriteFile(maker.TemporaryShortcut(), {'o', 'l', 'd'});

        maker.Make(4);
        EXPECT_EQ(maker.calls.size(), test.libraryAsked ? 1u : 0u);
        EXPECT_EQ(maker.messages, std::vector<std::wstring>{kFailureMessage});
        EXPECT_FALSE(fs::exists(maker.Result()));
        // Without a temporary folder the maker cannot know where the old shortcut lies, so nothing
        // is asked of it there. In the other cases the old file must be gone before the message,
        // even when the library is never called.
        if (!test.temp) {
            EXPECT_EQ(maker.tempWhileShown, std::vector<fs::path>{});
            EXPECT_EQ(FilesIn(maker.Temp()), std::vector<fs::path>{});
        }
    }
}

} // namespace
