#include "playback/LogoFrames.h"

#include "app/Options.h"
#include "forms/Decimal.h"
#include "forms/Events.h"
#include "forms/Files.h"
#include "forms/PictureLayout.h"
#include "playback/ChangingRows.h"
#include "playback/LogoFile.h"

#include <windows.h>

namespace zentrova {

LogoFrames::LogoFrames(std::wstring framePath) : mFramePath(std::move(framePath)) {}

std::wstring FrameFilePathIn(const std::wstring& folder) {
    return folder + L"\\~logo-" + forms::DecimalText(GetCurrentProcessId()) + L".tmp";
}

Truth LogoFrames::LoadLogo(const std::wstring& logoPath, bool named) {
    const LogoRecords records = LogoModuleRecords();
    if (logoPath.empty() || !ReadLogoFile(logoPath, forms::ReadFileStart, records)) return kFalse;
    if (named && !forms::LayOutPicture(FrameFileBytes(records), kFrameLayout)) return kFalse;

    const std::int32_t firstRotated = gInfoHeader.biClrImportant;
    mChangingRows = ChangingRows(gPixels, firstRotated);
    gLastFrame = LastFrameFor(firstRotated, gPlayType);
    const std::int16_t lastFrame = gLastFrame;
    // Gone when the build ends, however it ends, even if the process is
    // ended from outside.
    forms::TransientFile frameFile(mFramePath);
    for (std::int16_t i = 0; i <= lastFrame; ++i) {
        forms::DoEvents();
        frameFile.WriteFromStart(FrameFileBytes(records));
        mFrames[static_cast<std::size_t>(i)].Load(frameFile.Handle(), kFrameLayout);
        RotatePalette(gPalette, firstRotated);
    }
    return kTrue;
}

} // namespace zentrova
