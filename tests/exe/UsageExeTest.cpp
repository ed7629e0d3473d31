// Zentrova.exe started with an empty command line: the usage window, watched
// and driven from outside as a user would.
#include "forms/Screen.h"
#include "tests/support/Glyphs.h"
#include "tests/support/Input.h"
#include "tests/support/Usage.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"
#include "usage/HelpText.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using forms::Screen::TwipsToPixelsX;
using forms::Screen::TwipsToPixelsY;

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// The program started without switches, once its usage window stands open.
struct UsageProgram {
    explicit UsageProgram(const fs::path& exe = ZentrovaExe(), const std::wstring& arguments = L"")
        : process(exe, arguments) {}

    Process process;
    HWND window = nullptr;
    HWND box = nullptr;
    HWND closeButton = nullptr;
    HWND createButton = nullptr;

    bool Open() {
        const bool shown = WaitUntil(
            [&] {
                const auto windows = TopWindows(process.Id(), L"ZentrovaForm", true);
                if (windows.empty()) return false;
                window = windows.front();
                box = FindWindowExW(window, nullptr, L"Edit", nullptr);
                closeButton = FindWindowExW(window, nullptr, L"Button", L"閉じる");
                createButton = FindWindowExW(window, nullptr, L"Button", L"ショートカットを作成");
                return box && closeButton && createButton && FocusOf(window) == box;
            },
            30s);
        // Settled: it has handled what came with the showing.
        return shown && Answers(window);
    }

    // Where the box puts the character at this index of its text, in its client area.
    POINT PositionOf(std::size_t index) const {
        DWORD_PTR position = 0;
        SendMessageTimeoutW(box, EM_POSFROMCHAR, index, 0, SMTO_ABORTIFHUNG, 5000, &position);
        return POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    }
};

// The icon group in the executable's resources, as an icon file would hold
// it: the header, then the entries (whose last two bytes, a resource id,
// become the image's offset), then the images.
std::vector<std::uint8_t> ReadExeIcon(const fs::path& exe) {
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    const std::vector<std::uint8_t> group = ResourceBytes(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    std::vector<std::uint8_t> file;
    if (group.size() >= 6) {
        const std::size_t count = group[4] | group[5] << 8;
        file.assign(group.begin(), group.begin() + 6);
        std::vector<std::uint8_t> images;
        std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * count);
        for (std::size_t i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
            const std::uint8_t* entry = &group[6 + 14 * i];
            const std::vector<std::uint8_t> image = ResourceBytes(module, MAKEINTRESOURCEW(entry[12] | entry[13] << 8), RT_ICON);
            file.insert(file.end(), entry, entry + 12);
            for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<std::uint8_t>(offset >> shift));
            offset += static_cast<std::uint32_t>(image.size());
            images.insert(images.end(), image.begin(), image.end());
        }
        file.insert(file.end(), images.begin(), images.end());
    }
    FreeLibrary(module);
    return file;
}

TEST(UsageExe, OpensWithTheHelpTextTheFocusInTheBoxAndItsOwnIcon) {
    UsageProgram program;
    ASSERT_TRUE(program.Open());
    EXPECT_EQ(TextOf(program.window), L"Zentrova.exeの使い方");
    EXPECT_TRUE(TextOf(program.box) == HelpTextOfThisBuild()) << "the box holds: " << TextOf(program.box).substr(0, 60);
    EXPECT_EQ(FocusOf(program.window), program.box);

    RECT client;
    GetClientRect(program.window, &client);
    EXPECT_EQ(client.right, TwipsToPixelsX(7440));
    EXPECT_EQ(client.bottom, TwipsToPixelsY(3195));
    EXPECT_EQ(Describe(PlaceInParent(program.box)), Describe(client));
    EXPECT_EQ(Describe(PlaceInParent(program.closeButton)), Describe(TwipsToPixels(10, 10, 735, 375)));
    EXPECT_EQ(Describe(PlaceInParent(program.createButton)), Describe(TwipsToPixels(755, 10, 2295, 375)));
    const XAgreement onX = WaitUntilXShowsWhatWineDrew(WindowRect(program.window));
    EXPECT_TRUE(onX.agreed) << "the window on X: " << Describe(onX);
    // The test prefix has no Japanese font settings, as a user's has none.
    EXPECT_EQ(ControlsDrawnAsBoxes(program.window), std::vector<std::wstring>{}) << "drawn as missing-glyph boxes";

    // Every image of the committed icon, the 32 x 32 one with 256 colours
    // among them (ResourcesExeTest checks what they show).
    EXPECT_TRUE(ReadExeIcon(ZentrovaExe()) == ReadFile(ZENTROVA_COMMITTED_ICON))
        << "the exe's icon is not app/Zentrova.ico";

    PostMessageW(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.Wait(30s), std::optional<DWORD>(0));
}

BOOL CALLBACK KeepLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    *reinterpret_cast<WORD*>(found) = language;
    return FALSE;
}

// Gives a copy of the program the file version major.minor.revision in its
// version information, in place of the build's; false when it cannot.
bool WriteFileVersion(const fs::path& exe, WORD major, WORD minor, WORD revision) {
    WORD language = 0;
    std::vector<std::uint8_t> block;
    if (HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        block = ResourceBytes(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
        EnumResourceLanguagesW(module, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), &KeepLanguage,
                               reinterpret_cast<LONG_PTR>(&language));
        FreeLibrary(module);
    }
    // The fixed part starts with its signature.
    const std::uint8_t signature[] = {0xBD, 0x04, 0xEF, 0xFE};
    const auto at = std::search(block.begin(), block.end(), std::begin(signature), std::end(signature));
    if (block.end() - at < static_cast<std::ptrdiff_t>(sizeof(VS_FIXEDFILEINFO))) return false;
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, &*at, sizeof info);
    info.dwFileVersionMS = static_cast<DWORD>(major) << 16 | minor;
    info.dwFileVersionLS = static_cast<DWORD>(revision) << 16;
    std::memcpy(&*at, &info, sizeof info);
    HANDLE update = BeginUpdateResourceW(exe.c_str(), FALSE);
    if (!update) return false;
    const bool written = UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), language, block.data(),
                                         static_cast<DWORD>(block.size()));
    return EndUpdateResourceW(update, !written) && written;
}

// A copy whose version numbers all differ: the last line names them as
// major, minor and revision, in that order.
TEST(UsageExe, TheLastLineNamesTheVersionOfTheProgramsOwnBuild) {
    const IsolatedProgram copy;
    ASSERT_TRUE(WriteFileVersion(copy.Exe(), 3, 14, 27));
    UsageProgram program(copy.Exe());
    ASSERT_TRUE(program.Open());
    const std::wstring text = TextOf(program.box);
    const std::wstring lastLine = L"            Zentrova Project ,Ver.3.14.27\r\n";
    ASSERT_GE(text.size(), lastLine.size());
    EXPECT_EQ(text.substr(text.size() - lastLine.size()), lastLine);
    EXPECT_TRUE(text == zentrova::BuildHelpText(3, 14, 27)) << "the rest is the usual text";
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.Wait(30s), std::optional<DWORD>(0));
}

TEST(UsageExe, TypingIntoTheBoxChangesNothing) {
    UsageProgram program;
    ASSERT_TRUE(program.Open());
    HWND box = program.box;
    const auto selectAll = [box] { SendMessageW(box, EM_SETSEL, 0, -1); };
    struct Case {
        const char* name;
        std::function<void()> input;
    };
    const Case cases[] = {
        {"letters", [] { TypeText(L"abc"); }},
        {"Japanese", [] { TypeText(L"日本語"); }},
        {"Enter", [] { PressKey(VK_RETURN); }},
        {"Backspace over everything", [&] { selectAll(); PressKey(VK_BACK); }},
        {"Delete over everything", [&] { selectAll(); PressKey(VK_DELETE); }},
        {"Ctrl+X over everything", [&] { selectAll(); PressKey('X', true); }},
        {"Ctrl+V over everything", [&] { selectAll(); SetClipboardText(L"pasted"); PressKey('V', true); }},
    };
    const auto selection = [box] {
        DWORD_PTR packed = 0;
        SendMessageTimeoutW(box, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &packed);
        return std::make_pair(LOWORD(packed), HIWORD(packed));
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetForegroundWindow(program.window);
        SendMessageTimeoutW(box, EM_SETSEL, 1, 1, SMTO_ABORTIFHUNG, 5000, nullptr);
        test.input();
        // Ctrl+Home comes after the input in the same queue: once the caret
        // stands at the start, the program has handled everything before it.
        PressKey(VK_HOME, true);
        EXPECT_TRUE(WaitUntil([&] { return selection() == std::make_pair(WORD{0}, WORD{0}); }, 30s, 10ms))
            << "the input was not handled";
        const std::wstring now = TextOf(box);
        EXPECT_TRUE(now == HelpTextOfThisBuild()) << "the text became: " << now.substr(0, 40);
        EXPECT_EQ(FocusOf(program.window), box);
    }
    ASSERT_TRUE(program.process.Running());
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.Wait(30s), std::optional<DWORD>(0));
}

// Line 31's carets under "ショートカットを実行" of line 30, where the box puts the
// characters and where their ink lands on the screen.
TEST(UsageExe, CaretsStandUnderTheWordsOnTheScreen) {
    UsageProgram program;
    ASSERT_TRUE(program.Open());
    // Large enough that every line is in view, and all of it on the screen.
    SetWindowPos(program.window, nullptr, 0, 0, 800, 640, SWP_NOZORDER);

    const std::wstring text = HelpTextOfThisBuild();
    const std::wstring word = L"ショートカットを実行";
    const std::size_t wordAt = text.find(word + L"してください");
    const std::size_t caretsAt = text.find(L'^');
    ASSERT_NE(wordAt, std::wstring::npos);
    ASSERT_NE(caretsAt, std::wstring::npos);
    const POINT wordStart = program.PositionOf(wordAt), wordEnd = program.PositionOf(wordAt + word.size());
    const POINT firstCaret = program.PositionOf(caretsAt), lastCaret = program.PositionOf(caretsAt + 20);
    EXPECT_EQ(firstCaret.x, wordStart.x);
    EXPECT_EQ(lastCaret.x, wordEnd.x) << "twenty carets cover the words, the twenty-first one cell more";
    const int lineHeight = firstCaret.y - wordStart.y;
    const int cell = (wordEnd.x - wordStart.x) / 20;
    ASSERT_GT(lineHeight, 0);
    ASSERT_GT(cell, 0);
    EXPECT_EQ(wordEnd.x - wordStart.x, 20 * cell);

    // The ink of the carets' line, in the box's client area on the screen,
    // captured once the box has painted it and the picture stands still.
    const RECT client = ClientRectOnScreen(program.box);
    const RECT band{client.left, client.top + firstCaret.y, client.right, client.top + firstCaret.y + lineHeight};
    ASSERT_LT(band.bottom, client.bottom) << "line 31 must be in view";
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const std::uint32_t paper = Rgb(GetRValue(window), GetGValue(window), GetBValue(window));
    std::vector<std::uint32_t> pixels, before;
    ASSERT_TRUE(WaitUntil(
        [&] {
            before = std::exchange(pixels, CaptureScreen(band));
            return pixels == before && pixels.front() == paper;
        },
        15s, 100ms));
    const int width = band.right - band.left;
    int inkLeft = width, inkRight = -1;
    for (int y = 0; y < lineHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<std::size_t>(y * width + x)] == paper) continue;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
        }
    }
    EXPECT_GE(inkLeft, wordStart.x);
    EXPECT_LT(inkLeft, wordStart.x + cell);
    EXPECT_GE(inkRight, wordEnd.x);
    EXPECT_LT(inkRight, wordEnd.x + cell);

    PostMessageW(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.Wait(30s), std::optional<DWORD>(0));
}

// A click of the mouse through the system's input queue at a screen position.
void ClickAt(POINT at) {
    const auto absolute = [](int value, int size) { return static_cast<LONG>((value * 65535 + size / 2) / (size - 1)); };
    INPUT inputs[3]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = absolute(at.x, GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = absolute(at.y, GetSystemMetrics(SM_CYSCREEN));
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

// The middle of the caption's close box, found by asking the window what lies where.
std::optional<POINT> CloseBoxOf(HWND window) {
    const RECT outer = WindowRect(window);
    for (int y = outer.top; y < outer.top + 40; ++y) {
        for (int x = outer.right - 1; x > outer.right - 80; --x) {
            DWORD_PTR hit = 0;
            SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
            if (hit != HTCLOSE) continue;
            int right = x, bottom = y;
            while (right > outer.left && (SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(right - 1, y),
                                                               SMTO_ABORTIFHUNG, 5000, &hit),
                                          hit == HTCLOSE))
                --right;
            while (bottom < outer.bottom && (SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, bottom + 1),
                                                                  SMTO_ABORTIFHUNG, 5000, &hit),
                                             hit == HTCLOSE))
                ++bottom;
            return POINT{(x + right) / 2, (y + bottom) / 2};
        }
    }
    return std::nullopt;
}

TEST(UsageExe, EscTheCloseButtonAndTheCloseBoxEachEndTheProgram) {
    struct Case {
        const char* name;
        std::function<void(const UsageProgram&)> close;
    };
    const Case cases[] = {
        {"Esc", [](const UsageProgram& p) { SetForegroundWindow(p.window); PressKey(VK_ESCAPE); }},
        {"閉じる clicked", [](const UsageProgram& p) { PostClick(p.closeButton, 5, 5); }},
        {"閉じる by Enter with the focus on it",
         [](const UsageProgram& p) {
             SetForegroundWindow(p.window);
             PressKey(VK_TAB);
             WaitUntil([&] { return FocusOf(p.window) == p.closeButton; }, 15s);
             PressKey(VK_RETURN);
         }},
        {"close box clicked with the mouse",
         [](const UsageProgram& p) {
             const auto at = CloseBoxOf(p.window);
             ASSERT_TRUE(at.has_value()) << "no close box found";
             SetForegroundWindow(p.window);
             ClickAt(*at);
         }},
        {"close box (SC_CLOSE)", [](const UsageProgram& p) { PostMessageW(p.window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [](const UsageProgram& p) { PostMessageW(p.window, WM_CLOSE, 0, 0); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        UsageProgram program;
        ASSERT_TRUE(program.Open());
        test.close(program);
        EXPECT_EQ(program.process.Wait(30s), std::optional<DWORD>(0));
        EXPECT_EQ(FindMessageBox(program.process.Id()), nullptr);
    }
}

// "/?" alone asks for the usage window, as an empty command line does.
TEST(UsageExe, AQuestionMarkAloneOpensTheUsageWindow) {
    UsageProgram program(ZentrovaExe(), L"/?");
    ASSERT_TRUE(program.Open());
    EXPECT_EQ(TextOf(program.window), L"Zentrova.exeの使い方");
    EXPECT_TRUE(TextOf(program.box) == HelpTextOfThisBuild());
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.Wait(30s), std::optional<DWORD>(0));
}

// The window menu, opened from the keyboard (Alt+Space) as a user opens it,
// and its last item chosen (End, Enter: under Wine the menu also holds Wine's
// own "About Wine", whose access key A comes first): a message box names the
// program, its version, the copyright and the licence, and the usage window
// stays as it was.
TEST(UsageExe, TheWindowMenusVersionItemNamesTheProgramItsVersionAndLicence) {
    UsageProgram program;
    ASSERT_TRUE(program.Open());
    const RECT before = WindowRect(program.window);
    const std::wstring text = TextOf(program.box);
    SetForegroundWindow(program.window);
    INPUT keys[4]{};
    const WORD sequence[4][2] = {{VK_MENU, 0}, {VK_SPACE, 0}, {VK_SPACE, KEYEVENTF_KEYUP}, {VK_MENU, KEYEVENTF_KEYUP}};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i][0];
        keys[i].ki.dwFlags = sequence[i][1];
    }
    SendInput(4, keys, sizeof(INPUT));
    ASSERT_TRUE(WaitUntil([&] { return !TopWindows(program.process.Id(), L"#32768", true).empty(); }, 10s))
        << "Alt+Space opened no window menu";
    PressKey(VK_END);
    PressKey(VK_RETURN);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindMessageBox(program.process.Id())) != nullptr; }, 10s));
    EXPECT_EQ(MessageBoxText(box), L"Zentrova バージョン " ZENTROVA_VERSION_TEXT
                                   L"\n\nWindows 95/98 のロゴ画面を再生するソフト\n"
                                   L"Copyright (c) 2026 the Zentrova authors\n"
                                   L"MIT ライセンス（LICENSE.txt）のフリーソフトウェアです。");
    EXPECT_EQ(TextOf(box), L"Zentrova");
    EXPECT_EQ(MessageBoxIcon(box), BoxIcon::Information);
    const XAgreement onX = WaitUntilXShowsWhatWineDrew(WindowRect(box));
    EXPECT_TRUE(onX.agreed) << "the box on X: " << Describe(onX);
    EXPECT_EQ(ControlsDrawnAsBoxes(box), std::vector<std::wstring>{}) << "drawn as missing-glyph boxes";
    if (const char* picture = std::getenv("ZENTROVA_ABOUT_PICTURE")) SaveXPicture(WindowRect(box), picture);

    ClickMessageBoxOk(box);
    EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(program.process.Id()) == nullptr; }, 10s));
    EXPECT_TRUE(IsWindowVisible(program.window));
    EXPECT_EQ(Describe(WindowRect(program.window)), Describe(before));
    EXPECT_TRUE(TextOf(program.box) == text);
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.Wait(30s), std::optional<DWORD>(0));
}

} // namespace
