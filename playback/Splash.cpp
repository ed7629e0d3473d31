#include "playback/Splash.h"

#include "core/PlayType.h"
#include "forms/Application.h"
#include "forms/Events.h"
#include "forms/Screen.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace zentrova {

namespace {

forms::FormDesign SplashDesign() {
    forms::FormDesign design;
    design.caption = L"";
    // A thin fixed border and no title bar.
    design.style = WS_POPUP | WS_BORDER;
    // A picture on the screen, not a task: no taskbar button.
    design.showInTaskbar = false;
    design.clientWidthTwips = 4680;
    design.clientHeightTwips = 3195;
    design.startPosition = forms::StartPosition::CenterScreen;
    design.autoRedraw = true;
    design.backColorIndex = COLOR_DESKTOP;
    return design;
}

std::unique_ptr<LogoFrames> sFrames;
std::unique_ptr<SplashForm> sSplash;

} // namespace

SplashForm::SplashForm(LogoSource logos, LogoFrames& frames)
    : forms::Form(SplashDesign()), mLogos(std::move(logos)), mFrames(frames),
      tmrSplash(*this, [this] { tmrSplash_Timer(); }) {}

SplashForm& Splash(LogoSource logos) {
    if (!sSplash) {
        sFrames = std::make_unique<LogoFrames>(FrameFilePathIn(forms::App::Path()));
        sSplash = std::make_unique<SplashForm>(std::move(logos), *sFrames);
    }
    return *sSplash;
}

void ReleaseSplash() {
    sSplash.reset();
    sFrames.reset();
}

void SplashForm::SetTopMost(Truth value) {
    SetWindowPos(Handle(), value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void SplashForm::Form_Load() {
    using forms::Screen::HeightTwips;
    using forms::Screen::WidthTwips;
    if (gPlayType & ptFullScreen) {
        SetSize(WidthTwips(), HeightTwips());
    } else {
        SetSize(WidthTwips() / 2, HeightTwips() / 2);
    }
    SetTopMost(kTrue);
    // A pointer over the whole screen would stand in the picture.
    SetPointerHidden((gPlayType & ptFullScreen) != 0);

    for (const Logo& logo : mLogos.Select(gPlayType)) {
        const std::optional<std::int16_t> lastFrame =
            mFrames.LoadLogo(logo.path, LogoModuleRecords(), gPlayType, logo.named);
        if (!lastFrame) continue;
        gLastFrame = *lastFrame;
        // Closed from outside while the frames were built: nothing more plays.
        if (!Loaded()) return;
        mFrameNo = 0;
        tmrSplash.SetInterval(gTimes[static_cast<std::size_t>(logo.kind)]);
        tmrSplash.SetEnabled(true);
        // Told to quit: nothing more plays either.
        if (!forms::PumpWhile([this] { return tmrSplash.Enabled(); })) return;
        if (!Loaded()) return;
    }
}

void SplashForm::Form_Resize() {
    const auto width = static_cast<std::int16_t>(ScaleWidthPixels());
    const auto height = static_cast<std::int16_t>(ScaleHeightPixels());
    // A resize event at the same size (the first showing sends one) leaves
    // the drawn frame as it is: drawing it whole again costs a full-screen
    // stretch.
    if (width != mWidth || height != mHeight) mWholeFrameDue = true;
    mWidth = width;
    mHeight = height;
}

void SplashForm::Form_Click() { tmrSplash.SetEnabled(false); }

// Esc ends the logo as a click does.
void SplashForm::Form_KeyDown(std::int16_t KeyCode) {
    if (KeyCode == VK_ESCAPE) Form_Click();
}

void SplashForm::Form_Unload(std::int16_t& Cancel) {
    (void)Cancel;
    tmrSplash.SetEnabled(false);
    SetTopMost(kFalse);
}

void SplashForm::tmrSplash_Timer() {
    if (mFrameNo > gLastFrame) {
        mFrameNo = 0;
        tmrSplash.SetEnabled(false);
        return;
    }
    const forms::Picture& frame = mFrames.Frame(static_cast<std::size_t>(mFrameNo));
    // After a logo's first frame only its changing rows need drawing, which
    // keeps a tick short on a large screen.
    if (mFrameNo == 0 || mWholeFrameDue) {
        PaintPicture(frame, 0, 0, mWidth, mHeight, 0, 0, 320, 400, SRCCOPY);
        mWholeFrameDue = false;
    } else {
        PaintPictureRows(frame, 0, 0, mWidth, mHeight, 0, 0, 320, 400, SRCCOPY, mFrames.ChangingRowRanges());
    }
    if (mFrameNo == 0) Show();
    ++mFrameNo;
}

} // namespace zentrova
