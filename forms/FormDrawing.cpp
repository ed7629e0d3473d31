// Drawing into a window: the background, the repaint from the backing image,
// and pictures drawn stretched.
#include "forms/Form.h"

#include "forms/Picture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace forms {

namespace {

// Rounded towards minus infinity, also for negative numerators.
int FloorDiv(long long numerator, long long denominator) {
    long long quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return static_cast<int>(quotient);
}

} // namespace

bool Form::Backed() {
    if (!mBacking && mDesign.autoRedraw && mWindow) {
        RECT client;
        GetClientRect(mWindow, &client);
        mBacking.Cover(client.right, client.bottom, mDesign.backColorIndex);
    }
    return static_cast<bool>(mBacking);
}

bool Form::EraseBackground(HDC dc) {
    // The backing image covers the whole client area.
    if (Backed()) return true;
    RECT client;
    GetClientRect(mWindow, &client);
    FillRect(dc, &client, GetSysColorBrush(mDesign.backColorIndex));
    return true;
}

void Form::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(mWindow, &paint);
    if (Backed()) mBacking.CopyTo(dc, paint.rcPaint);
    EndPaint(mWindow, &paint);
}

void Form::Stretch(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
                   int srcWidth, int srcHeight, DWORD rasterOperation, const RECT* limit) {
    // The window's own DC only when there is no backing image: taking it
    // costs a round trip to the server at every tick.
    std::optional<WindowDC> windowDc;
    if (!Backed()) windowDc.emplace(mWindow);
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

bool Form::Scale(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
                 int srcWidth, int srcHeight, DWORD rasterOperation, std::span<const base::RowRange> sourceRows) {
    // The scaler's rule is the system's for a whole bottom-up 256-colour
    // picture copied unmirrored; anything else the system stretches.
    const BITMAPINFOHEADER& header = picture.Info()->bmiHeader;
    if (!Backed() || rasterOperation != SRCCOPY || picture.BitsPerPixel() != 8 || header.biCompression != BI_RGB ||
        header.biHeight <= 0 || picture.Palette().size() != 256 || srcX != 0 || srcY != 0 ||
        srcWidth != picture.Width() || srcHeight != picture.Height() || destWidth <= 0 || destHeight <= 0)
        return false;
    const base::Image32 image = mBacking.Pixels();
    if (destX < 0 || destY < 0 || destX + destWidth > image.width || destY + destHeight > image.height) return false;

    base::Palette32 palette;
    std::transform(picture.Palette().begin(), picture.Palette().end(), palette.begin(), [](const RGBQUAD& c) {
        return static_cast<std::uint32_t>(c.rgbRed) << 16 | static_cast<std::uint32_t>(c.rgbGreen) << 8 | c.rgbBlue;
    });
    const auto stride = static_cast<std::ptrdiff_t>((picture.Width() + 3) / 4 * 4);
    const auto* bits = static_cast<const std::uint8_t*>(picture.Bits());
    const base::IndexedPixels source{bits + stride * (picture.Height() - 1), -stride, picture.Width(), picture.Height()};
    mScaler.Fit(destWidth, destHeight, picture.Width(), picture.Height());
    // What GDI has still to draw into the image goes first.
    GdiFlush();
    const std::vector<base::RowRange> drawn = mScaler.Draw(source, palette, image, destX, destY, sourceRows);
    if (drawn.empty()) return true;

    // All the rows drawn reach the window in one paint.
    UniqueRegion changed(CreateRectRgn(0, 0, 0, 0));
    for (const base::RowRange& rows : drawn) {
        UniqueRegion run(CreateRectRgn(destX, rows.top, destX + destWidth, rows.bottom));
        CombineRgn(changed.Get(), changed.Get(), run.Get(), RGN_OR);
    }
    InvalidateRgn(mWindow, changed.Get(), FALSE);
    UpdateWindow(mWindow);
    return true;
}

void Form::PaintPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX,
                        int srcY, int srcWidth, int srcHeight, DWORD rasterOperation) {
    if (!mWindow || !picture) return;
    const base::RowRange all{0, picture.Height()};
    if (Scale(picture, destX, destY, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, rasterOperation, {&all, 1}))
        return;
    Stretch(picture, destX, destY, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, rasterOperation, nullptr);
}

void Form::PaintPictureRows(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int srcX,
                            int srcY, int srcWidth, int srcHeight, DWORD rasterOperation,
                            std::span<const base::RowRange> sourceRows) {
    if (!mWindow || !picture || srcHeight <= 0 || destHeight <= 0) return;
    if (Scale(picture, destX, destY, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, rasterOperation, sourceRows))
        return;
    for (const base::RowRange& rows : sourceRows) {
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
