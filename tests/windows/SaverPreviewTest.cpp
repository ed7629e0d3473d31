// The screen saver's preview drawn into a window of this process, read from
// X: Wine shows nothing of a child window that another process draws.
#include "core/Module1.h"
#include "demo/LogoArt.h"
#include "saver/SaverForm.h"
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using zentrova::SaverForm;
using zentrova::SaverSettings;

// The window that a settings page would give the preview.
class HostWindow {
public:
    HostWindow()
        : mWindow(CreateWindowExW(0, L"STATIC", L"Zentrova", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 336, 268,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow() { DestroyWindow(mWindow); }
    HWND Get() const { return mWindow; }

private:
    HWND mWindow;
};

// The order of the members matters: logo and frames are built from dir, so dir is declared first
// and destroyed last. The form that Play returns is a child of host and is given frames, so a test
// must let go of it before the Preview. Both tests declare the form later, which destroys it
// first.
struct Preview {
    TempDir dir;
    fs::path logo = dir / L"logo.sys";
    zentrova::LogoFrames frames{(dir / L"~logo.tmp").wstring()};
    HostWindow host;

    Preview(const std::vector<std::uint8_t>& bytes) { WriteFile(logo, bytes); }
    // Sets the program's globals in the order the form's start needs: the play type before the
    // logo is loaded with it, the last frame from what the load returns, and only then the form.
    // If the load gives no frame, the test is marked failed but goes on, with gLastFrame as it
    // was.
    std::unique_ptr<SaverForm> Play(bool fullScreen) {
        zentrova::gPlayType = 0;
        const std::optional<std::int16_t> lastFrame =
            frames.LoadLogo(logo.wstring(), zentrova::LogoModuleRecords(), zentrova::gPlayType, true);
        EXPECT_TRUE(lastFrame.has_value());
        if (lastFrame) zentrova::gLastFrame = *lastFrame;
        auto form = std::make_unique<SaverForm>(SaverForm::PreviewDesign(host.Get()), frames,
                                                SaverSettings{3, logo.wstring(), 100, fullScreen});
        form->Start(true);
        return form;
    }
};

TEST(SaverPreview, PlaysTheLogoInALoopOverTheWholeWindow) {
    constexpr std::int32_t c = 200;  // 20 frames of a 56-step cycle
    Preview preview(BlockLogo(c));
    const auto form = preview.Play(true);
    HWND child = form->Handle();
    ASSERT_EQ(GetParent(child), preview.host.Get());
    EXPECT_EQ(WindowRect(child).left, ClientRectOnScreen(preview.host.Get()).left);
    EXPECT_EQ(ClientRectOnScreen(child).right, ClientRectOnScreen(preview.host.Get()).right);
    EXPECT_EQ(ClientRectOnScreen(child).bottom, ClientRectOnScreen(preview.host.Get()).bottom);

    // Every frame shows, scaled into the window, and after the last the first again.
    std::set<int> steps;
    // A step lower than the one before it means that the animation began again: 18, 19, 0 sets
    // looped at the 0. Captures in which no frame is recognised are passed over and leave last as
    // it was. Since the window is sampled, frames may be missed between two looks, so 15 different
    // steps of the 20 are enough.
    bool looped = false;
    int last = -1;
    EXPECT_TRUE(PumpUntil(
        [&] {
            const int step = RecognizeBlockFrame(child, c);
            if (step < 0) return false;
            if (step < last) looped = true;
            last = step;
            steps.insert(step);
            return looped && steps.size() >= 15;
        },
        20s))
        << steps.size() << " steps seen";
    // The set is ordered, so its last element is the highest step seen; 20 frames counted from 0
    // end at 19.
    EXPECT_LE(*steps.rbegin(), 19) << "only the 20 frames built";
    const XAgreement x = WaitUntilXShowsWhatWineDrew(ClientRectOnScreen(child));
    EXPECT_TRUE(x.agreed) << Describe(x);
}

TEST(SaverPreview, AQuarterOfTheScreenIsTheWindowsCentredQuarter) {
    Preview preview(zentrova::demo::MakeDemoLogo(zentrova::demo::DemoKind::Waiting));
    const auto form = preview.Play(false);
    const RECT client = ClientRectOnScreen(form->Handle());
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Only the left and top are filled in; the size is taken as width / 2 by height / 2 wherever
    // it is needed. For a client 320 wide the quarter is 160 wide and begins (320 - 160) / 2 = 80
    // from the left. It is a quarter by area, half of each side.
    const RECT quarter{client.left + (width - width / 2) / 2, client.top + (height - height / 2) / 2, 0, 0};
    std::optional<std::vector<std::uint32_t>> shown;
    // Black around the logo, the logo's own colours inside, on X as in Wine's read.
    EXPECT_TRUE(PumpUntil(
        [&] {
            // The wait is short because the form's window belongs to this thread and gets its
            // messages only while this thread pumps them. Agreement alone would also hold for two
            // black pictures, hence the demand for a mean above zero. The last capture stays in
            // shown for the checks below.
            const XAgreement x = WaitUntilXShowsWhatWineDrew(client, 100ms);
            shown = CaptureX(client);
            return x.agreed && shown && x.xMean > 0.0;
        },
        10s));
    ASSERT_TRUE(shown);
    // Takes screen coordinates and finds the pixel in rows of the client's width: 3 right and 2
    // down from the client's corner is index 2 * width + 3.
    auto at = [&](int x, int y) { return (*shown)[static_cast<std::size_t>(y - client.top) * width + (x - client.left)]; };
    // Two opposite corners of the client, then points just beyond the quarter's upper left corner
    // and its right edge, so that a picture drawn too large or off centre is caught.
    for (const POINT outside : {POINT{client.left + 1, client.top + 1}, POINT{quarter.left - 2, quarter.top - 2},
                                POINT{client.right - 2, client.bottom - 2}, POINT{quarter.left + width / 2 + 1, quarter.top}})
        EXPECT_EQ(at(outside.x, outside.y), 0u) << outside.x << ", " << outside.y;
    int lit = 0;
    for (int y = quarter.top; y < quarter.top + height / 2; ++y)
        for (int x = quarter.left; x < quarter.left + width / 2; ++x) lit += at(x, y) != 0;
    // The quarter has width * height / 4 pixels, and more than half of them must not be black: for
    // 320 x 240, more than 9600 of 19200.
    EXPECT_GT(lit, width * height / 4 / 2) << "the logo fills its quarter";

    // For the documentation: the preview as X shows it.
    if (const char* folder = std::getenv("ZENTROVA_PICTURES")) {
        // Runs only when the environment names a folder; an ordinary run writes no picture.
        EXPECT_TRUE(SaveXPicture(WindowRect(preview.host.Get()), std::string(folder) + "/saver-preview.png"));
    }
}

} // namespace
