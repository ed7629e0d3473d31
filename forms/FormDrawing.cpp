// Drawing into a window: the background, the repaint from the backing image,
// and pictures drawn stretched.
#include "forms/Form.h"

#include "forms/Picture.h"

namespace forms {

bool Form::EraseBackground(HDC dc) {
    // The backing image covers the whole client area.
    if (mBacking) return true;
    RECT client;
    GetClientRect(mWindow, &client);
    FillRect(dc, &client, GetSysColorBrush(mDesign.backColorIndex));
    return true;
}

void Form::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(mWindow, &paint);
    mBacking.CopyTo(dc, paint.rcPaint);
    EndPaint(mWindow, &paint);
}

void Form::PaintPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX,
                        int srcY, int srcWidth, int srcHeight, DWORD rasterOperation) {
    if (!mWindow || !picture) return;
    WindowDC windowDc(mWindow);
    HDC target = mBacking ? mBacking.Dc() : windowDc.Get();
    // Whole source pixels, no averaging: the frame's colours stay exact.
    SetStretchBltMode(target, COLORONCOLOR);
    // A bottom-up picture counts its source rows from the bottom.
    const bool bottomUp = picture.Info()->bmiHeader.biHeight > 0;
    const int sourceY = bottomUp ? picture.Height() - srcY - srcHeight : srcY;
    StretchDIBits(target, destX, destY, destWidth, destHeight, srcX, sourceY, srcWidth, srcHeight, picture.Bits(),
                  picture.Info(), DIB_RGB_COLORS, rasterOperation);
    if (mBacking) {
        RECT changed{destX, destY, destX + destWidth, destY + destHeight};
        InvalidateRect(mWindow, &changed, FALSE);
        UpdateWindow(mWindow);
    }
}

} // namespace forms
