// The playback window: a window with a thin border and no title bar, above
// all others, in which each selected logo is built into frames and shown one
// frame per tick.
#pragma once

#include "core/Module1.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "playback/LogoFrames.h"
#include "playback/LogoSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zentrova {

class SplashForm : public forms::Form {
public:
    // Loading the window plays what the source selects for gPlayType, each
    // logo built into the frame table first.
    SplashForm(LogoSource logos, LogoFrames& frames);
    ~SplashForm() override { DestroyNow(); }

    // True while a logo plays.
    bool Playing() const noexcept { return tmrSplash.Enabled(); }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Click() override;
    void Form_KeyDown(std::int16_t KeyCode) override;
    void Form_Unload(std::int16_t& Cancel) override;

private:
    void SetTopMost(Truth value);
    void tmrSplash_Timer();

    LogoSource mLogos;
    LogoFrames& mFrames;
    forms::Timer tmrSplash;
    std::int16_t mWidth = 0;
    std::int16_t mHeight = 0;
    std::int16_t mFrameNo = 0;
    // Whether the next tick must draw the whole frame, not only the rows that
    // differ between the frames (the window's size changed since the last).
    bool mWholeFrameDue = true;
};

// The one playback window, created at its first use with the logos it plays,
// its frames built in the program's folder.
SplashForm& Splash(LogoSource logos);
void ReleaseSplash();

} // namespace zentrova
