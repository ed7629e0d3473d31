// Drawing into a window: the background, the repaint from the backing image,
// and pictures drawn stretched.
#include "forms/Form.h"

#include "forms/Picture.h"

#include <algorithm>
#include <optional>

namespace forms {

namespace {

// Rounded towards minus infinity, also for negative numerators.
int FloorDiv(long long numerator, long long denominator) {
    long long quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return static_cast<int>(quotient);
}

} // namespace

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

void Form::Stretch(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
                   int srcWidth, int srcHeight, DWORD rasterOperation, const RECT* limit) {
    // The window's own DC only when there is no backing image: taking it
    // costs a round trip to the server at every tick.
    std::optional<WindowDC> windowDc;
    if (!mBacking) windowDc.emplace(mWindow);
    HDC target = mBacking ? mBacking.Dc() : windowDc->Get();
    // Whole source pixels, no averaging: the frame's colours stay exact.
    SetStretchBltMode(target, COLORONCOLOR);
    // A bottom-up picture counts its source rows from the bottom.
    const bool bottomUp = picture.Info()->bmiHeader.biHeight > 0;
    const int sourceY = bottomUp ? picture.Height() - srcY - srcHeight : srcY;
    // The same stretch clipped: the system works out each pixel of the
    // rectangle from the whole geometry, so it matches the unclipped one.
    const int saved = limit ? SaveDC(target) : 0;
    if (limit) IntersectClipRect(target, limit->left, limit->top, limit->right, limit->bottom);
    StretchDIBits(target, destX, destY, destWidth, destHeight, srcX, sourceY, srcWidth, srcHeight, picture.Bits(),
                  picture.Info(), DIB_RGB_COLORS, rasterOperation);
    if (limit) RestoreDC(target, saved);
    if (mBacking) {
        const RECT whole{std::min(destX, destX + destWidth), std::min(destY, destY + destHeight),
                         std::max(destX, destX + destWidth), std::max(destY, destY + destHeight)};
        RECT changed = whole;
        if (limit) IntersectRect(&changed, &whole, limit);
        InvalidateRect(mWindow, &changed, FALSE);
        UpdateWindow(mWindow);
    }
}

void Form::PaintPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX,
                        int srcY, int srcWidth, int srcHeight, DWORD rasterOperation) {
    if (!mWindow || !picture) return;
    Stretch(picture, destX, destY, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, rasterOperation, nullptr);
}

void Form::PaintPictureRows(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX,
                            int srcY, int srcWidth, int srcHeight, DWORD rasterOperation,
                            std::span<const RowRange> sourceRows) {
    if (!mWindow || !picture || srcHeight <= 0 || destHeight <= 0) return;
    for (const RowRange& rows : sourceRows) {
        // The window rows of these source rows in proportion, and one more on
        // each side for however the stretch rounds: clipped, the extra rows
        // get exactly what the whole stretch gives them too.
        const int top = destY + FloorDiv(static_cast<long long>(rows.top - srcY) * destHeight, srcHeight) - 1;
        const int bottom = destY - FloorDiv(-static_cast<long long>(rows.bottom - srcY) * destHeight, srcHeight) + 1;
        const RECT limit{destX, std::max(top, destY), destX + destWidth, std::min(bottom, destY + destHeight)};
        if (limit.top >= limit.bottom) continue;
        Stretch(picture, destX, destY, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, rasterOperation, &limit);
    }
}

} // namespace forms
