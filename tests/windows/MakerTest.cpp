// The logo maker's window in the test process, shown modally while a second
// thread drives it through its controls as a user would and answers its
// questions: 保存 into the logos folder, the question before a file is
// replaced, the offer of another place when the folder refuses the file,
// the kind chosen, the keyboard, and the usage window's window menu with a picture that
// cannot be read.
#include "base/Com.h"
#include "forms/ControlClasses.h"
#include "maker/MakeLogo.h"
#include "maker/MakerWindow.h"
#include "tests/support/Input.h"
#include "tests/support/Win.h"
#include "usage/Custom.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// Four coloured quarters with a gradient.
zentrova::maker::Picture TestPicture() {
    zentrova::maker::Picture picture;
    picture.width = 64;
    picture.height = 48;
    picture.pixels.resize(64 * 48);
    for (std::uint32_t y = 0; y < 48; ++y)
        for (std::uint32_t x = 0; x < 64; ++x)
            picture.pixels[y * 64 + x] = 0xFF000000u | (x < 32 ? 0xE02000u : 0x20C040u) | (y * 5);
    return picture;
}

// The logo that the maker's first choices make of the test picture for the
// kind: the whole picture, the kind's own animation, dithered.
std::vector<std::uint8_t> Made(int kind) {
    zentrova::maker::Recipe recipe;
    recipe.kind = kind;
    recipe.animation = zentrova::maker::DefaultAnimation(kind);
    recipe.dither = true;
    return zentrova::maker::MakeLogo(TestPicture(), recipe);
}

void Click(HWND parent, const std::wstring& caption) {
    HWND control = ChildWithText(parent, caption);
    EXPECT_NE(control, nullptr) << "no control " << fs::path(caption).string();
    PostMessageW(control, BM_CLICK, 0, 0);
}

std::wstring Answer(int button) { return AnswerMessageBox(GetCurrentProcessId(), button); }

// The system's file dialog of this process with that caption: the path typed
// into its file name box (edt1 or cmb13, by the system's version) and its
// OK button clicked. Whatever goes wrong, the dialog does not stay open.
void ChooseInFileDialog(const std::wstring& caption, const fs::path& path) {
    HWND dialog = WaitForShownWindow(GetCurrentProcessId(), caption, 20s);
    ASSERT_NE(dialog, nullptr);
    HWND name = GetDlgItem(dialog, 1148);
    while (name && ClassOf(name) != L"Edit") name = GetWindow(name, GW_CHILD);
    if (!name) name = GetDlgItem(dialog, 1152);
    EXPECT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.wstring().c_str()));
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    if (!WaitUntil([&] { return !IsWindow(dialog); }, 10s)) {
        ADD_FAILURE() << "the file dialog stays";
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// Shows the maker modally on this thread while the driver runs on another.
void DriveMaker(zentrova::MakerForm& maker, const std::function<void(HWND)>& drive) {
    std::thread driver([&] {
        HWND window = WaitForShownWindow(GetCurrentProcessId(), L"ロゴの作成", 20s);
        ASSERT_NE(window, nullptr);
        drive(window);
        Click(window, L"閉じる");
    });
    maker.ShowModal();
    driver.join();
}

class Maker : public testing::Test {
protected:
    void SetUp() override { forms::RegisterControlClasses(); }
    base::ComApartment apartment;
    TempDir program;
};

TEST_F(Maker, SaveWritesTheKindsFileAndAsksBeforeItReplacesOne) {
    zentrova::MakerForm maker(L"C:\\Bilder\\Foto.png", TestPicture(), program.Path().wstring());
    const fs::path logos = program / L"logos";
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    std::vector<std::uint8_t> startingLogo;
    DriveMaker(maker, [&](HWND window) {
        EXPECT_NE(ChildWithText(window, L"画像: Foto.png"), nullptr);
        Click(window, L"保存");
        EXPECT_EQ(Answer(IDOK), L"「" + (logos / L"logo.sys").wstring() + L"」に保存しました。");
        startingLogo = ReadFile(logos / L"logo.sys");
        EXPECT_EQ(startingLogo, Made(0));
        EXPECT_EQ(startingLogo.size(), 129078u);

        // Kept when the user says no, replaced when yes.
        WriteFile(logos / L"logo.sys", old);
        const std::wstring question = L"「" + (logos / L"logo.sys").wstring() + L"」はすでにあります。\r\n置き換えますか?";
        Click(window, L"保存");
        EXPECT_EQ(Answer(IDNO), question);
        EXPECT_EQ(ReadFile(logos / L"logo.sys"), old);
        Click(window, L"保存");
        EXPECT_EQ(Answer(IDYES), question);
        Answer(IDOK);
        EXPECT_EQ(ReadFile(logos / L"logo.sys"), startingLogo);

        // The kind chosen names the file, and the logo is made anew for it.
        Click(window, L"終了ロゴ (logos.sys)");
        Click(window, L"保存");
        EXPECT_EQ(Answer(IDOK), L"「" + (logos / L"logos.sys").wstring() + L"」に保存しました。");
        EXPECT_EQ(ReadFile(logos / L"logos.sys"), Made(2));

        // Choices quicker than the preview's build, and 保存 behind them:
        // the last choice is what is written.
        Click(window, L"起動ロゴ (logo.sys)");
        Click(window, L"終了ロゴ (logos.sys)");
        Click(window, L"待ちロゴ (logow.sys)");
        Click(window, L"保存");
        EXPECT_EQ(Answer(IDOK), L"「" + (logos / L"logow.sys").wstring() + L"」に保存しました。");
        EXPECT_EQ(ReadFile(logos / L"logow.sys"), Made(1));
    });
    // Nothing beside the logos: the writes left no temporary file.
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(logos)) names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"logo.sys", L"logos.sys", L"logow.sys"}));
}

TEST_F(Maker, AFolderThatRefusesTheFileOffersTheSaveDialog) {
    // A file where the logos folder would be: nothing can go into it.
    WriteFile(program / L"logos", {'x'});
    TempDir elsewhere;
    zentrova::MakerForm maker(L"Foto.png", TestPicture(), program.Path().wstring());
    DriveMaker(maker, [&](HWND window) {
        const std::wstring offer = L"「" + (program / L"logos" / L"logo.sys").wstring() +
                                   L"」に保存できませんでした。\r\n別の場所に保存しますか?";
        Click(window, L"保存");
        EXPECT_EQ(Answer(IDNO), offer);
        // Yes: the save dialog, and the logo where the user puts it.
        Click(window, L"保存");
        EXPECT_EQ(Answer(IDYES), offer);
        ChooseInFileDialog(L"名前を付けて保存", elsewhere / L"mine.sys");
        EXPECT_EQ(Answer(IDOK), L"「" + (elsewhere / L"mine.sys").wstring() + L"」に保存しました。");
        EXPECT_EQ(ReadFile(elsewhere / L"mine.sys"), Made(0));
    });
    EXPECT_EQ(ReadFile(program / L"logos"), (std::vector<std::uint8_t>{'x'}));
}

// The keyboard alone: Tab through every control in the tab order and round
// again, Space chooses, Enter is 保存, Esc closes.
TEST_F(Maker, TheKeyboardReachesEveryControl) {
    const std::vector<std::wstring> order = {
        L"起動ロゴ (logo.sys)", L"待ちロゴ (logow.sys)", L"終了ロゴ (logos.sys)", L"画像全体 (余白をつける)",
        L"画面いっぱい (はみ出しを切る)", L"なし (静止画)", L"帯:", L"画像の色", L"すべての色", L"ディザリング",
        L"再生", L"保存", L"名前を付けて保存...", L"閉じる"};
    zentrova::MakerForm maker(L"Foto.png", TestPicture(), program.Path().wstring());
    const DWORD thread = GetCurrentThreadId();
    auto focusText = [thread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(thread, &info);
        return info.hwndFocus ? std::optional<std::wstring>(TextOf(info.hwndFocus)) : std::nullopt;
    };
    bool closed = false;
    std::thread driver([&] {
        HWND window = WaitForShownWindow(GetCurrentProcessId(), L"ロゴの作成", 20s);
        ASSERT_NE(window, nullptr);
        SetForegroundWindow(window);
        EXPECT_TRUE(WaitUntil([&] { return focusText() == order.front(); }, 5s)) << "the first control has the focus";
        for (std::size_t i = 1; i <= order.size(); ++i) {
            PressKey(VK_TAB);
            const std::wstring& next = order[i % order.size()];
            EXPECT_TRUE(WaitUntil([&] { return focusText() == next; }, 5s)) << fs::path(next).string();
        }
        for (int i = 0; i < 4; ++i) PressKey(VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return focusText() == order[4]; }, 5s));
        PressKey(VK_SPACE);
        HWND fill = ChildWithText(window, order[4]);
        EXPECT_TRUE(WaitUntil([&] { return SendMessageW(fill, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5s));
        EXPECT_EQ(SendMessageW(ChildWithText(window, order[3]), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        PressKey(VK_RETURN);
        EXPECT_EQ(Answer(IDOK), L"「" + (program / L"logos" / L"logo.sys").wstring() + L"」に保存しました。");
        SetForegroundWindow(window);
        PressKey(VK_ESCAPE);
        closed = WaitUntil([&] { return !IsWindow(window); }, 10s);
        if (!closed) PostMessageW(window, WM_CLOSE, 0, 0);
    });
    maker.ShowModal();
    driver.join();
    EXPECT_TRUE(closed) << "Esc closes the maker";
}

TEST_F(Maker, PlayShowsTheLogoAsThePlaybackDoesWithTheMakerOutOfReach) {
    zentrova::MakerForm maker(L"Foto.png", TestPicture(), program.Path().wstring());
    DriveMaker(maker, [&](HWND window) {
        Click(window, L"再生");
        HWND player = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            for (HWND shown : TopWindows(GetCurrentProcessId(), L"ZentrovaForm", true))
                if (shown != window) player = shown;
            return player != nullptr;
        }, 20s));
        // The playback window: topmost, a quarter of the screen, centred.
        EXPECT_NE(GetWindowLongW(player, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        const RECT outer = WindowRect(player);
        EXPECT_EQ(outer.right - outer.left, GetSystemMetrics(SM_CXSCREEN) / 2);
        EXPECT_EQ(outer.bottom - outer.top, GetSystemMetrics(SM_CYSCREEN) / 2);
        EXPECT_FALSE(IsWindowEnabled(window));
        // A click ends it, as it ends a logo that plays, and the maker takes input again.
        PostClick(player);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(player) && IsWindowEnabled(window); }, 10s));
    });
}

TEST_F(Maker, TheUsageWindowsMenuOpensAPictureAndABrokenOneIsRefusedByName) {
    const fs::path broken = program / L"壊れた.png";
    WriteFile(broken, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2});
    zentrova::CustomForm& usage = zentrova::Custom();
    usage.Show();
    HMENU menu = GetSystemMenu(usage.Handle(), FALSE);
    const int count = GetMenuItemCount(menu);
    int item = -1;
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        if (std::wstring(text) == L"ロゴを作成(&M)...") item = i;
    }
    ASSERT_GT(item, 0);
    // After the system's own items, behind a separator.
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(item - 1), MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_LT(static_cast<int>(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND)), 0x10000);
    const UINT command = GetMenuItemID(menu, item);

    std::wstring message;
    std::thread driver([&] {
        ChooseInFileDialog(L"ロゴにする画像を開く", broken);
        message = Answer(IDOK);
    });
    SendMessageW(usage.Handle(), WM_SYSCOMMAND, command, 0);
    driver.join();
    zentrova::ReleaseCustom();
    EXPECT_EQ(message, L"「" + broken.wstring() + L"」は画像として読み込めませんでした。\r\n"
                       L"壊れているか、対応していない形式のファイルです。ロゴは作成していません。");
    EXPECT_FALSE(fs::exists(program / L"logos"));
}

} // namespace
