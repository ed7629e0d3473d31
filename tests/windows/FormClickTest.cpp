// A click on a form of this process, made with the mouse through the system's
// input queue, the form's messages handled only when the test says: as on a
// busy system, where the program takes its press late.
#include "forms/Events.h"
#include "forms/Form.h"
#include "tests/support/Input.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

class ClickedForm : public forms::Form {
public:
    ClickedForm() : Form(Design()) {}
    ~ClickedForm() override { DestroyNow(); }

    int clicks = 0;

protected:
    void Form_Click() override { ++clicks; }

private:
    static forms::FormDesign Design() {
        forms::FormDesign design;
        design.style = WS_POPUP | WS_BORDER;
        design.exStyle = WS_EX_TOPMOST;
        design.startPosition = forms::StartPosition::Manual;
        return design;
    }
};

// The press inside is taken after its release outside went elsewhere, so the
// form holds the mouse with the button up; the next press, outside, comes to
// it then, and its release inside must not make a click of the two.
TEST(FormClick, APressOutsideThatComesWhileTheMouseIsHeldStartsNoClick) {
    ClickedForm form;
    form.Load();
    SetWindowPos(form.Handle(), nullptr, 300, 200, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    form.Show();
    ASSERT_TRUE(Answers(form.Handle()));
    const RECT outer = WindowRect(form.Handle());
    const POINT inside{(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
    const POINT outside{outer.left - 100, outer.top - 100};

    MouseTo(inside, MouseButton::Press);
    MouseTo(outside);
    MouseTo(outside, MouseButton::Release);
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == form.Handle(); }, 5s))
        << "the form holds the mouse after its late press";

    MouseTo(outside, MouseButton::Press);
    MouseTo(inside);
    MouseTo(inside, MouseButton::Release);
    // Let go of the mouse: by the press outside, or by the release after it.
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == nullptr && HIWORD(GetQueueStatus(QS_INPUT)) == 0; }, 5s));
    forms::DoEvents();
    EXPECT_EQ(form.clicks, 0);

    // A true click still counts.
    MouseTo(inside, MouseButton::Press);
    MouseTo(inside, MouseButton::Release);
    EXPECT_TRUE(PumpUntil([&] { return form.clicks == 1; }, 5s));
}

} // namespace
