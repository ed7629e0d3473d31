// "ショートカットを作成" in Zentrova.exe, driven from outside through the usage
// window's button and the options dialog, as a user would. Each test runs a
// copy of the program in a folder of its own, so that the shortcut it writes
// lands there.
#include "forms/Com.h"
#include "forms/Handle.h"
#include "linklib/ShellLink.h"
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

constexpr wchar_t kFailureMessage[] = L"ショートカットを作成できませんでした。";

fs::path TemporaryFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, buffer);
    return buffer;
}

fs::path TemporaryShortcut(const fs::path& temporaryFolder = TemporaryFolder()) {
    return temporaryFolder / L"~lnkTemp.lnk";
}

// The program deletes its temporary shortcut once the message box is closed.
bool TemporaryShortcutGone(const fs::path& temporaryFolder = TemporaryFolder()) {
    return WaitUntil([&] { return !fs::exists(TemporaryShortcut(temporaryFolder)); }, 5s);
}

// The program under another name in a folder of its own, with or without the
// link library beside it.
class ProgramCopy {
public:
    explicit ProgramCopy(std::wstring name = L"Zentrova", bool withLinkLibrary = true) : mName(std::move(name)) {
        fs::copy_file(ZentrovaExe(), Exe());
        if (withLinkLibrary) fs::copy_file(ZentrovaExe().parent_path() / linklib::kFileName, mDir / linklib::kFileName);
    }
    // A program that has just ended may still hold its folder for a moment.
    ~ProgramCopy() {
        WaitUntil(
            [&] {
                std::error_code ignored;
                fs::remove_all(mDir.Path(), ignored);
                return !fs::exists(mDir.Path());
            },
            5s, 50ms);
    }
    fs::path Exe() const { return mDir / (mName + L".exe"); }
    fs::path Shortcut() const { return mDir / (mName + L".lnk"); }
    std::vector<fs::path> Shortcuts() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(mDir.Path())) {
            if (entry.path().extension() == L".lnk") found.push_back(entry.path());
        }
        return found;
    }

private:
    TempDir mDir;
    std::wstring mName;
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

// Zentrova started without a command line, its usage window and the dialog
// behind the button, driven by messages to their controls.
class UsageSession {
public:
    explicit UsageSession(const ProgramCopy& program) : mProcess(program.Exe(), L"") {
        mUsage = WaitForWindow(mProcess, L"Zentrova.exeの使い方");
        if (mUsage) mCreateButton = ChildWithText(mUsage, L"ショートカットを作成");
    }
    ~UsageSession() {
        if (mUsage && IsWindow(mUsage)) PostMessageW(mUsage, WM_CLOSE, 0, 0);
        mProcess.Wait(10s);
    }

    bool Ready() const { return mCreateButton != nullptr; }
    const Process& Program() const { return mProcess; }
    HWND Usage() const { return mUsage; }

    // Clicks the button and waits for the options dialog.
    HWND OpenDialog() {
        // Posted: the click runs the dialog modally and returns only after it.
        PostMessageW(mCreateButton, BM_CLICK, 0, 0);
        return WaitForWindow(mProcess, L"ショートカットの作成");
    }

    // Sets the boxes of the dialog to the chosen bits (box i is bit 2^i) and
    // confirms; the all-frames box is left as the dialog sets it.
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

    // Chooses the bits in the dialog, confirms, and returns the text of the
    // message box that follows, after closing it.
    std::wstring MakeShortcut(std::int16_t bits) {
        HWND dialog = OpenDialog();
        if (!dialog) return L"(no dialog)";
        Choose(dialog, bits);
        Press(dialog, L"作成");
        return TakeMessage();
    }

    std::wstring TakeMessage() {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindMessageBox(mProcess.Id())) != nullptr; }, 10s)) return L"(no message)";
        const std::wstring text = MessageBoxText(box);
        mLastTitle = TextOf(box);
        ClickMessageBoxOk(box);
        WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10s);
        return text;
    }
    const std::wstring& LastTitle() const { return mLastTitle; }

    // True when the usage window takes input again and no message box comes
    // within a generous time.
    bool QuietAfterwards() const {
        if (!WaitUntil([&] { return IsWindowEnabled(mUsage) != FALSE; }, 10s)) return false;
        std::this_thread::sleep_for(1500ms);
        return FindMessageBox(mProcess.Id()) == nullptr && IsWindowVisible(mUsage);
    }

private:
    Process mProcess;
    HWND mUsage = nullptr;
    HWND mCreateButton = nullptr;
    std::wstring mLastTitle;
};

std::wstring SuccessMessage(const fs::path& shortcut) { return L"ｼｮｰﾄｶｯﾄ[" + shortcut.wstring() + L"]を作成しました。"; }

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

TEST(ShortcutExe, WritesAShortcutBesideTheProgramThatStartsItWithTheChosenSwitches) {
    ScopedFile logo(WindowsFolder() / L"logos.sys", SolidLogo(42));
    ProgramCopy program;
    UsageSession session(program);
    ASSERT_TRUE(session.Ready());

    // The shutdown logo, full screen.
    EXPECT_EQ(session.MakeShortcut(4 | 8), SuccessMessage(program.Shortcut()));
    EXPECT_EQ(session.LastTitle(), L"Zentrova");
    ASSERT_TRUE(fs::is_regular_file(program.Shortcut()));
    EXPECT_TRUE(TemporaryShortcutGone());
    EXPECT_TRUE(IsWindowVisible(session.Usage())) << "the usage window stays open";

    auto fields = LnkinfoFields(program.Shortcut());
    EXPECT_EQ(fields["Local path"], program.Exe().string());
    EXPECT_EQ(fields["Command line arguments"], "/S /F /T3:1200 ");
    EXPECT_EQ(fields["Working directory"], program.Exe().parent_path().string());

    // Started through the shortcut, the program plays the shutdown logo over
    // the whole screen and ends by itself.
    const forms::ComApartment apartment;
    const std::wstring shortcut = program.Shortcut().wstring();
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.lpFile = shortcut.c_str();
    execute.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExW(&execute));
    HWND playback = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (playback = PlaybackWindowOfAnotherProcess(session.Program().Id())) != nullptr; },
                          15s));
    DWORD launched = 0;
    GetWindowThreadProcessId(playback, &launched);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, launched);
    const RECT outer = WindowRect(playback);
    EXPECT_EQ(outer.right - outer.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(outer.bottom - outer.top, GetSystemMetrics(SM_CYSCREEN));
    std::this_thread::sleep_for(200ms);
    const RECT client = ClientRectOnScreen(playback);
    EXPECT_EQ(ScreenPixel((client.left + client.right) / 2, (client.top + client.bottom) / 2), TestColour(42));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(WaitForSingleObject(process, 15000), WAIT_OBJECT_0);
    CloseHandle(process);
}

TEST(ShortcutExe, ASecondUseLeavesOneShortcutWithTheSecondChoice) {
    // Under another name the shortcut takes that name and starts that file.
    ProgramCopy program(L"Zentrova 2");
    UsageSession session(program);
    ASSERT_TRUE(session.Ready());

    EXPECT_EQ(session.MakeShortcut(1), SuccessMessage(program.Shortcut()));
    EXPECT_EQ(LnkinfoFields(program.Shortcut())["Command line arguments"], "/L /A /T1:200 ");
    EXPECT_EQ(session.MakeShortcut(2), SuccessMessage(program.Shortcut()));

    EXPECT_EQ(program.Shortcuts(), std::vector<fs::path>{program.Shortcut()});
    auto fields = LnkinfoFields(program.Shortcut());
    EXPECT_EQ(fields["Local path"], program.Exe().string());
    EXPECT_EQ(fields["Command line arguments"], "/W /T2:1500 ");
    EXPECT_TRUE(TemporaryShortcutGone());
}

TEST(ShortcutExe, CancelOrNothingChosenWritesNothingAndShowsNothing) {
    ProgramCopy program;
    UsageSession session(program);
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
        EXPECT_TRUE(TemporaryShortcutGone());
    }
}

// Environment variables of this process, for the programs that it starts.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::wstring name, const std::wstring& value) : mName(std::move(name)) {
        wchar_t before[32768];
        const DWORD length = GetEnvironmentVariableW(mName.c_str(), before, 32768);
        if (length > 0 && length < 32768) mBefore = std::wstring(before, length);
        SetEnvironmentVariableW(mName.c_str(), value.c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableW(mName.c_str(), mBefore ? mBefore->c_str() : nullptr); }

private:
    std::wstring mName;
    std::optional<std::wstring> mBefore;
};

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

TEST(ShortcutExe, FailuresShowTheFailureMessageAndLeaveNoTemporaryShortcut) {
    {
        SCOPED_TRACE("no link library beside the program");
        ProgramCopy program(L"Zentrova", false);
        UsageSession session(program);
        ASSERT_TRUE(session.Ready());
        EXPECT_EQ(session.MakeShortcut(1), kFailureMessage);
        EXPECT_EQ(session.LastTitle(), L"Zentrova");
        EXPECT_TRUE(IsWindowVisible(session.Usage())) << "the usage window stays open";
        EXPECT_TRUE(program.Shortcuts().empty());
        EXPECT_TRUE(TemporaryShortcutGone());
    }
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse ? "the file where the shortcut goes is in use" : "a read-only file where the shortcut goes");
        ProgramCopy program;
        const std::vector<std::uint8_t> before{'o', 'l', 'd'};
        WriteFile(program.Shortcut(), before);
        forms::UniqueFile open;
        if (inUse) {
            open.Reset(CreateFileW(program.Shortcut().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(open);
        } else {
            ASSERT_TRUE(SetFileAttributesW(program.Shortcut().c_str(), FILE_ATTRIBUTE_READONLY));
        }
        UsageSession session(program);
        ASSERT_TRUE(session.Ready());
        EXPECT_EQ(session.MakeShortcut(2), kFailureMessage);
        EXPECT_TRUE(TemporaryShortcutGone());
        open.Reset();
        EXPECT_EQ(ReadFile(program.Shortcut()), before);
        SetFileAttributesW(program.Shortcut().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    {
        SCOPED_TRACE("the temporary folder on another drive");
        ScopedDrive drive;
        ASSERT_FALSE(drive.Root().empty());
        const fs::path temporary = drive.Root() + std::wstring(L"tmp\\");
        fs::create_directories(drive.Scratch() / L"tmp");
        ASSERT_TRUE(fs::is_directory(temporary));
        ProgramCopy program;
        std::optional<UsageSession> session;
        {
            ScopedEnvironment tmp(L"TMP", temporary.wstring());
            ScopedEnvironment temp(L"TEMP", temporary.wstring());
            session.emplace(program);
        }
        ASSERT_TRUE(session->Ready());
        EXPECT_EQ(session->MakeShortcut(4), kFailureMessage);
        EXPECT_TRUE(program.Shortcuts().empty());
        EXPECT_TRUE(TemporaryShortcutGone(temporary));
        EXPECT_TRUE(TemporaryShortcutGone());
        session.reset();
    }
}

} // namespace
