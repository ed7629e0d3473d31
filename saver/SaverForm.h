// The screen saver's player: a logo's frames, built once, shown one a tick
// in a loop for as long as the window lasts, over the whole screen or in a
// preview window.
#pragma once

#include "forms/SaverWindow.h"
#include "forms/Timer.h"
#include "playback/LogoFrames.h"
#include "saver/SaverSettings.h"

#include <cstdint>

namespace zentrova {

class SaverForm : public forms::SaverWindow {
public:
    // Over the virtual screen above all other windows, or, with a parent,
    // a child that fills the parent's client area.
    static forms::FormDesign ScreenDesign();
    static forms::FormDesign PreviewDesign(HWND parent);

    SaverForm(forms::FormDesign design, LogoFrames& frames, const SaverSettings& settings);
    ~SaverForm() override { DestroyNow(); }

    // Covers its place (the screen, or its parent's client area), draws the
    // first frame and shows it; each tick then shows the next frame, after
    // the last the first again. framesReady: false for a logo that could
    // not be built, which leaves the window empty.
    void Start(bool framesReady);
    // False once the user is back over the full-screen window, or the window
    // has gone (a preview's parent closed).
    bool Running() const noexcept { return Loaded() && !mUserBack; }

protected:
    void Form_Resize() override;
    void Form_UserInput() override;

private:
    void tmrFrame_Timer();
    void DrawFrame();
    // Where the logo goes in the client area: all of it, or its centred quarter.
    RECT LogoArea() const;

    LogoFrames& mFrames;
    forms::Timer tmrFrame;
    bool mFullScreen;
    bool mPreview;
    bool mUserBack = false;
    bool mFramesReady = false;
    bool mWholeFrameDue = true;
    std::int16_t mFrameNo = 0;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace zentrova
