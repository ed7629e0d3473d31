// Zentrova.scr as Windows starts it: /s over the whole screen until the user
// is back, /p inside a window of another program, /c and no switch for its
// settings, which the next /s plays; driven through X with xdotool and read
// back from outside.
#include "playback/FrameFileName.h"
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// Runs the saver as a separate process and judges it by what can be seen from outside: its exit
// code, its windows, the stored registry values and the pixels X really shows. A typical test
// prepares settings, starts the program with one switch, waits for its form, acts on it through
// xdotool or window messages, and then waits for exit code 0. The settings under this one key, the
// pointer and the screen are shared by the tests and the programs they start, so the tests must
// run one after another.
const wchar_t kKey[] = L"Software\\Zentrova\\Screen Saver";

// The saver is looked for in the folder of the main program, so both have to be built into the
// same place.
fs::path SaverScr() { return ZentrovaExe().parent_path() / L"Zentrova.scr"; }

// The saver's settings for one test: none at its start and none at its end.
class ScopedSaverSettings {
public:
    // Clearing at the start too removes what a run that was killed before its destructors may have
    // left.
    ScopedSaverSettings() { Clear(); }
    ScopedSaverSettings(const ScopedSaverSettings&) = delete;
    ScopedSaverSettings& operator=(const ScopedSaverSettings&) = delete;
    // An ASSERT that fails leaves the test by a plain return, so this still runs and the next test
    // starts without settings.
    ~ScopedSaverSettings() { Clear(); }

    void SetNumber(const wchar_t* name, DWORD value) const {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, REG_DWORD, &value, sizeof value);
    }
    // REG_SZ data is counted in bytes and includes the terminating null: L"2" is stored as (1 + 1)
    // * 2 = 4 bytes.
    void SetText(const wchar_t* name, const std::wstring& value) const {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    // The type filter makes a value stored as text come back as nullopt, just like one that does
    // not exist.
    static std::optional<DWORD> Number(const wchar_t* name) {
        DWORD value = 0;
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }
    // Holds up to 1023 characters and the null; a longer text makes the call fail and reads as
    // nullopt, as a missing value or a number does.
    static std::optional<std::wstring> Text(const wchar_t* name) {
        wchar_t value[1024]{};
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(value);
    }

private:
    // Deletes the key itself with its values. The result is ignored because a key that does not
    // exist is already the wanted state.
    static void Clear() { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
};

// ASSERT returns only from this helper: a failed command marks the test as failed, but the caller
// goes on with its next line.
void Xdotool(const std::string& arguments) {
    const ShellResult result = RunUnixShell("xdotool " + arguments);
    ASSERT_EQ(result.exitCode, 0) << result.output;
}

// Spans all monitors, so left and top can be negative: a left of -1920 and a width of 3840 give a
// right edge of 1920.
RECT VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether X shows every pixel of a small square around the point in the colour.
bool XShows(POINT at, std::uint32_t colour) {
    // An 8 by 8 square. For a point 8 pixels in from the screen's corner it starts 4 pixels in, so
    // it stays on the screen.
    const auto pixels = CaptureX(RECT{at.x - 4, at.y - 4, at.x + 4, at.y + 4});
    // A capture that failed counts as not shown, which lets a caller inside WaitUntil simply try
    // again.
    if (!pixels) return false;
    for (std::uint32_t pixel : *pixels) {
        if (pixel != colour) return false;
    }
    return true;
}

// No frame file of that run left beside the program or in the temporary folder.
void ExpectNoFrameFile(const IsolatedProgram& program, DWORD processId) {
    // The name is derived from the process id, so this finds only the leftovers of that one run.
    // Call it after the process has ended, since a running saver may still hold its file.
    const std::wstring name = zentrova::FrameFileName(processId);
    wchar_t temporary[MAX_PATH + 1]{};
    GetTempPathW(MAX_PATH + 1, temporary);
    EXPECT_FALSE(fs::exists(program.Folder() / name));
    EXPECT_FALSE(fs::exists(fs::path(temporary) / name));
}

// The saver over the whole screen, its logo a file of one colour.
struct ShowingSaver {
    // Goes into the logo file and, through TestColour, into the colour expected on the screen, so
    // that the two cannot drift apart.
    static constexpr std::uint8_t kIndex = 61;
    IsolatedProgram program{SaverScr()};
    ScopedSaverSettings settings;
    // Initialised from program, which therefore has to stay declared above it.
    fs::path logo = program.Folder() / L"one colour.sys";

    ShowingSaver() {
        WriteFile(logo, SolidLogo(kIndex, 100));
        // 3 selects the file named by LogoFile instead of one of the system logos.
        settings.SetNumber(L"Logo", 3);
        settings.SetText(L"LogoFile", logo.wstring());
        settings.SetNumber(L"FrameTime", 50);
    }
};

TEST(SaverExe, ShowCoversTheScreenAndEndsWhenTheUserIsBack) {
    // The last cases fix the limit for mouse movement. 5 pixels along one axis end the saver,
    // while -4 and 4 together do not, although that diagonal is about 5.7 pixels long: each axis
    // counts by itself. The "--" keeps xdotool from reading a negative number as an option.
    const struct Case {
        const char* name;
        const char* gesture;  // xdotool's words
        bool ends;
    } cases[] = {
        {"a key", "key x", true},
        {"a left click", "click 1", true},
        {"a left button pressed and held", "mousedown 1", true},
        {"a right click", "click 3", true},
        {"the mouse moved 20 pixels", "mousemove_relative 20 0", true},
        {"the mouse moved 5 pixels up", "mousemove_relative -- 0 -5", true},
        {"the mouse moved one pixel", "mousemove_relative 1 0", false},
        {"the mouse moved 4 pixels across", "mousemove_relative -- -4 4", false},
    };
    const ShowingSaver saver;
    const RECT screen = VirtualScreen();
    const POINT middle{(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Moved before the saver starts, since a move made later could itself count as the user
        // being back. From the middle there is room for each relative move.
        Xdotool("mousemove " + std::to_string(middle.x) + " " + std::to_string(middle.y));
        Process shown(saver.program.Exe(), L"/s");
        HWND window = WaitForShownForm(shown, 15s);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(SameRect(WindowRect(window), screen));
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
        // The gesture has to wait until the logo is really on the screen; otherwise the case could
        // pass or fail on a saver that is still starting.
        ASSERT_TRUE(WaitUntil([&] { return XShows({screen.left + 8, screen.top + 8}, TestColour(ShowingSaver::kIndex)); }, 5s))
            << "X shows the logo up to the screen's corner"
            << (shown.Wait(0ms).has_value() ? "; the saver had ended before any gesture" : "; the saver still runs");
        ASSERT_TRUE(XShows(middle, TestColour(ShowingSaver::kIndex)));
        EXPECT_TRUE(WaitUntil(
            [] {
                CURSORINFO cursor{};
                // GetCursorInfo fails unless the size is set beforehand.
                cursor.cbSize = sizeof cursor;
                return GetCursorInfo(&cursor) && cursor.hCursor == nullptr;
            },
            5s))
            << "the pointer is hidden over the saver";

        Xdotool(test.gesture);
        // Taken after xdotool has returned, so the time needed to start that command is not
        // charged to the saver.
        const auto gestured = Clock::now();
        if (test.ends) {
            // Waits well beyond the 1000 ms limit below, so that a saver that is merely slow is
            // reported with its measured time.
            EXPECT_EQ(shown.Wait(5s), std::optional<DWORD>(0));
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - gestured);
            // Gone within 100 ms for the user; the rest is room for a busy machine.
            EXPECT_LT(took.count(), 1000) << "ended " << took.count() << " ms after the gesture";
            // Lets go of the button that the "mousedown 1" case leaves pressed; X would otherwise
            // carry it into the next case. After the other gestures no button is down and this
            // changes nothing.
            Xdotool("mouseup 1");
        } else {
            EXPECT_FALSE(shown.Wait(1s).has_value()) << "the saver must still show";
            // A case that must not end the saver still has to stop it, and the clean exit shows
            // that it kept listening after the small move.
            Xdotool("key Escape");
            EXPECT_EQ(shown.Wait(5s), std::optional<DWORD>(0));
        }
        ExpectNoFrameFile(saver.program, shown.Id());
    }
}

TEST(SaverExe, ASecondShowingWhileOneRunsStartsNone) {
    const ShowingSaver saver;
    Process first(saver.program.Exe(), L"/s");
    // The second start has to meet a saver that is already showing; without this wait the two
    // would race.
    ASSERT_NE(WaitForShownForm(first, 15s), nullptr);
    Process second(saver.program.Exe(), L"/S");
    EXPECT_EQ(second.Wait(10s), std::optional<DWORD>(0));
    EXPECT_TRUE(TopWindows(second.Id(), L"ZentrovaForm").empty());
    EXPECT_TRUE(first.Running());
    // Ends the first saver and shows that the second start did not take its input away.
    Xdotool("key x");
    EXPECT_EQ(first.Wait(5s), std::optional<DWORD>(0));
}

// A window of this process that another program's child may live in; its
// messages are handled while the test waits.
class HostWindow {
public:
    // STATIC is a class the system provides, so none has to be registered. The window belongs to
    // the thread that creates it, and only that thread can handle its messages and destroy it.
    HostWindow()
        : mWindow(CreateWindowExW(0, L"STATIC", L"preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320,
                                  240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow() { Destroy(); }
    HWND Get() const { return mWindow; }
    // The handle as a decimal number, the form in which the tests put it on the saver's command
    // line.
    std::wstring Number() const { return std::to_wstring(reinterpret_cast<std::uintptr_t>(mWindow)); }
    // The member is set to null before the window goes, so the destructor does nothing after an
    // explicit call.
    void Destroy() {
        if (mWindow) DestroyWindow(std::exchange(mWindow, nullptr));
    }

private:
    HWND mWindow;
};

// Looks at direct children only and compares the owning process, so that a form of another run is
// not taken for this one. Returns null when there is none yet.
HWND ChildOf(HWND parent, DWORD processId) {
    for (HWND child = FindWindowExW(parent, nullptr, L"ZentrovaForm", nullptr); child;
         child = FindWindowExW(parent, child, L"ZentrovaForm", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(child, &owner);
        if (owner == processId) return child;
    }
    return nullptr;
}

TEST(SaverExe, PreviewFillsTheWindowGivenAndEndsWithIt) {
    const ShowingSaver saver;
    // The handle may follow the switch after a blank or after a colon.
    for (const wchar_t* form : {L"/p ", L"/p:"}) {
        SCOPED_TRACE(testing::Message() << std::wstring(form));
        HostWindow host;
        ASSERT_NE(host.Get(), nullptr);
        // Brought to the front first, so that the later check of the foreground window can tell
        // whether the preview took the focus.
        SetForegroundWindow(host.Get());
        Process preview(saver.program.Exe(), form + host.Number());
        HWND child = nullptr;
        // Waits with PumpUntil because a child window ties the saver's thread to this one: the
        // host has to answer messages while the child is made. A child that exists but is still
        // hidden keeps the wait going.
        ASSERT_TRUE(PumpUntil([&] { return (child = ChildOf(host.Get(), preview.Id())) && IsWindowVisible(child); }, 15s));
        EXPECT_TRUE(SameRect(ClientRectOnScreen(child), ClientRectOnScreen(host.Get())));
        EXPECT_FALSE(GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD);
        EXPECT_EQ(GetForegroundWindow(), host.Get()) << "the preview takes no focus";

        // It follows the window's size.
        SetWindowPos(host.Get(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_TRUE(PumpUntil([&] { return SameRect(ClientRectOnScreen(child), ClientRectOnScreen(host.Get())); }, 5s));

        // Input over it is the settings page's, not the end of the preview.
        PostClick(child);
        // Running into the timeout is the wanted outcome: the preview is still alive after the
        // click.
        EXPECT_FALSE(preview.Wait(300ms).has_value());

        // Destroying a parent destroys its children too, even those of another process; the saver
        // has to notice that and end with 0.
        host.Destroy();
        EXPECT_EQ(preview.Wait(5s), std::optional<DWORD>(0));
        ExpectNoFrameFile(saver.program, preview.Id());
    }
}

TEST(SaverExe, PreviewWithoutAWindowEndsAtOnce) {
    const ShowingSaver saver;
    // No number, zero, no digits, 4294967295 as the largest value of 32 bits, and 99999999999,
    // which no longer fits into 32 bits.
    for (const wchar_t* arguments : {L"/p", L"/p 0", L"/p:abc", L"/p 4294967295", L"/p 99999999999"}) {
        SCOPED_TRACE(testing::Message() << std::wstring(arguments));
        Process preview(saver.program.Exe(), arguments);
        EXPECT_EQ(preview.Wait(5s), std::optional<DWORD>(0));
        EXPECT_TRUE(TopWindows(preview.Id(), L"ZentrovaForm").empty());
        ExpectNoFrameFile(saver.program, preview.Id());
    }
}

// Carried through EnumChildWindows as an LPARAM. The text is only borrowed and has to outlive the
// enumeration.
struct ControlSearch {
    const std::wstring* text;
    HWND found;
};

// Returning FALSE stops the enumeration, so the first control whose whole text is equal wins.
BOOL CALLBACK MatchControl(HWND child, LPARAM parameter) {
    auto* search = reinterpret_cast<ControlSearch*>(parameter);
    if (TextOf(child) != *search->text) return TRUE;
    search->found = child;
    return FALSE;
}

// The settings dialog's control with that text.
HWND ControlOf(HWND dialog, const std::wstring& text) {
    ControlSearch search{&text, nullptr};
    EnumChildWindows(dialog, &MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The tests find controls by these captions, so they have to match the dialog character for
// character, blanks included; a changed wording there makes ControlOf return null.
const std::wstring kStarting = L"Starting-LOGO 「Windowsを起動しています」";
const std::wstring kWaiting = L"Waiting-LOGO 「Windowsを終了しています」";
const std::wstring kShutdown = L"Shutdown-LOGO 「電源を切る準備ができました」";
const std::wstring kFullScreen = L"フルスクリーン表示 (オフ: 画面の 1/4 に中央表示)";
const std::wstring kCaption = L"Zentrova スクリーン セーバーの設定";

// The state starts at 0, so a control that is missing or does not answer within 5 seconds reads as
// not checked.
bool Checked(HWND button) {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
    return state == BST_CHECKED;
}

// Sent, not posted: it returns after the button's handler has run, so the next line can check the
// effect. A button that opens a modal dialog needs PostMessageW instead.
void Click(HWND control) { SendMessageTimeoutW(control, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr); }

// What the next /s shows at the screen's corner and at its middle.
void ExpectShowing(const IsolatedProgram& program, std::uint32_t corner, std::uint32_t middle) {
    const RECT screen = VirtualScreen();
    Process shown(program.Exe(), L"/s");
    ASSERT_NE(WaitForShownForm(shown, 15s), nullptr);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return XShows({screen.left + 8, screen.top + 8}, corner) &&
                   XShows({(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2}, middle);
        },
        5s));
    Xdotool("key x");
    EXPECT_EQ(shown.Wait(5s), std::optional<DWORD>(0));
    ExpectNoFrameFile(program, shown.Id());
}

TEST(SaverExe, TheSettingsChosenAreKeptAndPlayedByTheNextShowing) {
    // Each system logo a colour of its own.
    ScopedFile waiting(WindowsFolder() / L"logow.sys", SolidLogo(33));
    // With 33 for the waiting logo and 97 for this one, the colour on the screen tells which logo
    // was played.
    ScopedFile shutdown(WindowsFolder() / L"logos.sys", SolidLogo(97));
    const IsolatedProgram program(SaverScr());
    const ScopedSaverSettings settings;
    for (const wchar_t* arguments : {L"", L"/c"}) {
        SCOPED_TRACE(testing::Message() << "switches \"" << std::wstring(arguments) << "\"");
        Process dialog(program.Exe(), arguments);
        HWND window = WaitForShownForm(dialog, 15s);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(TextOf(window), kCaption);
        // The defaults: the waiting logo, full screen, its own 1500 ms.
        EXPECT_TRUE(Checked(ControlOf(window, kWaiting)));
        EXPECT_FALSE(Checked(ControlOf(window, kShutdown)));
        EXPECT_TRUE(Checked(ControlOf(window, kFullScreen)));
        // The frame time is found by its displayed text, which begins with a blank.
        EXPECT_NE(ControlOf(window, L" 1500"), nullptr);

        // The logo choices exclude each other, so this click also has to release the waiting logo.
        Click(ControlOf(window, kShutdown));
        EXPECT_TRUE(Checked(ControlOf(window, kShutdown)));
        EXPECT_FALSE(Checked(ControlOf(window, kWaiting)));
        Click(ControlOf(window, kFullScreen));
        HWND bar = FindWindowExW(window, nullptr, L"ScrollBar", nullptr);
        ASSERT_NE(bar, nullptr);
        // Sends the parent what a scroll bar would send it, with the bar's handle as the last
        // parameter. One page to the left takes off 100 ms, from 1500 to 1400.
        SendMessageTimeoutW(window, WM_HSCROLL, SB_PAGELEFT, reinterpret_cast<LPARAM>(bar), SMTO_ABORTIFHUNG, 5000,
                            nullptr);
        EXPECT_NE(ControlOf(window, L" 1400"), nullptr);
        Click(ControlOf(window, L"OK"));
        EXPECT_EQ(dialog.Wait(10s), std::optional<DWORD>(0));

        EXPECT_EQ(ScopedSaverSettings::Number(L"Logo"), std::optional<DWORD>(2));
        EXPECT_EQ(ScopedSaverSettings::Number(L"FullScreen"), std::optional<DWORD>(0));
        EXPECT_EQ(ScopedSaverSettings::Number(L"FrameTime"), std::optional<DWORD>(1400));
        // A quarter of the screen, centred, the rest black.
        ExpectShowing(program, Rgb(0, 0, 0), TestColour(97));

        // Cancel keeps what was stored; the next dialog shows it.
        Process again(program.Exe(), arguments);
        window = WaitForShownForm(again, 15s);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Checked(ControlOf(window, kShutdown)));
        EXPECT_FALSE(Checked(ControlOf(window, kFullScreen)));
        EXPECT_NE(ControlOf(window, L" 1400"), nullptr);
        // Picks a different logo before cancelling, so that a dialog that stored it anyway would
        // change the 2 checked below.
        Click(ControlOf(window, kStarting));
        Click(ControlOf(window, L"キャンセル"));
        EXPECT_EQ(again.Wait(10s), std::optional<DWORD>(0));
        EXPECT_EQ(ScopedSaverSettings::Number(L"Logo"), std::optional<DWORD>(2));
        // The settings object clears only at the end of the test, but the second pass expects the
        // defaults again.
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
}

TEST(SaverExe, ALogoFileIsChosenWithTheFileDialog) {
    const IsolatedProgram program(SaverScr());
    const ScopedSaverSettings settings;
    // Japanese characters and a blank in the name check that the path survives the file dialog,
    // the registry and the playback unchanged.
    const fs::path logo = program.Folder() / L"虹 ロゴ.sys";
    WriteFile(logo, SolidLogo(150));
    Process dialog(program.Exe(), L"/c");
    HWND window = WaitForShownForm(dialog, 15s);
    ASSERT_NE(window, nullptr);
    // Posted: the file dialog is modal, its button's handler returns only when it closes.
    PostMessageW(ControlOf(window, L"参照(&B)..."), BM_CLICK, 0, 0);
    HWND files = nullptr;
    // The system's file dialog is a window of the same dialog class as a message box, which is how
    // this helper can find it.
    ASSERT_TRUE(WaitUntil([&] { return (files = FindMessageBox(dialog.Id())) != nullptr; }, 10s));
    EXPECT_EQ(TextOf(files), L"ロゴ ファイルを選ぶ");
    // The file name box (cmb13) of the system's dialog, then its OK.
    HWND name = GetDlgItem(files, 0x47C);
    ASSERT_NE(name, nullptr);
    const std::wstring path = logo.wstring();
    // The system copies the text of WM_SETTEXT into the other process, so a pointer into this one
    // works here.
    SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_ABORTIFHUNG, 5000, nullptr);
    PostMessageW(GetDlgItem(files, IDOK), BM_CLICK, 0, 0);
    // The OK click was only posted, so the test waits until the path appears as the text of a
    // control in the settings dialog.
    ASSERT_TRUE(WaitUntil([&] { return ControlOf(window, path) != nullptr; }, 10s)) << "the dialog names the file";
    // Choosing a file also switches the choice from the waiting logo to the logo file, without a
    // click on that option.
    EXPECT_TRUE(Checked(ControlOf(window, L"ロゴ ファイル")));
    EXPECT_FALSE(Checked(ControlOf(window, kWaiting)));
    Click(ControlOf(window, L"OK"));
    EXPECT_EQ(dialog.Wait(10s), std::optional<DWORD>(0));
    EXPECT_EQ(ScopedSaverSettings::Number(L"Logo"), std::optional<DWORD>(3));
    EXPECT_EQ(ScopedSaverSettings::Text(L"LogoFile"), std::optional<std::wstring>(path));
    ExpectShowing(program, TestColour(150), TestColour(150));
}

TEST(SaverExe, TheSettingsDialogBelongsToTheWindowGiven) {
    const IsolatedProgram program(SaverScr());
    const ScopedSaverSettings settings;
    HostWindow host;
    Process dialog(program.Exe(), L"/c:" + host.Number());
    HWND window = nullptr;
    // Each attempt waits only 10 ms, so that the host's messages are handled in between. One long
    // wait would block the thread of the window that is to own the dialog.
    ASSERT_TRUE(PumpUntil([&] { return (window = WaitForShownForm(dialog, 10ms)) != nullptr; }, 15s));
    EXPECT_EQ(GetWindow(window, GW_OWNER), host.Get());
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowEnabled(host.Get()); }, 5s)) << "modal to it";
    Click(ControlOf(window, L"キャンセル"));
    // Pumps until the process has gone, because a closing dialog enables and may activate its
    // owner, which needs this thread to answer. Only then is the exit code read.
    EXPECT_TRUE(PumpUntil([&] { return !dialog.Running(); }, 10s));
    EXPECT_EQ(dialog.Wait(1s), std::optional<DWORD>(0));
    EXPECT_TRUE(IsWindowEnabled(host.Get()));
    EXPECT_FALSE(ScopedSaverSettings::Number(L"Logo").has_value()) << "nothing stored on a cancel";
}

TEST(SaverExe, SettingsThatCannotBeReadGiveTheDefaults) {
    ScopedFile waiting(WindowsFolder() / L"logow.sys", SolidLogo(33));
    const IsolatedProgram program(SaverScr());
    const struct Case {
        const char* name;
        // A std::function, since one case captures the program's folder, which a plain function
        // pointer could not do.
        std::function<void(const ScopedSaverSettings&)> store;
    } cases[] = {
        {"nothing stored", [](const ScopedSaverSettings&) {}},
        {"values of the wrong type",
         [](const ScopedSaverSettings& s) {
             // Each of these would show if it were taken as a number: another logo, no full screen
             // and a time other than 1500.
             s.SetText(L"Logo", L"2");
             s.SetText(L"FullScreen", L"0");
             s.SetText(L"FrameTime", L"200");
             s.SetNumber(L"LogoFile", 5);
         }},
        {"a logo file that no longer exists",
         [&](const ScopedSaverSettings& s) {
             s.SetNumber(L"Logo", 3);
             // The file is never written, so the stored choice 3 points to nothing and the waiting
             // logo has to be played instead.
             s.SetText(L"LogoFile", (program.Folder() / L"gone.sys").wstring());
         }},
        {"numbers out of range",
         [](const ScopedSaverSettings& s) {
             s.SetNumber(L"Logo", 9);
             s.SetNumber(L"FullScreen", 7);
             s.SetNumber(L"FrameTime", 0);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Made anew for each case, so that values stored by one case do not reach the next.
        const ScopedSaverSettings settings;
        test.store(settings);
        // 33 at both points means the waiting logo and full screen; the dialog below then confirms
        // the same defaults and the 1500 ms.
        ExpectShowing(program, TestColour(33), TestColour(33));

        Process dialog(program.Exe(), L"/c");
        HWND window = WaitForShownForm(dialog, 15s);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Checked(ControlOf(window, kWaiting)));
        EXPECT_TRUE(Checked(ControlOf(window, kFullScreen)));
        EXPECT_NE(ControlOf(window, L" 1500"), nullptr);
        Click(ControlOf(window, L"キャンセル"));
        EXPECT_EQ(dialog.Wait(10s), std::optional<DWORD>(0));
    }
}

} // namespace
