// The playback window: a borderless-caption window above all others in which
// each selected logo is built into frames and shown one frame per tick.
#pragma once

#include "app/Module1.h"
#include "forms/Form.h"
#include "forms/Picture.h"
#include "forms/Timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zentrova {

class SplashForm : public forms::Form {
public:
    SplashForm();

    // Builds the frames of one logo kind into mFrames; kTrue when they are ready.
    Truth LoadLogo(std::int16_t kind);
    Truth TopMost() const noexcept { return mTopMost; }

    // Where the frames of this instance are built: unique to the process, so
    // that two instances started from one folder never share the file.
    std::wstring FrameFilePath() const;
    // Lets tests read logos from their own fixtures instead of the Windows folder.
    void SetLogoPathForTests(std::function<std::wstring(std::int16_t kind)> logoPath);

    forms::Timer tmrSplash;
    std::array<forms::Picture, 256> mFrames;
    std::int16_t mWidth = 0;
    std::int16_t mHeight = 0;
    Truth mTopMost = kFalse;
    std::int16_t mFrameNo = 0;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Click() override;
    void Form_Unload(std::int16_t& Cancel) override;

private:
    void SetTopMost(Truth value);
    std::wstring LogoPath(std::int16_t kind) const;
    void tmrSplash_Timer();

    std::function<std::wstring(std::int16_t)> mLogoPathForTests;
};

// The one playback window, created at its first use.
SplashForm& Splash();
void ReleaseSplash();

} // namespace zentrova
