#include "playback/Splash.h"

#include "app/Options.h"
#include "forms/Application.h"
#include "forms/Error.h"
#include "forms/Events.h"
#include "forms/Files.h"
#include "forms/Screen.h"
#include "forms/Text.h"
#include "playback/ChangingRows.h"
#include "playback/LogoFile.h"

#include <windows.h>

#include <memory>

namespace zentrova {

namespace {

forms::FormDesign SplashDesign() {
    forms::FormDesign design;
    design.caption = L"";
    // A thin fixed border and no title bar.
    design.style = WS_POPUP | WS_BORDER;
    design.clientWidthTwips = 4680;
    design.clientHeightTwips = 3195;
    design.startPosition = forms::StartPosition::CenterScreen;
    design.autoRedraw = true;
    design.backColorIndex = COLOR_DESKTOP;
    return design;
}

std::wstring WindowsFolder() {
    char buffer[255] = {};
    GetWindowsDirectoryA(buffer, sizeof buffer);
    return forms::FromAnsiBuffer(buffer, sizeof buffer);
}

std::unique_ptr<SplashForm> sSplash;

// Frame files that nobody can remove any more: the system removes a frame
// file when its last handle closes, but not when it goes down (under Wine:
// its server is killed) while the file is open. A copy that builds frames
// holds its file open for the whole build, and between builds has none, so a
// frame file that nobody holds open is one of those.
void RemoveLeftFrameFiles(const std::wstring& folder) {
    forms::DeleteUnopenedFiles(folder, kFrameFilePattern, IsFrameFileName);
}

constexpr int kPathFileAccess = 75;    // the number of forms::PathFileAccessError()

// In the program's folder, or in the temporary folder when that one refuses
// files (a standard user's Program Files, a read-only share or stick).
forms::TransientFile CreateFrameFile(const std::wstring& programFolderPath) {
    RemoveLeftFrameFiles(forms::App::Path());
    try {
        return forms::TransientFile(programFolderPath);
    } catch (const forms::Error& error) {
        if (error.Number() != kPathFileAccess) throw;
    }
    std::wstring temporary = forms::TemporaryFolder();
    RemoveLeftFrameFiles(temporary);
    temporary.append(L"\\").append(FrameFileName(GetCurrentProcessId()));
    return forms::TransientFile(temporary);
}

} // namespace

SplashForm::SplashForm(LogoSource logos)
    : forms::Form(SplashDesign()), mLogos(std::move(logos)), tmrSplash(*this, [this] { tmrSplash_Timer(); }) {}

LogoSource SystemLogos(std::vector<std::wstring> namedFiles) {
    return LogoSource(
        [](std::int16_t kind) {
            // A system of today keeps no logo files: the program's own play
            // instead. A system file that is there plays, or is refused, as it is.
            const std::wstring system = LogoFilePath(kind, WindowsFolder());
            const wchar_t* bundled = BundledLogoName(kind);
            if (!bundled || GetFileAttributesW(system.c_str()) != INVALID_FILE_ATTRIBUTES) return system;
            return forms::App::Path().append(bundled);
        },
        std::move(namedFiles));
}

SplashForm& Splash(LogoSource logos) {
    if (!sSplash) sSplash = std::make_unique<SplashForm>(std::move(logos));
    return *sSplash;
}

void ReleaseSplash() { sSplash.reset(); }

void SplashForm::SetTopMost(Truth value) {
    SetWindowPos(Handle(), value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    mTopMost = value;
}

std::wstring SplashForm::FrameFilePath() const {
    std::wstring path = forms::App::Path();
    path.append(L"\\").append(FrameFileName(GetCurrentProcessId()));
    return path;
}

Truth SplashForm::LoadLogo(const std::wstring& logoPath, bool named) {
    const std::wstring framePath = FrameFilePath();
    const LogoRecords records = LogoModuleRecords();
    if (logoPath.empty() || !ReadLogoFile(logoPath, forms::ReadFileStart, records)) return kFalse;
    if (named && !forms::LayOutPicture(FrameFileBytes(records), kFrameLayout)) return kFalse;

    const std::int32_t firstRotated = gInfoHeader.biClrImportant;
    mChangingRows = ChangingRows(gPixels, firstRotated);
    gLastFrame = LastFrameFor(firstRotated, gPlayType);
    const std::int16_t lastFrame = gLastFrame;
    // Gone when the build ends, however it ends, even if the process is
    // ended from outside.
    forms::TransientFile frameFile = CreateFrameFile(framePath);
    for (std::int16_t i = 0; i <= lastFrame; ++i) {
        forms::DoEvents();
        frameFile.WriteFromStart(FrameFileBytes(records));
        mFrames[static_cast<std::size_t>(i)].Load(frameFile.Handle(), kFrameLayout);
        RotatePalette(gPalette, firstRotated);
    }
    return kTrue;
}

void SplashForm::Form_Load() {
    using forms::Screen::HeightTwips;
    using forms::Screen::WidthTwips;
    if (gPlayType & ptFullScreen) {
        SetWidth(WidthTwips());
        SetHeight(HeightTwips());
    } else {
        SetWidth(WidthTwips() / 2);
        SetHeight(HeightTwips() / 2);
    }
    SetTopMost(kTrue);

    for (const Logo& logo : mLogos.Select(gPlayType)) {
        if (LoadLogo(logo.path, logo.named) == kFalse) continue;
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
    mWidth = static_cast<std::int16_t>(ScaleWidthPixels());
    mHeight = static_cast<std::int16_t>(ScaleHeightPixels());
    mWholeFrameDue = true;
}

void SplashForm::Form_Click() { tmrSplash.SetEnabled(false); }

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
    const forms::Picture& frame = mFrames[static_cast<std::size_t>(mFrameNo)];
    // After a logo's first frame only its changing rows need drawing, which
    // keeps a tick short on a large screen.
    if (mFrameNo == 0 || mWholeFrameDue) {
        PaintPicture(frame, 0, 0, mWidth, mHeight, 0, 0, 320, 400, SRCCOPY);
        mWholeFrameDue = false;
    } else {
        PaintPictureRows(frame, 0, 0, mWidth, mHeight, 0, 0, 320, 400, SRCCOPY, mChangingRows);
    }
    if (mFrameNo == 0) Show();
    ++mFrameNo;
}

} // namespace zentrova
