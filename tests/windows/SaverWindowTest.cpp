// The full-screen saver's window of this process, the pointer moved through X
// with xdotool.
#include "forms/Events.h"
#include "forms/SaverWindow.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

class WatchedSaver : public forms::SaverWindow {
public:
    WatchedSaver() : SaverWindow(Design()) {}
    ~WatchedSaver() override { DestroyNow(); }

    int moves = 0;
    bool userBack = false;

protected:
    void Form_UserInput() override { userBack = true; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEMOVE) ++moves;
        return SaverWindow::OnMessage(message, wParam, lParam);
    }

private:
    static forms::FormDesign Design() {
        forms::FormDesign design;
        design.style = WS_POPUP;
        design.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        design.startPosition = forms::StartPosition::Manual;
        return design;
    }
};

void MovePointer(POINT to) {
    const ShellResult result = RunUnixShell("xdotool mousemove " + std::to_string(to.x) + " " + std::to_string(to.y));
    ASSERT_EQ(result.exitCode, 0) << result.output;
}

// Wine answers where the pointer is with the place it last saw it over one
// of its windows, for a tenth of a second after it saw it there; meanwhile
// the pointer may have gone on over no window of Wine's. The saver that
// comes up then begins where the pointer really is.
TEST(SaverWindow, BeginsWhereThePointerIsNotWhereItWasLastSeen) {
    const POINT seenAt{700, 200};
    const POINT now{200, 600};
    WatchedSaver other;
    other.PlacePixels(RECT{600, 100, 800, 300});
    other.Show();
    MovePointer(seenAt);
    ASSERT_TRUE(PumpUntil([&] { return other.moves > 0; }, 10s)) << "Wine saw the pointer over its window";
    MovePointer(now);

    WatchedSaver saver;
    saver.PlacePixels(forms::SaverWindow::VirtualScreen());
    saver.Show();
    ASSERT_TRUE(PumpUntil([&] { return saver.moves > 0; }, 10s)) << "the saver came up under the pointer";
    ASSERT_TRUE(Answers(saver.Handle()));
    forms::DoEvents();
    EXPECT_FALSE(saver.userBack) << "ended with the pointer where it came up";

    MovePointer(POINT{now.x + 20, now.y});
    EXPECT_TRUE(PumpUntil([&] { return saver.userBack; }, 10s)) << "the user's move ends it";
}

} // namespace
