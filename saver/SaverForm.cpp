#include "saver/SaverForm.h"

#include "core/Module1.h"

namespace zentrova {

forms::FormDesign SaverForm::ScreenDesign() {
    forms::FormDesign design;
    design.style = WS_POPUP;
    // No taskbar button: nothing is to be switched to while the saver runs.
    design.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    design.startPosition = forms::StartPosition::Manual;
    design.autoRedraw = true;
    // Black on every scheme that Windows ships; around a logo at a quarter
    // of the screen, the rest of the screen.
    design.backColorIndex = COLOR_WINDOWTEXT;
    return design;
}

forms::FormDesign SaverForm::PreviewDesign(HWND parent) {
    forms::FormDesign design = ScreenDesign();
    design.style = WS_CHILD;
    // Nothing sent to the other program's window as the child comes and goes.
    design.exStyle = WS_EX_NOPARENTNOTIFY;
    design.parent = parent;
    return design;
}

SaverForm::SaverForm(forms::FormDesign design, LogoFrames& frames, const SaverSettings& settings)
    : forms::SaverWindow(design), mFrames(frames), tmrFrame(*this, [this] { tmrFrame_Timer(); }),
      mFullScreen(settings.fullScreen), mPreview((design.style & WS_CHILD) != 0) {
    tmrFrame.SetInterval(settings.frameTime);
}

void SaverForm::Start(bool framesReady) {
    Load();
    PlacePixels(mPreview ? ParentClientArea() : VirtualScreen());
    Form_Resize();
    mFrameNo = 0;
    mFramesReady = framesReady;
    if (framesReady) DrawFrame();
    Show();
    // Keys go to the window in front.
    if (!mPreview) SetFocus();
    // A still over the screen needs no tick; a preview follows its parent's
    // size on every tick, even of a still.
    if ((framesReady && gLastFrame > 0) || mPreview) tmrFrame.SetEnabled(true);
}

void SaverForm::Form_Resize() {
    const int width = ScaleWidthPixels();
    const int height = ScaleHeightPixels();
    if (width != mWidth || height != mHeight) mWholeFrameDue = true;
    mWidth = width;
    mHeight = height;
}

void SaverForm::Form_UserInput() { mUserBack = true; }

RECT SaverForm::LogoArea() const {
    if (mFullScreen) return RECT{0, 0, mWidth, mHeight};
    const int width = mWidth / 2;
    const int height = mHeight / 2;
    const int left = (mWidth - width) / 2;
    const int top = (mHeight - height) / 2;
    return RECT{left, top, left + width, top + height};
}

void SaverForm::DrawFrame() {
    const forms::Picture& frame = mFrames.Frame(static_cast<std::size_t>(mFrameNo));
    const RECT area = LogoArea();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // After the first frame only the rows that differ between the frames.
    if (mWholeFrameDue) {
        PaintPicture(frame, area.left, area.top, width, height, 0, 0, 320, 400, SRCCOPY);
        mWholeFrameDue = false;
    } else {
        PaintPictureRows(frame, area.left, area.top, width, height, 0, 0, 320, 400, SRCCOPY,
                         mFrames.ChangingRowRanges());
    }
}

void SaverForm::tmrFrame_Timer() {
    if (mPreview) {
        const RECT parentArea = ParentClientArea();
        if (parentArea.right != mWidth || parentArea.bottom != mHeight) PlacePixels(parentArea);
    }
    if (!mFramesReady) return;
    mFrameNo = mFrameNo >= gLastFrame ? std::int16_t{0} : static_cast<std::int16_t>(mFrameNo + 1);
    DrawFrame();
}

} // namespace zentrova
