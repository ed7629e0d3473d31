// A click on the playback window, made with the mouse through the system's
// input queue: only a press and a release both on the window end the logo.
#include "tests/support/Input.h"
#include "tests/support/Logos.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>


namespace {

using namespace testing_support;
using namespace std::chrono_literals;

struct Gesture {
    enum Where { Inside, Outside } press, release;
    // Something else takes the mouse while the button is held.
    bool captureTaken = false;
};

TEST(ClickExe, OnlyAPressAndAReleaseBothOnTheWindowEndTheLogo) {
    const struct Case {
        const char* name;
        std::vector<Gesture> gestures;
        bool ends;
    } cases[] = {
        {"press and release inside", {{Gesture::Inside, Gesture::Inside}}, true},
        {"press inside, release outside", {{Gesture::Inside, Gesture::Outside}}, false},
        {"press outside, release inside", {{Gesture::Outside, Gesture::Inside}}, false},
        {"a press that went outside is not kept for a later release inside",
         {{Gesture::Inside, Gesture::Outside}, {Gesture::Outside, Gesture::Inside}}, false},
        {"capture lost between press and release", {{Gesture::Inside, Gesture::Inside, true}}, false},
    };
    // Twenty frames a second apart, each a colour of its own: on the screen
    // from 1 s to 21 s after the timer starts, so that neither a slow gesture
    // nor a slow end is taken for the logo's own end, and a frame that comes
    // after a gesture shows that the program has handled it (the timer's
    // tick comes only when no input waits) and played on.
    constexpr std::uint8_t kIndex = 200;
    ScopedFile logo(WindowsFolder().root_path() / L"logo.sys", SolidLogo(kIndex, kIndex));
    const IsolatedProgram program;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Process zentrova(program.Exe(), L"/L /T1:1000");
        HWND window = WaitForShownForm(zentrova, 15s);
        ASSERT_NE(window, nullptr);
        const RECT outer = WindowRect(window);
        const POINT inside{(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
        const POINT outside{outer.left / 2, outer.top / 2};
        ASSERT_GT(outer.left, 4) << "the window leaves room outside it";
        ASSERT_GT(outer.top, 4);
        // The frame on the screen, or -1 while none is.
        const auto frameShown = [&] {
            const std::uint32_t colour = ScreenPixel(inside.x, inside.y);
            for (int step = 0; step < 20; ++step)
                if (colour == ExpectedColour(kIndex, kIndex, step)) return step;
            return -1;
        };
        ASSERT_TRUE(WaitUntil([&] { return frameShown() >= 0; }, 10s)) << "no frame on the screen";
        const auto captured = [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndCapture == window;
        };

        for (const Gesture& gesture : test.gestures) {
            MouseTo(gesture.press == Gesture::Inside ? inside : outside, MouseButton::Press);
            // A press inside is the program's once it has taken the mouse: a
            // release before that goes elsewhere, and a busy program would
            // see two gestures as one click (FormClick shows what it does).
            if (gesture.press == Gesture::Inside) {
                ASSERT_TRUE(WaitUntil(captured, 10s)) << "the press inside did not capture the mouse";
            }
            if (gesture.captureTaken) {
                // What a window that comes up, or a menu, does to the mouse,
                // once the press has taken it.
                SendMessageTimeoutW(window, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
            }
            MouseTo(gesture.release == Gesture::Inside ? inside : outside);
            MouseTo(gesture.release == Gesture::Inside ? inside : outside, MouseButton::Release);
        }
        if (test.ends) {
            EXPECT_EQ(zentrova.Wait(10s), std::optional<DWORD>(0)) << "the click ends the only logo";
            continue;
        }
        // Two frames on: the first may have been drawn while the input came.
        int before = -1;
        ASSERT_TRUE(WaitUntil([&] { return (before = frameShown()) >= 0; }, 10s));
        EXPECT_TRUE(WaitUntil([&] { return frameShown() >= before + 2; }, 10s)) << "the logo must still play";
        ASSERT_TRUE(zentrova.Running());
        // A true click still ends it afterwards.
        MouseTo(inside, MouseButton::Press);
        MouseTo(inside, MouseButton::Release);
        EXPECT_EQ(zentrova.Wait(10s), std::optional<DWORD>(0));
    }
}

// Esc on the keyboard ends the playing logo as a click does: the next one
// follows. The window comes up with the keyboard's focus, so no click is needed
// first; other keys leave the logo playing.
TEST(ClickExe, EscEndsTheLogoThatPlaysAndTheNextFollows) {
    ScopedFile starting(WindowsFolder().root_path() / L"logo.sys", SolidLogo(61, 100));
    ScopedFile shutdown(WindowsFolder() / L"logos.sys", SolidLogo(62));
    const IsolatedProgram program;
    for (const wchar_t* size : {L"", L"/F "}) {
        SCOPED_TRACE(fs::path(size).string());
        Process zentrova(program.Exe(), std::wstring(size) + L"/L /S /T1:1000 /T3:300");
        HWND window = WaitForShownForm(zentrova, 15s);
        ASSERT_NE(window, nullptr);
        const RECT client = ClientRectOnScreen(window);
        const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
        ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(centre.x, centre.y) == TestColour(61); }, 5s));
        EXPECT_EQ(GetForegroundWindow(), window);

        for (const int other : {VK_SPACE, VK_RETURN}) PressKey(static_cast<WORD>(other));
        ASSERT_FALSE(zentrova.Wait(1500ms).has_value()) << "only Esc ends the logo";
        EXPECT_EQ(ScreenPixel(centre.x, centre.y), TestColour(61));

        PressKey(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(centre.x, centre.y) == TestColour(62); }, 5s))
            << "the shutdown logo follows";
        EXPECT_EQ(zentrova.Wait(10s), std::optional<DWORD>(0));
    }
}

} // namespace
