// The shortcut options dialog, shown modally from the test thread over the
// usage window while a second thread drives it as a user would: clicks on
// its controls, keys, scroll requests and the mouse, and reads it back.
#include "core/Module1.h"
#include "tests/support/Win.h"
#include "usage/Create.h"
#include "usage/Custom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using zentrova::Create;
using zentrova::Custom;
using zentrova::gPlayType;
using zentrova::gTimes;

using Boxes = std::array<int, 5>;
using Bars = std::array<int, 3>;
using Times = std::array<std::int16_t, 3>;

// The driving thread finds the dialog by this title, so it has to match the window's text exactly.
const wchar_t kCaption[] = L"ショートカットの作成";
// The order gives the box numbers used throughout. Box i stands for bit i of the play type: 1, 2,
// 4, 8 and 16 from first to last.
const std::array<const wchar_t*, 5> kBoxCaptions = {
    L"Starting-LOGO 「Windowsを起動しています」", L"Waiting-LOGO 「Windowsを終了しています」",
    L"Shutdown-LOGO 「電源を切る準備ができました」", L"フルスクリーン表示", L"すべてのフレームを表示"};
// These differ from the design times, so a dialog that writes the times after a cancel is noticed.
const Times kUntouched = {111, 222, 333};
const Bars kDesignBars = {200, 1500, 1200};

// --- Input as the user gives it -------------------------------------------

void SendInputs(std::vector<INPUT> inputs) {
    // The events go in with one call, so other input cannot come between a key's press and its
    // release.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // These keys share their virtual key codes with the numeric pad. The extended flag marks them
    // as the separate arrow and paging keys.
    const bool extended = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_HOME ||
                          key == VK_END || key == VK_PRIOR || key == VK_NEXT;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// Shift goes down before the key and comes up after it, so Shift+Tab arrives as one chord and
// Shift does not stay down for later keys.
void PressKey(WORD key, bool shift = false) {
    std::vector<INPUT> inputs;
    if (shift) inputs.push_back(Key(VK_SHIFT, false));
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    if (shift) inputs.push_back(Key(VK_SHIFT, true));
    SendInputs(inputs);
}

INPUT Mouse(DWORD flags, POINT at = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute positions run over 65536 steps per screen side. Rounding up makes the way back land
    // on the same pixel: at a width of 1920, x = 100 gives 3414, which is pixel 100 again, while
    // 3413 would be pixel 99.
    input.mi.dx = (at.x * 65536 + width - 1) / width;
    input.mi.dy = (at.y * 65536 + height - 1) / height;
    input.mi.dwFlags = flags;
    return input;
}

void MoveMouse(POINT to) {
    SendInputs({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to)});
    // Injected input is handled some time after the call returns, so this waits up to 2 seconds
    // for the cursor to arrive.
    WaitUntil([&] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == to.x && now.y == to.y;
    }, 2s);
}

void MouseClick(POINT at) {
    MoveMouse(at);
    // The button events carry no move flag and act where the cursor stands, which is why the move
    // has to come first.
    SendInputs({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

// --- The dialog as the driving thread sees it -----------------------------

struct Child {
    HWND window;
    std::wstring className;
    std::wstring text;
    RECT place;  // in the dialog's client area
};

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    auto* found = reinterpret_cast<std::vector<Child>*>(parameter);
    RECT place = WindowRect(window);
    // Converts the rectangle from screen coordinates to the parent's client area, taking its two
    // corners as two points.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    found->push_back({window, ClassOf(window), TextOf(window), place});
    return TRUE;
}

std::vector<Child> ChildrenOf(HWND dialog) {
    std::vector<Child> children;
    // The enumeration runs to its end within this call, so the callback may fill the local vector
    // through the pointer.
    EnumChildWindows(dialog, &CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

BOOL CALLBACK FindShownDialog(HWND window, LPARAM parameter) {
    // A cancelled dialog stays loaded but hidden. Without the visibility test a second showing
    // would be found before it is on the screen.
    if (!IsWindowVisible(window) || TextOf(window) != kCaption) return TRUE;
    *reinterpret_cast<HWND*>(parameter) = window;
    return FALSE;
}

// Gives null while no such window is shown, so it can be polled until the dialog appears.
HWND ShownDialog(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, &FindShownDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Finds the dialog's controls once, by caption, class and place, and then reads and works them
// from the driving thread. Messages sent to the dialog's thread return only after they are
// handled, so a value read after a sent click already shows its effect. Keys and mouse input are
// only queued, so scripts have to wait for their effect.
class Dialog {
public:
    Dialog(HWND window, DWORD thread) : mWindow(window), mThread(thread) {
        const auto children = ChildrenOf(window);
        std::vector<Child> bars, statics;
        for (const Child& child : children) {
            for (std::size_t i = 0; i < kBoxCaptions.size(); ++i) {
                if (child.text == kBoxCaptions[i]) box[i] = child.window;
            }
            if (child.text == L"作成") ok = child.window;
            if (child.text == L"キャンセル") no = child.window;
            if (child.className == L"ScrollBar") bars.push_back(child);
            if (child.className == L"Static") statics.push_back(child);
        }
        // The enumeration order says nothing about the place. Sorted from the top, index 0 is the
        // frame interval, 1 the waiting time and 2 the shutdown time.
        std::sort(bars.begin(), bars.end(), [](const Child& a, const Child& b) { return a.place.top < b.place.top; });
        for (std::size_t i = 0; i < bar.size() && i < bars.size(); ++i) {
            bar[i] = bars[i].window;
            // The value shows right of its scroll bar, in the same row.
            for (const Child& label : statics) {
                // Each row also has a name label to the left of the bar. The bar ends at 3975
                // twips and its value starts at 4080, so the left edge tells the two labels apart.
                if (label.place.top == bars[i].place.top && label.place.left >= bars[i].place.right - 1)
                    value[i] = label.window;
            }
        }
    }

    HWND Window() const { return mWindow; }

    // The values are the button check states: 0 cleared, 1 checked, 2 greyed.
    Boxes BoxValues() const {
        Boxes values{};
        for (std::size_t i = 0; i < box.size(); ++i)
            values[i] = static_cast<int>(SendMessageW(box[i], BM_GETCHECK, 0, 0));
        return values;
    }
    // Reads the set position, which does not follow a thumb that is still being dragged.
    Bars BarValues() const {
        Bars values{};
        for (std::size_t i = 0; i < bar.size(); ++i)
            values[i] = static_cast<int>(SendMessageW(bar[i], SBM_GETPOS, 0, 0));
        return values;
    }
    std::array<std::wstring, 3> ValueTexts() const { return {TextOf(value[0]), TextOf(value[1]), TextOf(value[2])}; }
    // The focus belongs to the dialog's thread, and GetFocus would only see that of the calling
    // one. The structure's size has to be filled in or the query fails.
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(mThread, &info);
        return info.hwndFocus;
    }

    void Click(HWND control) const { SendMessageW(control, BM_CLICK, 0, 0); }
    void ClickBox(std::size_t index) const { Click(box[index]); }
    // A request as a scroll bar sends it to its form.
    void Scroll(std::size_t index, WORD request, WORD position = 0) const {
        // The low word holds the request and the high word the position, which matters only for
        // thumb requests. The bar itself is not moved here; the form has to do that in answer.
        SendMessageW(mWindow, WM_HSCROLL, MAKEWPARAM(request, position), reinterpret_cast<LPARAM>(bar[index]));
    }
    void Press(WORD key, bool shift = false) const {
        // Injected keys go to the foreground window, so the dialog is brought there before each
        // press.
        SetForegroundWindow(mWindow);
        PressKey(key, shift);
    }
    // Tab until the control has the focus.
    bool TabTo(HWND control) const {
        // Twelve presses are more than the ten stops in the tab order, so a control that cannot be
        // reached ends the loop with false. Waiting for each move keeps a late Tab from carrying
        // the focus past the control.
        for (int i = 0; i < 12 && Focus() != control; ++i) {
            const HWND before = Focus();
            Press(VK_TAB);
            WaitUntil([&] { return Focus() != before; }, 2s);
        }
        return Focus() == control;
    }
    // The bar's rectangle is in screen coordinates, while the thumb's ends are counted from the
    // bar's left edge. Callers have to add the two.
    SCROLLBARINFO BarInfo(std::size_t index) const {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        SendMessageW(bar[index], SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }
    bool Hidden() const { return !IsWindowVisible(mWindow); }

    // Handles stay null for controls that were not found.
    std::array<HWND, 5> box{};
    std::array<HWND, 3> bar{};
    std::array<HWND, 3> value{};
    HWND ok = nullptr;
    HWND no = nullptr;

private:
    HWND mWindow;
    DWORD mThread;
};

// The labels show a blank where a minus sign would stand, so 200 reads " 200". This holds for
// values from 0 up, which is all the bars can give.
std::wstring Signed(int value) { return L" " + std::to_wstring(value); }

// --- Showing the dialog ----------------------------------------------------

class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        gPlayType = 0;
        gTimes = kUntouched;
        // The usage window that the dialog is shown over and gives the focus
        // back to, away from the screen's centre so that centring on it shows.
        Custom().Show();
        Custom().Move(300, 450);
    }
    // The dialog is released before the usage window that it was shown over. Tests also release it
    // between rows, so that the next showing starts from the design state.
    void TearDown() override {
        zentrova::ReleaseCreate();
        zentrova::ReleaseCustom();
    }

    // Shows the dialog as the shortcut maker does while the script drives it
    // from a second thread, and returns what the dialog hands back.
    static std::int16_t ShowDriven(std::int16_t playType, const std::function<void(const Dialog&)>& script) {
        // Set apart from the dialog's own play type, so a test can check afterwards that the
        // dialog did not write to it.
        gPlayType = playType;
        Create().SetPlayType(gPlayType);
        // Taken outside the lambda, where it names the thread that will own the dialog; inside, it
        // would name the driver.
        const DWORD thread = GetCurrentThreadId();
        // The driver has to run before the dialog is shown, because ShowModal holds this thread
        // until the dialog closes.
        std::thread driver([&] {
            HWND window = nullptr;
            if (!WaitUntil([&] { return (window = ShownDialog(thread)) != nullptr; }, 5s)) {
                ADD_FAILURE() << "the dialog was not shown";
                return;
            }
            const Dialog dialog(window, thread);
            script(dialog);
            // Each script must end by closing the dialog. One still visible after 5 seconds counts
            // as a failure and is hidden by force.
            if (!WaitUntil([&] { return dialog.Hidden(); }, 5s)) {
                ADD_FAILURE() << "the dialog is still shown";
                ShowWindow(window, SW_HIDE);
            }
        });
        Create().ShowModal(Custom());
        // Scripts write their readings into locals of the test. Only after the join may the test
        // read them, and only then is the result fetched.
        driver.join();
        return Create().PlayType();
    }

    static void ExpectFocusBackOnCustom() {
        EXPECT_FALSE(Create().Visible());
        // GetActiveWindow knows only the calling thread's windows, so this has to run on the test
        // thread and not in a script.
        EXPECT_EQ(GetActiveWindow(), Custom().Handle());
        EXPECT_TRUE(IsWindowEnabled(Custom().Handle()));
    }
};

TEST_F(OptionsDialog, PlayTypeIsKeptWithoutLoadingTheDialog) {
    for (std::int16_t value : {std::int16_t(0), std::int16_t(27), std::int16_t(-1)}) {
        // The values include -1, the one that a cancelled dialog hands back.
        Create().SetPlayType(value);
        EXPECT_EQ(Create().PlayType(), value);
    }
    EXPECT_FALSE(Create().Loaded());
}

TEST_F(OptionsDialog, FirstShowingSetsTheBoxesFromPlayType) {
    struct Case {
        std::int16_t playType;
        Boxes boxes;
    };
    // 9 is 1 + 8 and checks the starting logo and full screen; 25 adds 16 for all frames. The
    // fifth box is greyed whenever bit 1 is missing, even in 18 = 2 + 16.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 2}},
        {9, {1, 0, 0, 1, 0}},
        {25, {1, 0, 0, 1, 1}},
        {18, {0, 1, 0, 0, 2}},  // the all-frames bit without the starting logo stays greyed
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.playType);
        Boxes boxes{};
        Bars bars{};
        std::array<std::wstring, 3> texts;
        bool greyedEnabled = false;
        ShowDriven(test.playType, [&](const Dialog& dialog) {
            boxes = dialog.BoxValues();
            bars = dialog.BarValues();
            texts = dialog.ValueTexts();
            greyedEnabled = IsWindowEnabled(dialog.box[4]) != FALSE;
            dialog.Click(dialog.no);
        });
        EXPECT_EQ(boxes, test.boxes);
        EXPECT_EQ(bars, kDesignBars);
        EXPECT_EQ(texts, (std::array<std::wstring, 3>{L" 200", L" 1500", L" 1200"}));
        // Grey is the box's third check state and not a disabled control, so the user can still
        // click it.
        EXPECT_TRUE(greyedEnabled);
        // A dialog that stays loaded ignores a new play type, so each row needs a fresh one.
        zentrova::ReleaseCreate();
    }
}

// The steps run in a single showing and build on each other, so a row cannot be moved without
// changing the states after it.
TEST_F(OptionsDialog, AllFramesBoxFollowsTheStartingLogoBox) {
    struct Step {
        std::size_t click;
        Boxes after;
    };
    const Step steps[] = {
        {0, {1, 0, 0, 0, 1}},  // checking the starting logo offers all frames
        {0, {0, 0, 0, 0, 2}},  // clearing it greys them
        {4, {0, 0, 0, 0, 1}},  // a greyed box is checked by a click
        {4, {0, 0, 0, 0, 0}},  // and cleared by the next
        {0, {1, 0, 0, 0, 1}},
        {4, {1, 0, 0, 0, 0}},
        {1, {1, 1, 0, 0, 0}},  // the other boxes change only themselves
        {2, {1, 1, 1, 0, 0}},
        {3, {1, 1, 1, 1, 0}},
        {1, {1, 0, 1, 1, 0}},
    };
    std::vector<Boxes> seen;
    ShowDriven(0, [&](const Dialog& dialog) {
        for (const Step& step : steps) {
            dialog.ClickBox(step.click);
            seen.push_back(dialog.BoxValues());
        }
        dialog.Click(dialog.no);
    });
    // Checked before the loop, which uses the same index for both lists.
    ASSERT_EQ(seen.size(), std::size(steps));
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], steps[i].after) << "after step " << i;
}

// Clicks on the boxes, then on the confirm or the cancel button.
std::function<void(const Dialog&)> ClickBoxesThen(std::vector<std::size_t> boxes, bool confirm) {
    // Captures by value, because the returned function runs long after this call's parameters are
    // gone.
    return [boxes, confirm](const Dialog& dialog) {
        for (std::size_t index : boxes) dialog.ClickBox(index);
        dialog.Click(confirm ? dialog.ok : dialog.no);
    };
}

TEST_F(OptionsDialog, ConfirmHandsBackTheCheckedBoxesAndTheTimesCancelNothing) {
    const Times design = {200, 1500, 1200};
    struct Case {
        const char* what;
        std::int16_t playType;
        std::function<void(const Dialog&)> script;
        std::int16_t result;
        Times times;
    };
    // A confirm adds up the bits of the checked boxes, so boxes 1 and 2 give 2 + 4 = 6. A greyed
    // all-frames box counts as unchecked, which turns 16 into 0. A cancel gives -1 and leaves the
    // times as they were.
    const Case cases[] = {
        {"waiting and shutdown logos, all frames greyed", 0, ClickBoxesThen({1, 2}, true), 6, design},
        {"starting logo with all frames cleared by the user", 0, ClickBoxesThen({0, 4}, true), 1, design},
        {"nothing checked: the times are written all the same", 0, ClickBoxesThen({}, true), 0, design},
        {"all frames asked for without the starting logo", 16, ClickBoxesThen({}, true), 0, design},
        {"as handed in", 25, ClickBoxesThen({}, true), 25, design},
        {"Space on the starting-logo box, then Enter", 0,
         [](const Dialog& dialog) {
             // No Tab is needed, since the first box has the focus when the dialog opens. Checking
             // it also turns on all frames, hence 1 + 16 = 17.
             dialog.Press(VK_SPACE);
             // Makes sure that the box is checked before Enter closes the dialog.
             WaitUntil([&] { return dialog.BoxValues()[0] == 1; }, 2s);
             dialog.Press(VK_RETURN);
         },
         17, design},
        {"Enter on a scroll bar after a step", 0,
         [](const Dialog& dialog) {
             dialog.TabTo(dialog.bar[1]);
             dialog.Press(VK_RIGHT);
             WaitUntil([&] { return dialog.BarValues()[1] == 1600; }, 2s);
             dialog.Press(VK_RETURN);
         },
         0, {200, 1600, 1200}},
        {"cancel button after changes", 9,
         [](const Dialog& dialog) {
             // Moves a bar first, so that the untouched times show the cancel at work and not
             // merely a lack of changes.
             dialog.Scroll(0, SB_PAGERIGHT);
             ClickBoxesThen({0, 1}, false)(dialog);
         },
         -1, kUntouched},
        {"Esc", 9, [](const Dialog& dialog) { dialog.Press(VK_ESCAPE); }, -1, kUntouched},
        {"Enter on the cancel button", 9,
         [](const Dialog& dialog) {
             // With the focus on this button Enter cancels; on a box or a scroll bar it confirms.
             dialog.TabTo(dialog.no);
             dialog.Press(VK_RETURN);
         },
         -1, kUntouched},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A confirmed row has overwritten the times, so they are marked afresh.
        gTimes = kUntouched;
        EXPECT_EQ(ShowDriven(test.playType, test.script), test.result);
        EXPECT_EQ(gTimes, test.times);
        EXPECT_EQ(gPlayType, test.playType) << "the dialog leaves gPlayType alone";
        ExpectFocusBackOnCustom();
        zentrova::ReleaseCreate();
    }
}

TEST_F(OptionsDialog, CancelledDialogIsShownAgainAsTheUserLeftIt) {
    struct Case {
        const char* how;
        std::function<void(const Dialog&)> cancel;
    };
    const Case cases[] = {
        {"cancel button", [](const Dialog& dialog) { dialog.Click(dialog.no); }},
        {"Esc", [](const Dialog& dialog) { dialog.Press(VK_ESCAPE); }},
        // Treated as a cancel; the dialog only hides, so nothing is lost.
        {"close box",
         [](const Dialog& dialog) {
             const RECT outer = WindowRect(dialog.Window());
             const RECT client = ClientRectOnScreen(dialog.Window());
             // Half-way between the window's top and the client area's top, which lies in the
             // title bar.
             const int y = (outer.top + client.top) / 2;
             std::vector<int> onBox;
             // Asks the window about each point along the title bar and collects those it reports
             // as its close box. The click then goes to the middle one, whatever the size of the
             // buttons.
             for (int x = outer.left; x < outer.right; ++x) {
                 if (SendMessageW(dialog.Window(), WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) onBox.push_back(x);
             }
             ASSERT_FALSE(onBox.empty()) << "no close box";
             MouseClick({onBox[onBox.size() / 2], y});
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.how);
        gTimes = kUntouched;
        RECT left{};
        const std::int16_t first = ShowDriven(9, [&](const Dialog& dialog) {
            // From play type 9 the boxes stand at 1, 0, 0, 1, 0. These clicks add the waiting logo
            // and all frames. The bars move by one small step, 200 + 10 = 210, and one large one,
            // 1200 + 1000 = 2200.
            dialog.ClickBox(1);
            dialog.ClickBox(4);
            dialog.Scroll(0, SB_LINERIGHT);
            dialog.Scroll(2, SB_PAGERIGHT);
            const RECT at = WindowRect(dialog.Window());
            // Moves the dialog off its centred place, so that a second centring would be noticed.
            SetWindowPos(dialog.Window(), nullptr, at.left + 40, at.top + 30, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            left = WindowRect(dialog.Window());
            test.cancel(dialog);
        });
        EXPECT_EQ(first, -1);
        EXPECT_EQ(gTimes, kUntouched);
        ExpectFocusBackOnCustom();
        EXPECT_TRUE(Create().Loaded()) << "the dialog hides and stays loaded";

        // What is handed in now does not reach the boxes.
        Boxes boxes{};
        Bars bars{};
        std::array<std::wstring, 3> texts;
        RECT shownAt{};
        // The 4 handed in here would check only the shutdown logo, but the loaded dialog keeps its
        // boxes and hands back 27.
        const std::int16_t second = ShowDriven(4, [&](const Dialog& dialog) {
            boxes = dialog.BoxValues();
            bars = dialog.BarValues();
            texts = dialog.ValueTexts();
            shownAt = WindowRect(dialog.Window());
            dialog.Click(dialog.ok);
        });
        EXPECT_EQ(boxes, (Boxes{1, 1, 0, 1, 1}));
        EXPECT_EQ(bars, (Bars{210, 1500, 2200}));
        EXPECT_EQ(texts, (std::array<std::wstring, 3>{L" 210", L" 1500", L" 2200"}));
        EXPECT_TRUE(EqualRect(&shownAt, &left)) << "shown again where it was left";
        EXPECT_EQ(second, 1 + 2 + 8 + 16);
        EXPECT_EQ(gTimes, (Times{210, 1500, 2200}));
        zentrova::ReleaseCreate();
    }
}

TEST_F(OptionsDialog, StepsOfTheScrollBarsShowInTheirLabels) {
    struct Case {
        const char* what;
        std::size_t bar;
        std::function<void(const Dialog&)> step;
        int value;
    };
    const auto arrow = [](const Dialog& dialog, std::size_t bar, bool right) {
        const SCROLLBARINFO info = dialog.BarInfo(bar);
        // The middle of the bar's height, in screen coordinates as the mouse needs them.
        const int y = (info.rcScrollBar.top + info.rcScrollBar.bottom) / 2;
        const int half = info.dxyLineButton / 2;
        // Aims at the middle of an arrow button. The rectangle's right edge lies one pixel outside
        // the bar, hence the 1 taken off there.
        MouseClick({right ? info.rcScrollBar.right - 1 - half : info.rcScrollBar.left + half, y});
    };
    const auto key = [](const Dialog& dialog, std::size_t bar, WORD virtualKey) {
        dialog.TabTo(dialog.bar[bar]);
        dialog.Press(virtualKey);
    };
    // The first bar moves by 10 or 50 and the other two by 100 or 1000. Every row starts from the
    // design values, so a large step left on the first bar gives 200 - 50 = 150. Requests, mouse
    // and keys have to agree.
    const Case cases[] = {
        {"small step right", 0, [](const Dialog& d) { d.Scroll(0, SB_LINERIGHT); }, 210},
        {"large step right", 0, [](const Dialog& d) { d.Scroll(0, SB_PAGERIGHT); }, 250},
        {"small step left", 0, [](const Dialog& d) { d.Scroll(0, SB_LINELEFT); }, 190},
        {"large step left", 0, [](const Dialog& d) { d.Scroll(0, SB_PAGELEFT); }, 150},
        {"thumb released", 0, [](const Dialog& d) { d.Scroll(0, SB_THUMBPOSITION, 330); }, 330},
        {"click on the right arrow", 0, [&](const Dialog& d) { arrow(d, 0, true); }, 210},
        {"click on the left arrow", 0, [&](const Dialog& d) { arrow(d, 0, false); }, 190},
        {"click in the track right of the thumb", 0,
         [](const Dialog& d) {
             const SCROLLBARINFO info = d.BarInfo(0);
             // The middle between the thumb's right end and the right arrow. With a bar 121 pixels
             // wide, arrows of 17 and a thumb ending at 50, that is (50 + 121 - 17) / 2 = 77 from
             // the left edge.
             MouseClick({info.rcScrollBar.left + (info.xyThumbBottom + info.rcScrollBar.right - info.rcScrollBar.left -
                                                  info.dxyLineButton) / 2,
                         (info.rcScrollBar.top + info.rcScrollBar.bottom) / 2});
         },
         250},
        {"Right key", 0, [&](const Dialog& d) { key(d, 0, VK_RIGHT); }, 210},
        {"Left key", 0, [&](const Dialog& d) { key(d, 0, VK_LEFT); }, 190},
        {"PageDown key", 0, [&](const Dialog& d) { key(d, 0, VK_NEXT); }, 250},
        {"PageUp key", 0, [&](const Dialog& d) { key(d, 0, VK_PRIOR); }, 150},
        {"Home key", 0, [&](const Dialog& d) { key(d, 0, VK_HOME); }, 50},
        {"End key", 0, [&](const Dialog& d) { key(d, 0, VK_END); }, 500},
        {"waiting time, small step", 1, [](const Dialog& d) { d.Scroll(1, SB_LINERIGHT); }, 1600},
        {"waiting time, large step", 1, [](const Dialog& d) { d.Scroll(1, SB_PAGERIGHT); }, 2500},
        {"shutdown time, small step", 2, [](const Dialog& d) { d.Scroll(2, SB_LINELEFT); }, 1100},
        {"shutdown time, large step", 2, [](const Dialog& d) { d.Scroll(2, SB_PAGERIGHT); }, 2200},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        gTimes = kUntouched;
        Bars bars{};
        std::array<std::wstring, 3> texts;
        ShowDriven(0, [&](const Dialog& dialog) {
            test.step(dialog);
            // Mouse and key steps take effect later, so the bar is watched until it leaves its
            // design value. This works because no row expects that value.
            WaitUntil([&] { return dialog.BarValues()[test.bar] != kDesignBars[test.bar]; }, 2s);
            bars = dialog.BarValues();
            texts = dialog.ValueTexts();
            dialog.Click(dialog.ok);
        });
        // Starts from the design values for all three bars, so a step that also moves a neighbour
        // fails.
        Bars expected = kDesignBars;
        expected[test.bar] = test.value;
        EXPECT_EQ(bars, expected);
        EXPECT_EQ(texts[test.bar], Signed(test.value));
        EXPECT_EQ(gTimes[test.bar], test.value);
        zentrova::ReleaseCreate();
    }
}

TEST_F(OptionsDialog, ScrollBarsStopAtTheirLimits) {
    struct Limits {
        int min;
        int max;
    };
    const std::array<Limits, 3> limits = {Limits{50, 500}, Limits{1000, 5000}, Limits{1000, 5000}};
    std::array<Bars, 4> seen{};
    std::array<std::array<std::wstring, 3>, 4> texts{};
    ShowDriven(0, [&](const Dialog& dialog) {
        // The large steps run into each limit first, and the small steps then push against it from
        // there.
        const std::array<WORD, 4> requests = {SB_PAGELEFT, SB_LINELEFT, SB_PAGERIGHT, SB_LINERIGHT};
        for (std::size_t r = 0; r < requests.size(); ++r) {
            for (std::size_t bar = 0; bar < 3; ++bar) {
                // Nine steps of 50 cross the first bar's range and four of 1000 cross the others,
                // so 60 go far past any limit.
                for (int i = 0; i < 60; ++i) dialog.Scroll(bar, requests[r]);
            }
            seen[r] = dialog.BarValues();
            texts[r] = dialog.ValueTexts();
        }
        // Back to a mix of limits to hand back.
        dialog.Scroll(0, SB_LEFT);
        // The middle bar is left at its maximum, so the times handed back are 50, 5000 and 1000.
        dialog.Scroll(2, SB_LEFT);
        dialog.Click(dialog.ok);
    });
    for (std::size_t r = 0; r < seen.size(); ++r) {
        SCOPED_TRACE(r);
        // The first two requests go left and the last two right.
        const bool right = r >= 2;
        for (std::size_t bar = 0; bar < 3; ++bar) {
            const int limit = right ? limits[bar].max : limits[bar].min;
            EXPECT_EQ(seen[r][bar], limit);
            EXPECT_EQ(texts[r][bar], Signed(limit));
        }
    }
    EXPECT_EQ(gTimes, (Times{50, 5000, 1000}));
}

TEST_F(OptionsDialog, LabelFollowsTheThumbOnlyWhenItIsReleased) {
    std::wstring whileDragged, afterRelease;
    int posWhileDragged = 0, posAfter = 0;
    ShowDriven(0, [&](const Dialog& dialog) {
        const SCROLLBARINFO info = dialog.BarInfo(0);
        const int y = (info.rcScrollBar.top + info.rcScrollBar.bottom) / 2;
        // The thumb's ends are relative to the bar, so the bar's left edge is added to reach the
        // thumb's middle on the screen.
        POINT at{info.rcScrollBar.left + (info.xyThumbTop + info.xyThumbBottom) / 2, y};
        MoveMouse(at);
        SendInputs({Mouse(MOUSEEVENTF_LEFTDOWN)});
        // Drags 30 pixels in steps of 5 with the button held down.
        for (int i = 0; i < 6; ++i) {
            at.x += 5;
            MoveMouse(at);
        }
        // The thumb has followed the mouse (the bar tracks it) before the
        // label is read.
        const auto trackedTo = [&] {
            SCROLLINFO track{};
            track.cbSize = sizeof track;
            // Asks for the position under the dragged thumb, which changes during the drag while
            // the set position stays at 200.
            track.fMask = SIF_TRACKPOS;
            GetScrollInfo(dialog.bar[0], SB_CTL, &track);
            return track.nTrackPos;
        };
        EXPECT_TRUE(WaitUntil([&] { return trackedTo() > 200; }, 5s)) << "the thumb was not dragged";
        whileDragged = TextOf(dialog.value[0]);
        posWhileDragged = dialog.BarValues()[0];
        SendInputs({Mouse(MOUSEEVENTF_LEFTUP)});
        // The release is only queued, so the label is watched until it changes.
        WaitUntil([&] { return TextOf(dialog.value[0]) != L" 200"; }, 2s);
        afterRelease = TextOf(dialog.value[0]);
        posAfter = dialog.BarValues()[0];
        dialog.Click(dialog.ok);
    });
    EXPECT_EQ(whileDragged, L" 200");
    EXPECT_EQ(posWhileDragged, 200);
    // How far 30 pixels carry the thumb depends on the bar's width on the screen, so no exact
    // value is expected. Position, label and handed-back time have to agree instead.
    EXPECT_GT(posAfter, 200);
    EXPECT_EQ(afterRelease, Signed(posAfter));
    EXPECT_EQ(gTimes[0], posAfter);
}

TEST_F(OptionsDialog, TabFollowsTheTabOrderNotThePlaceOnTheScreen) {
    std::vector<HWND> forward, backward, expected;
    ShowDriven(0, [&](const Dialog& dialog) {
        // The two buttons come before the scroll bars, although they stand below them. The first
        // box is listed again at the end, so the walk also shows that the order wraps round.
        expected = {dialog.box[0], dialog.box[1], dialog.box[2], dialog.box[3], dialog.box[4], dialog.ok,
                    dialog.no,     dialog.bar[0], dialog.bar[1], dialog.bar[2], dialog.box[0]};
        // The focus may arrive after the window is shown, so the walk waits for it on the first
        // box.
        WaitUntil([&] { return dialog.Focus() == dialog.box[0]; }, 2s);
        forward.push_back(dialog.Focus());
        for (std::size_t i = 1; i < expected.size(); ++i) {
            const HWND before = dialog.Focus();
            // Each press waits for the focus to move, or the same control could be recorded twice.
            dialog.Press(VK_TAB);
            WaitUntil([&] { return dialog.Focus() != before; }, 2s);
            forward.push_back(dialog.Focus());
        }
        backward.push_back(dialog.Focus());
        for (std::size_t i = 1; i < expected.size(); ++i) {
            const HWND before = dialog.Focus();
            dialog.Press(VK_TAB, true);
            WaitUntil([&] { return dialog.Focus() != before; }, 2s);
            backward.push_back(dialog.Focus());
        }
        dialog.Click(dialog.no);
    });
    EXPECT_EQ(forward, expected);
    // The list begins and ends with the first box, so read backwards it is the order expected of
    // Shift+Tab.
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(backward, expected);
}

TEST_F(OptionsDialog, WindowAndControlsStandAsDesignedInTwips) {
    struct Design {
        const wchar_t* className;
        const wchar_t* caption;
        int left, top, width, height;
    };
    // Positions and sizes in twips, 1440 to the inch. The value labels are listed with the text of
    // the design times, so this has to be a first showing.
    const Design designs[] = {
        {L"Button", kBoxCaptions[0], 240, 240, 4095, 255},
        {L"Button", kBoxCaptions[4], 720, 600, 3735, 255},
        {L"Button", kBoxCaptions[1], 240, 960, 4095, 255},
        {L"Button", kBoxCaptions[2], 240, 1320, 4095, 255},
        {L"Button", kBoxCaptions[3], 240, 1680, 3375, 255},
        {L"Static", L"(ミリ秒)", 3960, 1800, 615, 255},
        {L"Static", L"起動ﾌﾚｰﾑ表示間隔", 240, 2040, 1815, 255},
        {L"ScrollBar", L"", 2160, 2040, 1815, 255},
        {L"Static", L" 200", 4080, 2040, 615, 255},
        {L"Static", L"待ちロゴ表示時間", 240, 2400, 1815, 255},
        {L"ScrollBar", L"", 2160, 2400, 1815, 255},
        {L"Static", L" 1500", 4080, 2400, 615, 255},
        {L"Static", L"終了ロゴ表示時間", 240, 2760, 1815, 255},
        {L"ScrollBar", L"", 2160, 2760, 1815, 255},
        {L"Static", L" 1200", 4080, 2760, 615, 255},
        {L"Button", L"作成", 240, 3120, 2175, 375},
        {L"Button", L"キャンセル", 2520, 3120, 1935, 375},
    };
    const HICON icon = LoadIconW(nullptr, IDI_INFORMATION);
    // Set before the showing, so that the dialog can be seen to carry the usage window's icon.
    Custom().SetIcon(icon);

    std::vector<Child> children;
    RECT client{}, outer{};
    LONG style = 0;
    LONG label3Style = 0;
    HICON shownIcon = nullptr;
    ShowDriven(0, [&](const Dialog& dialog) {
        children = ChildrenOf(dialog.Window());
        GetClientRect(dialog.Window(), &client);
        outer = WindowRect(dialog.Window());
        style = GetWindowLongW(dialog.Window(), GWL_STYLE);
        for (const Child& child : children) {
            if (child.text == L"(ミリ秒)") label3Style = GetWindowLongW(child.window, GWL_STYLE);
        }
        shownIcon = reinterpret_cast<HICON>(SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0));
        dialog.Click(dialog.no);
    });

    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Rounds to the nearest pixel: at 96 DPI 615 twips are 41 pixels.
    const auto x = [&](int twips) { return MulDiv(twips, dpiX, 1440); };
    const auto y = [&](int twips) { return MulDiv(twips, dpiY, 1440); };

    EXPECT_EQ(client.right, x(4680));
    EXPECT_EQ(client.bottom, y(3570));
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(shownIcon, icon) << "the usage window's icon";
    // Centred on the usage window, which stands away from the screen's centre.
    const RECT owner = WindowRect(Custom().Handle());
    // One pixel of leeway, since halving an odd width or height drops a half.
    EXPECT_NEAR((outer.left + outer.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, (owner.top + owner.bottom) / 2, 1);

    // An equal count together with a match for every design row leaves no room for an extra
    // control.
    ASSERT_EQ(children.size(), std::size(designs));
    for (const Design& design : designs) {
        // Left edge and width are rounded separately and then added. At 96 DPI the unit label runs
        // from 264 to 264 + 41 = 305.
        const RECT expected{x(design.left), y(design.top), x(design.left) + x(design.width),
                            y(design.top) + y(design.height)};
        const auto found = std::find_if(children.begin(), children.end(), [&](const Child& child) {
            // Window class names do not depend on case, so they are compared without it.
            return _wcsicmp(child.className.c_str(), design.className) == 0 && child.text == design.caption &&
                   EqualRect(&child.place, &expected);
        });
        EXPECT_NE(found, children.end()) << "no " << testing::PrintToString(std::wstring(design.className))
                                         << " " << testing::PrintToString(std::wstring(design.caption))
                                         << " at " << design.left << ", " << design.top;
    }
    // The type bits of a static control hold one number and not separate flags, so they are masked
    // out and compared as a whole.
    EXPECT_EQ(label3Style & SS_TYPEMASK, SS_RIGHT) << "the unit stands right-aligned";
}

} // namespace
