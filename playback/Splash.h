// The playback window: a borderless-caption window above all others in which
// each selected logo is built into frames and shown one frame per tick.
#pragma once

#include "app/Module1.h"
#include "forms/Form.h"
#include "forms/Picture.h"
#include "forms/Timer.h"
#include "playback/LogoSource.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zentrova {

class SplashForm : public forms::Form {
public:
    // Loading the window plays what the source selects for gPlayType.
    explicit SplashForm(LogoSource logos);

    // Builds the frames of one logo file into the frame table; kTrue when
    // they are ready. A file named on the command line whose frames would be
    // no picture is refused like any other that cannot play; a system logo's
    // ends the run with the error report.
    Truth LoadLogo(const std::wstring& logoPath, bool named = false);
    Truth TopMost() const noexcept { return mTopMost; }
    // True while a logo plays.
    bool Playing() const noexcept { return tmrSplash.Enabled(); }
    // Slots up to gLastFrame hold the logo built last; those above may keep
    // an earlier logo's frames.
    const forms::Picture& Frame(std::size_t slot) const { return mFrames.at(slot); }

    // Where the frames of this instance are built: unique to the process, so
    // that two instances started from one folder never share the file. When
    // the program's folder refuses it, the same name in the temporary folder.
    std::wstring FrameFilePath() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Click() override;
    void Form_Unload(std::int16_t& Cancel) override;

private:
    void SetTopMost(Truth value);
    void tmrSplash_Timer();

    LogoSource mLogos;
    forms::Timer tmrSplash;
    std::array<forms::Picture, 256> mFrames;
    std::int16_t mWidth = 0;
    std::int16_t mHeight = 0;
    Truth mTopMost = kFalse;
    std::int16_t mFrameNo = 0;
    // The rows of the logo that differ between its frames, and whether the
    // next tick must draw the whole frame all the same (the window's size
    // changed since the last).
    std::vector<forms::RowRange> mChangingRows;
    bool mWholeFrameDue = true;
};

// The logos in the system's folders (for a kind whose system file does not
// exist, the one in the logos folder beside the program), then the files
// named on the command line.
LogoSource SystemLogos(std::vector<std::wstring> namedFiles);

// The one playback window, created at its first use with the logos it plays.
SplashForm& Splash(LogoSource logos);
void ReleaseSplash();

} // namespace zentrova
