// "ショートカットを作成" in Zentrova.exe, driven from outside through the usage
// window's button and the options dialog, as a user would. Each test runs
// copies of the program in folders of its own, with a temporary folder of its
// own (TMP and TEMP of the started program), so that no order of tests
// changes what a test finds.
#include "base/Com.h"
#include "base/Handle.h"
#include "linklib/ShellLink.h"
#include "tests/support/Glyphs.h"
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <optional>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

constexpr wchar_t kFailureMessage[] = L"ショートカットを作成できませんでした。";

std::wstring SuccessMessage(const fs::path& shortcut) { return L"ｼｮｰﾄｶｯﾄ[" + shortcut.wstring() + L"]を作成しました。"; }

// lnkinfo reports in UTF-8.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The program under a name in a folder, with or without the link library
// beside it. The folder belongs to the test, which removes it.
class ProgramCopy {
public:
    ProgramCopy(const fs::path& folder, std::wstring name = L"Zentrova", bool withLinkLibrary = true,
                std::wstring extension = L".exe")
        : mFolder(folder), mName(std::move(name)), mExtension(std::move(extension)) {
        fs::create_directories(mFolder);
        fs::copy_file(ZentrovaExe(), Exe());
        if (withLinkLibrary) fs::copy_file(ZentrovaExe().parent_path() / linklib::kFileName, mFolder / linklib::kFileName);
    }
    // A program that has just ended may still hold its files for a moment.
    ~ProgramCopy() {
        WaitUntil(
            [&] {
                std::error_code ignored;
                for (const fs::path& file : Shortcuts()) fs::remove(file, ignored);
                fs::remove(Exe(), ignored);
                fs::remove(mFolder / linklib::kFileName, ignored);
                return !fs::exists(Exe());
            },
            5s, 50ms);
    }
    const fs::path& Folder() const { return mFolder; }
    fs::path Exe() const { return mFolder / (mName + mExtension); }
    fs::path Shortcut() const { return mFolder / (mName + L".lnk"); }
    std::vector<fs::path> Shortcuts() const { return FilesWithExtension(mFolder, L".lnk"); }

    static std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::wstring& extension) {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().extension() == extension) found.push_back(entry.path());
        }
        return found;
    }

private:
    fs::path mFolder;
    std::wstring mName;
    std::wstring mExtension;
};

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) found.push_back(entry.path());
    return found;
}

// A drive letter of the Wine prefix mapped to a scratch folder for one test.
class ScopedDrive {
public:
    ScopedDrive() {
        const std::string driveC = UnixPathOf(L"C:\\");  // .../dosdevices/c:/
        mDosDevices = fs::path(driveC).parent_path().parent_path().string();
        for (wchar_t letter = L'd'; letter <= L'y' && mLetter == 0; ++letter) {
            const std::wstring root = std::wstring(1, letter) + L":\\";
            if (GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
            const std::string link = mDosDevices + "/" + static_cast<char>(letter) + ":";
            if (RunUnixShell("test ! -e " + ShellQuoted(link) + " && ln -s " + ShellQuoted(UnixPathOf(mScratch.Path())) +
                             " " + ShellQuoted(link))
                    .exitCode == 0) {
                mLetter = letter;
                mLink = link;
            }
        }
    }
    ~ScopedDrive() {
        if (mLetter) RunUnixShell("rm -f " + ShellQuoted(mLink));
    }
    // The drive's root, e.g. "D:\", or "" when no letter was free.
    std::wstring Root() const { return mLetter ? std::wstring(1, static_cast<wchar_t>(towupper(mLetter))) + L":\\" : L""; }
    const fs::path& Scratch() const { return mScratch.Path(); }

private:
    TempDir mScratch;
    std::string mDosDevices;
    std::string mLink;
    wchar_t mLetter = 0;
};

struct FindText {
    std::wstring text;
    HWND found = nullptr;
};

BOOL CALLBACK FindChildWithText(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<FindText*>(parameter);
    if (TextOf(window) != search->text) return TRUE;
    search->found = window;
    return FALSE;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
    FindText search{text};
    EnumChildWindows(parent, &FindChildWithText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible top-level window of the process with this caption.
HWND WaitForWindow(const Process& process, const std::wstring& caption, std::chrono::milliseconds timeout = 10s) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopWindows(process.Id(), L"", true)) {
                if (TextOf(window) == caption) found = window;
            }
            return found != nullptr;
        },
        timeout);
    return found;
}

// Zentrova started without a command line with the given temporary folder,
// its usage window and the dialog behind the button, driven by messages to
// their controls.
class UsageSession {
public:
    UsageSession(const ProgramCopy& program, const fs::path& temporaryFolder)
        : mProcess(StartWithTemporaryFolder(program, temporaryFolder)) {
        mUsage = WaitForWindow(mProcess, L"Zentrova.exeの使い方");
        if (mUsage) mCreateButton = ChildWithText(mUsage, L"ショートカットを作成");
    }
    ~UsageSession() {
        if (mUsage && IsWindow(mUsage)) PostMessageW(mUsage, WM_CLOSE, 0, 0);
        mProcess.Wait(10s);
    }

    bool Ready() const { return mCreateButton != nullptr; }
    Process& Program() { return mProcess; }
    HWND Usage() const { return mUsage; }

    // Clicks the button and waits for the options dialog.
    HWND OpenDialog() {
        // Posted: the click runs the dialog modally and returns only after it.
        PostMessageW(mCreateButton, BM_CLICK, 0, 0);
        return WaitForWindow(mProcess, L"ショートカットの作成");
    }

    // Sets the boxes of the dialog to the chosen bits (box i is bit 2^i); the
    // all-frames box is left as the dialog sets it.
    static void Choose(HWND dialog, std::int16_t bits) {
        static const wchar_t* const kBoxes[] = {
            L"Starting-LOGO 「Windowsを起動しています」",
            L"Waiting-LOGO 「Windowsを終了しています」",
            L"Shutdown-LOGO 「電源を切る準備ができました」",
            L"フルスクリーン表示",
        };
        for (int i = 0; i < 4; ++i) {
            HWND box = ChildWithText(dialog, kBoxes[i]);
            ASSERT_NE(box, nullptr) << i;
            const bool wanted = (bits >> i) & 1;
            for (int clicks = 0; clicks < 3 && (SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != wanted;
                 ++clicks) {
                SendMessageW(box, BM_CLICK, 0, 0);
            }
            ASSERT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED, wanted) << i;
        }
    }
    static void Press(HWND dialog, const std::wstring& caption) {
        HWND button = ChildWithText(dialog, caption);
        ASSERT_NE(button, nullptr);
        PostMessageW(button, BM_CLICK, 0, 0);
    }

    // Chooses the bits in the dialog and confirms.
    bool Confirm(std::int16_t bits) {
        HWND dialog = OpenDialog();
        if (!dialog) return false;
        Choose(dialog, bits);
        Press(dialog, L"作成");
        return true;
    }

    // The message box that follows, once it is shown.
    HWND WaitForMessage() {
        HWND box = nullptr;
        WaitUntil([&] { return (box = FindMessageBox(mProcess.Id())) != nullptr; }, 10s);
        return box;
    }

    // Chooses the bits in the dialog, confirms, and returns the text of the
    // message box that follows, after closing it.
    std::wstring MakeShortcut(std::int16_t bits) {
        if (!Confirm(bits)) return L"(no dialog)";
        return TakeMessage();
    }

    std::wstring TakeMessage() {
        HWND box = WaitForMessage();
        if (!box) return L"(no message)";
        // Read once the text is there: a program that has worked for a while
        // without taking messages counts as hung for a moment, and a read
        // that aborts then comes back empty. A box that never gets its text
        // stays empty and fails the caller's check.
        std::wstring text;
        WaitUntil([&] { return !(text = MessageBoxText(box)).empty(); }, 10s, 20ms);
        mLastTitle = TextOf(box);
        mLastRect = WindowRect(box);
        mLastIcon = MessageBoxIcon(box);
        mLastOnX = WaitUntilXShowsWhatWineDrew(WindowRect(box));
        mLastBoxes = ControlsDrawnAsBoxes(box);
        ClickMessageBoxOk(box);
        WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10s);
        return text;
    }
    const std::wstring& LastTitle() const { return mLastTitle; }
    const RECT& LastRect() const { return mLastRect; }
    BoxIcon LastIcon() const { return mLastIcon; }
    // Whether X showed the message as Wine drew it.
    const XAgreement& LastOnX() const { return mLastOnX; }
    // The message's texts that were drawn as missing-glyph boxes.
    const std::vector<std::wstring>& LastBoxes() const { return mLastBoxes; }

    // True when the usage window takes input again and, once the program
    // has come back to wait for messages, no message box of it exists, shown
    // or not: a box disables its owner when it is made and is open while the
    // program waits in it.
    bool QuietAfterwards() const {
        if (!WaitUntil([&] { return IsWindowEnabled(mUsage) != FALSE; }, 10s)) return false;
        if (!Answers(mUsage)) return false;
        return TopWindows(mProcess.Id(), L"#32770").empty() && IsWindowEnabled(mUsage) && IsWindowVisible(mUsage);
    }

    // True when the program ends with the exit code 0 and shows no message
    // box on the way.
    bool EndsWithoutAMessage() {
        bool messageShown = false;
        WaitUntil(
            [&] {
                messageShown = messageShown || FindMessageBox(mProcess.Id()) != nullptr;
                return !mProcess.Running();
            },
            10s);
        return mProcess.Wait(1s) == std::optional<DWORD>(0) && !messageShown;
    }

private:
    static Process StartWithTemporaryFolder(const ProgramCopy& program, const fs::path& temporaryFolder);

    Process mProcess;
    HWND mUsage = nullptr;
    HWND mCreateButton = nullptr;
    std::wstring mLastTitle;
    RECT mLastRect{};
    BoxIcon mLastIcon = BoxIcon::None;
    XAgreement mLastOnX;
    std::vector<std::wstring> mLastBoxes;
};

Process UsageSession::StartWithTemporaryFolder(const ProgramCopy& program, const fs::path& temporaryFolder) {
    const TemporaryFolderForChildren environment(temporaryFolder);
    return Process(program.Exe(), L"");
}

// A test's own scratch folder: programs go below it, and its "tmp" folder
// is the programs' temporary folder.
class Sandbox {
public:
    Sandbox() { fs::create_directories(Temp()); }
    fs::path Temp() const { return mDir / L"tmp"; }
    fs::path operator/(const std::wstring& name) const { return mDir / name; }
    const fs::path& Path() const { return mDir.Path(); }

private:
    TempDir mDir;
};

// Playback windows of any process but the given one.
struct OtherPlayback {
    DWORD excluded;
    HWND found = nullptr;
};

BOOL CALLBACK FindOtherPlayback(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<OtherPlayback*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->excluded || ClassOf(window) != L"ZentrovaForm" || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND PlaybackWindowOfAnotherProcess(DWORD excluded) {
    OtherPlayback search{excluded};
    EnumWindows(&FindOtherPlayback, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts the shortcut as the shell does and checks that it runs the program
// with /S /F: its playback window over the whole screen in the logo's colour,
// from a process of that very executable, which then ends by itself.
void ExpectShortcutPlaysFullScreenShutdown(const fs::path& shortcut, const fs::path& exe, DWORD usageProcess) {
    const base::ComApartment apartment;
    const std::wstring file = shortcut.wstring();
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.lpFile = file.c_str();
    execute.nShow = SW_SHOWNORMAL;
    // A target that cannot be started fails here instead of in a message box.
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    ASSERT_TRUE(ShellExecuteExW(&execute));
    HWND playback = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (playback = PlaybackWindowOfAnotherProcess(usageProcess)) != nullptr; }, 15s));
    DWORD launched = 0;
    GetWindowThreadProcessId(playback, &launched);
    base::UniqueFile process(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, launched));
    ASSERT_TRUE(process);
    wchar_t image[MAX_PATH * 2] = {};
    DWORD size = static_cast<DWORD>(std::size(image));
    ASSERT_TRUE(QueryFullProcessImageNameW(process.Get(), 0, image, &size));
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(fs::path(image), exe, error)) << Utf8(image);

    const RECT outer = WindowRect(playback);
    EXPECT_EQ(outer.right - outer.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(outer.bottom - outer.top, GetSystemMetrics(SM_CYSCREEN));
    const RECT client = ClientRectOnScreen(playback);
    const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    std::uint32_t colour = 0;
    EXPECT_TRUE(WaitUntil([&] { return (colour = ScreenPixel(centre.x, centre.y)) == TestColour(42); }, 10s))
        << std::hex << colour;
    EXPECT_EQ(WaitForSingleObject(process.Get(), 15000), WAIT_OBJECT_0);
}

// A folder name that makes the full path of the folder the given length.
fs::path FolderOfLength(const fs::path& base, std::size_t length) {
    const std::size_t rest = length - base.wstring().size() - 1;
    std::wstring name;
    while (name.size() < rest) name += L"a long folder ";
    name.resize(rest);
    if (name.back() == L' ') name.back() = L'x';
    return base / name;
}

TEST(ShortcutExe, FromAnyFolderWithAnyNameTheShortcutStartsTheProgramWithItsSwitches) {
    ASSERT_EQ(GetACP(), 1252u) << "the cases are chosen for the Western code page";
    ScopedFile logo(WindowsFolder() / L"logos.sys", SolidLogo(42));
    ScopedDrive drive;
    ASSERT_FALSE(drive.Root().empty());
    Sandbox sandbox;
    struct Case {
        const char* name;
        fs::path folder;
        std::wstring exeName;
        std::wstring extension = L".exe";
    };
    const Case cases[] = {
        {"plain", sandbox / L"plain", L"Zentrova"},
        // The shortcut starts the file that made it, by its own name.
        {"named .com", sandbox / L"com", L"Zentrova", L".com"},
        {"named .EXE, with a dot in the name", sandbox / L"dots", L"Zentrova.v2", L".EXE"},
        {"no extension", sandbox / L"bare", L"Zentrova", L""},
        {"blanks", sandbox / L"with blanks in it", L"Zentrova 2"},
        {"Japanese", sandbox / L"ロゴ フォルダ", L"ロゴ"},
        {"outside 1252 and 932", sandbox / L"café ☕", L"☕ Zentrova"},
        {"drive root", drive.Root(), L"Zentrova"},
        {"near 260 characters", FolderOfLength(sandbox.Path(), 240), L"Zentrova"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProgramCopy program(test.folder, test.exeName, true, test.extension);
        {
            UsageSession session(program, sandbox.Temp());
            ASSERT_TRUE(session.Ready());
            // The shutdown logo, full screen.
            EXPECT_EQ(session.MakeShortcut(4 | 8), SuccessMessage(program.Shortcut()));
            EXPECT_EQ(session.LastTitle(), L"Zentrova");
            EXPECT_EQ(session.LastIcon(), BoxIcon::Information);
            EXPECT_TRUE(session.LastOnX().agreed) << Describe(session.LastOnX());
            EXPECT_EQ(session.LastBoxes(), std::vector<std::wstring>{}) << "drawn as missing-glyph boxes";
            // However long the path, the message stays on the screen.
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            const RECT box = session.LastRect();
            EXPECT_TRUE(box.left >= work.left && box.right <= work.right && box.top >= work.top &&
                        box.bottom <= work.bottom);
            EXPECT_TRUE(IsWindowVisible(session.Usage())) << "the usage window stays open";
            EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
            ASSERT_EQ(program.Shortcuts(), std::vector<fs::path>{program.Shortcut()});

            auto fields = LnkinfoFields(program.Shortcut());
            EXPECT_EQ(fields["Local path"], Utf8(program.Exe()));
            EXPECT_EQ(fields["Command line arguments"], "/S /F /T3:1200 ");
            // A drive root as Windows writes it: "D:\", not the drive-relative "D:".
            EXPECT_EQ(fields["Working directory"], Utf8(program.Exe().parent_path()));
            EXPECT_EQ(fields["Icon location"], Utf8(program.Exe()));
            ExpectShortcutPlaysFullScreenShutdown(program.Shortcut(), program.Exe(), session.Program().Id());
        }
    }
}

// A WM_QUIT ends a later showing as a cancel, whatever an earlier one chose,
// and ends the usage window's wait too: the program ends with nothing more written.
TEST(ShortcutExe, ASecondUseLeavesOneShortcutWithTheSecondChoiceAndAQuitAddsNothing) {
    Sandbox sandbox;
    ProgramCopy program(sandbox / L"program");
    UsageSession session(program, sandbox.Temp());
    ASSERT_TRUE(session.Ready());

    EXPECT_EQ(session.MakeShortcut(1), SuccessMessage(program.Shortcut()));
    EXPECT_EQ(LnkinfoFields(program.Shortcut())["Command line arguments"], "/L /A /T1:200 ");
    EXPECT_EQ(session.MakeShortcut(2), SuccessMessage(program.Shortcut()));

    EXPECT_EQ(program.Shortcuts(), std::vector<fs::path>{program.Shortcut()});
    EXPECT_EQ(LnkinfoFields(program.Shortcut())["Command line arguments"], "/W /T2:1500 ");
    EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});

    // Dated back, so that a shortcut written again, even with the same
    // bytes, shows.
    const fs::file_time_type longAgo = fs::last_write_time(program.Shortcut()) - std::chrono::hours(24 * 365);
    fs::last_write_time(program.Shortcut(), longAgo);
    const std::vector<std::uint8_t> before = ReadFile(program.Shortcut());
    HWND dialog = session.OpenDialog();
    ASSERT_NE(dialog, nullptr);
    UsageSession::Choose(dialog, 4);
    ASSERT_TRUE(PostThreadMessageW(GetWindowThreadProcessId(dialog, nullptr), WM_QUIT, 0, 0));
    EXPECT_TRUE(session.EndsWithoutAMessage());
    EXPECT_EQ(program.Shortcuts(), std::vector<fs::path>{program.Shortcut()});
    EXPECT_TRUE(fs::last_write_time(program.Shortcut()) == longAgo) << "the shortcut was written again";
    EXPECT_EQ(ReadFile(program.Shortcut()), before);
    EXPECT_EQ(LnkinfoFields(program.Shortcut())["Command line arguments"], "/W /T2:1500 ");
    EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
}

TEST(ShortcutExe, TwoCopiesMakingShortcutsAtOnceEachGetTheirOwnChoice) {
    // One temporary folder for both, as two copies started by one user have.
    Sandbox sandbox;
    ProgramCopy first(sandbox / L"first");
    ProgramCopy second(sandbox / L"second");
    UsageSession one(first, sandbox.Temp());
    UsageSession two(second, sandbox.Temp());
    ASSERT_TRUE(one.Ready() && two.Ready());
    HWND dialogOne = one.OpenDialog();
    HWND dialogTwo = two.OpenDialog();
    ASSERT_TRUE(dialogOne && dialogTwo);
    UsageSession::Choose(dialogOne, 1 | 8);
    UsageSession::Choose(dialogTwo, 4);
    UsageSession::Press(dialogOne, L"作成");
    UsageSession::Press(dialogTwo, L"作成");

    EXPECT_EQ(one.TakeMessage(), SuccessMessage(first.Shortcut()));
    EXPECT_EQ(two.TakeMessage(), SuccessMessage(second.Shortcut()));
    EXPECT_EQ(LnkinfoFields(first.Shortcut())["Command line arguments"], "/L /F /A /T1:200 ");
    EXPECT_EQ(LnkinfoFields(second.Shortcut())["Command line arguments"], "/S /T3:1200 ");
    EXPECT_EQ(LnkinfoFields(second.Shortcut())["Local path"], Utf8(second.Exe()));
    EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
}

TEST(ShortcutExe, EndedWhileTheSuccessMessageIsOpenItLeavesNoTemporaryShortcut) {
    Sandbox sandbox;
    ProgramCopy program(sandbox / L"program");
    UsageSession session(program, sandbox.Temp());
    ASSERT_TRUE(session.Ready());
    ASSERT_TRUE(session.Confirm(2));
    HWND box = session.WaitForMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), SuccessMessage(program.Shortcut()));
    session.Program().Kill();
    ASSERT_TRUE(session.Program().Wait(10s));
    EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
    EXPECT_EQ(LnkinfoFields(program.Shortcut())["Command line arguments"], "/W /T2:1500 ");
}

TEST(ShortcutExe, CancelOrNothingChosenWritesNothingAndShowsNothing) {
    Sandbox sandbox;
    ProgramCopy program(sandbox / L"program");
    UsageSession session(program, sandbox.Temp());
    ASSERT_TRUE(session.Ready());
    struct Case {
        const char* name;
        std::int16_t bits;
        const wchar_t* button;
    };
    for (const Case& test : {Case{"cancel", 4, L"キャンセル"}, Case{"nothing chosen", 0, L"作成"}}) {
        SCOPED_TRACE(test.name);
        HWND dialog = session.OpenDialog();
        ASSERT_NE(dialog, nullptr);
        UsageSession::Choose(dialog, test.bits);
        UsageSession::Press(dialog, test.button);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 10s));
        EXPECT_TRUE(session.QuietAfterwards());
        EXPECT_TRUE(program.Shortcuts().empty());
        EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
    }
}

// True when the window lies above the other one in the stacking order.
bool Above(HWND window, HWND other) {
    for (HWND above = GetWindow(other, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (above == window) return true;
    }
    return false;
}

TEST(ShortcutExe, TheDialogBelongsToTheUsageWindowAndGoesWithIt) {
    Sandbox sandbox;
    ProgramCopy program(sandbox / L"program");
    UsageSession session(program, sandbox.Temp());
    ASSERT_TRUE(session.Ready());
    HWND dialog = session.OpenDialog();
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(GetWindow(dialog, GW_OWNER), session.Usage());
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW) << "no taskbar button of its own";
    const RECT outer = WindowRect(dialog);
    const RECT owner = WindowRect(session.Usage());
    EXPECT_NEAR((outer.left + outer.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
    const XAgreement onX = WaitUntilXShowsWhatWineDrew(outer);
    EXPECT_TRUE(onX.agreed) << "the dialog on X: " << Describe(onX);
    EXPECT_EQ(ControlsDrawnAsBoxes(dialog), std::vector<std::wstring>{}) << "drawn as missing-glyph boxes";
    // The owner raised from outside, as another program or a window manager
    // raises it, without activating it: a window that a modal showing has
    // disabled takes no activation from a user. (Activated all the same, as
    // this test once did, Wine 8 put it back over its dialog a moment after
    // the call, and a check made at once passed by chance.) The order is read
    // at once and again once the program has handled what the raise brought
    // it, when it has to hold.
    SetWindowPos(session.Usage(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(Above(dialog, session.Usage())) << "the dialog goes above its raised owner";
    ASSERT_TRUE(Answers(dialog));
    EXPECT_TRUE(Above(dialog, session.Usage())) << "the dialog stays above its owner";

    // Closed from outside while the dialog is open: the dialog ends as a
    // cancel, and the program ends as the usage window's close does.
    UsageSession::Choose(dialog, 4);
    PostMessageW(session.Usage(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(session.EndsWithoutAMessage());
    EXPECT_TRUE(program.Shortcuts().empty());
    EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
}

TEST(ShortcutExe, FailuresShowTheFailureMessageAndLeaveNothingBehind) {
    {
        SCOPED_TRACE("no link library beside the program");
        Sandbox sandbox;
        ProgramCopy program(sandbox / L"program", L"Zentrova", false);
        UsageSession session(program, sandbox.Temp());
        ASSERT_TRUE(session.Ready());
        EXPECT_EQ(session.MakeShortcut(1), kFailureMessage);
        EXPECT_EQ(session.LastTitle(), L"Zentrova");
        EXPECT_EQ(session.LastIcon(), BoxIcon::Information);
        EXPECT_TRUE(session.LastOnX().agreed) << Describe(session.LastOnX());
        EXPECT_EQ(session.LastBoxes(), std::vector<std::wstring>{}) << "drawn as missing-glyph boxes";
        EXPECT_TRUE(IsWindowVisible(session.Usage())) << "the usage window stays open";
        EXPECT_TRUE(program.Shortcuts().empty());
        EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
    }
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse ? "the file where the shortcut goes is in use" : "a read-only file where the shortcut goes");
        Sandbox sandbox;
        ProgramCopy program(sandbox / L"program");
        const std::vector<std::uint8_t> before{'o', 'l', 'd'};
        WriteFile(program.Shortcut(), before);
        base::UniqueFile open;
        if (inUse) {
            open.Reset(CreateFileW(program.Shortcut().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(open);
        } else {
            ASSERT_TRUE(SetFileAttributesW(program.Shortcut().c_str(), FILE_ATTRIBUTE_READONLY));
        }
        UsageSession session(program, sandbox.Temp());
        ASSERT_TRUE(session.Ready());
        EXPECT_EQ(session.MakeShortcut(2), kFailureMessage);
        EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
        open.Reset();
        EXPECT_EQ(ReadFile(program.Shortcut()), before);
        SetFileAttributesW(program.Shortcut().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    {
        SCOPED_TRACE("an old temporary shortcut, and the temporary folder on another drive");
        ScopedDrive drive;
        ASSERT_FALSE(drive.Root().empty());
        const fs::path temporary = drive.Root() + std::wstring(L"tmp");
        fs::create_directories(drive.Scratch() / L"tmp");
        ASSERT_TRUE(fs::is_directory(temporary));
        Sandbox sandbox;
        ProgramCopy program(sandbox / L"program");
        UsageSession session(program, temporary);
        ASSERT_TRUE(session.Ready());
        // Left under the name that this run's temporary shortcut has: it must
        // not be taken for a shortcut that the link library wrote.
        WriteFile(temporary / (L"~lnkTemp-" + std::to_wstring(session.Program().Id()) + L".lnk"), {'o', 'l', 'd'});
        EXPECT_EQ(session.MakeShortcut(4), kFailureMessage);
        EXPECT_TRUE(program.Shortcuts().empty());
        EXPECT_EQ(FilesIn(temporary), std::vector<fs::path>{});
    }
}


// The names of the files added to a folder from the watch's start, as the
// system reports them: a file that comes and goes between two looks at the
// folder is among them too.
class AddedFiles {
public:
    explicit AddedFiles(const fs::path& folder)
        : mFolder(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
          mDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        mOverlapped.hEvent = mDone.Get();
        mWatching = mFolder && mDone &&
                    ReadDirectoryChangesW(mFolder.Get(), mBuffer, sizeof mBuffer, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME,
                                          nullptr, &mOverlapped, nullptr);
    }
    AddedFiles(const AddedFiles&) = delete;
    AddedFiles& operator=(const AddedFiles&) = delete;
    ~AddedFiles() {
        if (!mWatching) return;
        CancelIoEx(mFolder.Get(), &mOverlapped);
        DWORD ignored = 0;
        GetOverlappedResult(mFolder.Get(), &mOverlapped, &ignored, TRUE);
    }
    bool Watching() const { return mWatching; }
    // Whether the name was added, waiting for the system's report a while.
    bool Includes(const std::wstring& name, std::chrono::milliseconds timeout) {
        if (!mWatching) return false;
        const auto end = Clock::now() + timeout;
        for (;;) {
            DWORD size = 0;
            if (GetOverlappedResult(mFolder.Get(), &mOverlapped, &size, FALSE)) {
                for (DWORD at = 0; size > 0 && at + sizeof(FILE_NOTIFY_INFORMATION) <= size;) {
                    FILE_NOTIFY_INFORMATION notice{};
                    std::memcpy(&notice, mBuffer + at, sizeof notice);
                    const auto* text = reinterpret_cast<const wchar_t*>(mBuffer + at + offsetof(FILE_NOTIFY_INFORMATION, FileName));
                    if (notice.Action == FILE_ACTION_ADDED && std::wstring(text, notice.FileNameLength / sizeof(wchar_t)) == name)
                        return true;
                    if (notice.NextEntryOffset == 0) break;
                    at += notice.NextEntryOffset;
                }
                // Reported and not it: go on watching.
                ResetEvent(mDone.Get());
                mWatching = ReadDirectoryChangesW(mFolder.Get(), mBuffer, sizeof mBuffer, FALSE,
                                                  FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &mOverlapped, nullptr);
                if (!mWatching) return false;
                continue;
            }
            if (GetLastError() != ERROR_IO_INCOMPLETE || Clock::now() >= end) return false;
            WaitForSingleObject(mDone.Get(), 10);
        }
    }

private:
    base::UniqueFile mFolder;
    base::UniqueFile mDone;
    OVERLAPPED mOverlapped{};
    alignas(DWORD) std::uint8_t mBuffer[16384]{};
    bool mWatching = false;
};

TEST(ShortcutExe, FromAFolderThatRefusesFilesItPlaysEveryFrameLeavesNothingAndMakesNoShortcut) {
    constexpr std::int32_t kRotated = 216;    // 40 frames with /A
    ScopedFile logo(WindowsFolder().root_path() / L"logo.sys", BlockLogo(kRotated));
    Sandbox sandbox;
    ProgramCopy program(sandbox / L"read-only");
    const std::vector<fs::path> before = FilesIn(program.Folder());
    const ImmutableFolder immutable(program.Folder());
    ASSERT_TRUE(immutable.Held());
    const HANDLE probe = CreateFileW((program.Folder() / L"probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "the folder takes files";

    std::vector<int> steps;
    bool builtInTemp = false;
    std::optional<DWORD> exitCode;
    {
        AddedFiles added(sandbox.Temp());
        ASSERT_TRUE(added.Watching());
        std::optional<Process> zentrova;
        {
            const TemporaryFolderForChildren environment(sandbox.Temp());
            zentrova.emplace(program.Exe(), L"/L /A /T1:100");
        }
        const fs::path frameFile = sandbox.Temp() / (L"~logo-" + std::to_wstring(zentrova->Id()) + L".tmp");
        // An error report would keep it running: it is given a minute.
        const auto deadline = Clock::now() + 60s;
        while (zentrova->Running() && Clock::now() < deadline) {
            for (HWND window : TopWindows(zentrova->Id(), L"ZentrovaForm", true)) {
                const int step = RecognizeBlockFrame(window, kRotated);
                if (step >= 0 && step == RecognizeBlockFrame(window, kRotated) && (steps.empty() || steps.back() != step))
                    steps.push_back(step);
            }
            std::this_thread::sleep_for(2ms);
        }
        exitCode = zentrova->Wait(5s);
        if (!exitCode) zentrova->Kill();
        builtInTemp = added.Includes(frameFile.filename().wstring(), 5s);
    }
    EXPECT_EQ(exitCode, std::optional<DWORD>(0));
    EXPECT_TRUE(builtInTemp) << "the frames were built in the temporary folder";
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 0);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]);
    EXPECT_EQ(steps.back(), 39) << "all 40 frames";
    EXPECT_GE(steps.size(), 30u);
    EXPECT_EQ(FilesIn(program.Folder()), before);
    EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});

    UsageSession session(program, sandbox.Temp());
    ASSERT_TRUE(session.Ready());
    EXPECT_EQ(session.MakeShortcut(1), kFailureMessage);
    EXPECT_EQ(session.LastIcon(), BoxIcon::Information);
    EXPECT_TRUE(program.Shortcuts().empty());
    EXPECT_EQ(FilesIn(sandbox.Temp()), std::vector<fs::path>{});
}

} // namespace
