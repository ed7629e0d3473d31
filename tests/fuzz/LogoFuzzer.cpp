// Any bytes as a logo file, in any of the forms tools write (longer info
// headers, RLE8 pixels, short palettes, gaps before the pixels): the reader either refuses them or accepts them,
// and what it accepts builds frames whose palettes rotate as they should and
// that are drawn, as pictures, with all 256 of those colours and the logo's
// own pixels.
#include "app/Options.h"
#include "base/PictureLayout.h"
#include "playback/LogoFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

using namespace zentrova;

// Read straight from the bytes, so that the checks do not lean on the
// reader they check.
std::uint32_t U16At(const std::uint8_t* data, std::size_t at) {
    return data[at] | static_cast<std::uint32_t>(data[at + 1]) << 8;
}
std::uint32_t U32At(const std::uint8_t* data, std::size_t at) { return U16At(data, at) | U16At(data, at + 2) << 16; }
std::int32_t I32At(const std::uint8_t* data, std::size_t at) { return static_cast<std::int32_t>(U32At(data, at)); }

void Require(bool holds) {
    if (!holds) std::abort();
}

using Logo = LogoStore;

// Static, as in the program: no input allocates a logo's worth of memory.
Logo gLogo;
std::array<std::uint8_t, kLogoBytes> gFrame;
std::array<std::uint8_t, kPixelBytes> gExpectedPixels;

// Where the file keeps its palette: after a 108- or 124-byte info header, or
// after 40 bytes whatever other length the header gives.
std::size_t PaletteAt(const std::uint8_t* data) {
    const std::uint32_t infoBytes = U32At(data, 14);
    return 14 + (infoBytes == 108 || infoBytes == 124 ? infoBytes : 40);
}

bool Rle8(const std::uint8_t* data) { return U32At(data, 30) == 1; }

// The file's own layout, where its colour count, pixel offset and file size
// (and an RLE8 stream's image size) agree: the colour table ends before the
// pixels, the pixels end where the file does, inside what there is, and they
// are not where the plain layout has them; for an info header of 40, 108 or
// 124 bytes, uncompressed or RLE8. Otherwise 256 colours and the pixels
// right after them.
struct Layout {
    std::uint64_t colours = 256, pixelsAt = 0, pixelBytes = 0;
    bool own = false;
};

Layout LayoutOf(const std::uint8_t* data, std::size_t size) {
    Layout layout;
    layout.pixelsAt = PaletteAt(data) + 1024;
    const std::uint64_t used = U32At(data, 46), offset = U32At(data, 10), fileBytes = U32At(data, 2);
    const std::uint64_t colours = used == 0 ? 256 : used;
    const std::uint32_t infoBytes = U32At(data, 14), compression = U32At(data, 30);
    if ((infoBytes != 40 && infoBytes != 108 && infoBytes != 124) || (compression != 0 && compression != 1)) return layout;
    const std::uint64_t pixelBytes = Rle8(data) ? U32At(data, 34) : kPixelBytes;
    if (colours > 256 || offset == layout.pixelsAt || offset < PaletteAt(data) + 4 * colours) return layout;
    if (pixelBytes == 0 || offset + pixelBytes != fileBytes || fileBytes > size) return layout;
    return {colours, offset, pixelBytes, true};
}

// An RLE8 stream drawn pixel by pixel, each one checked: the account that
// the reader's block copies are held to.
bool DrawRle8(const std::uint8_t* stream, std::size_t size) {
    gExpectedPixels.fill(0);
    long x = 0, y = 0;
    auto put = [&](std::uint8_t index) {
        if (y >= 400 || x >= 320) return false;
        gExpectedPixels[static_cast<std::size_t>(y * 320 + x++)] = index;
        return true;
    };
    std::size_t at = 0;
    for (;;) {
        if (at + 2 > size) return false;
        const int first = stream[at], second = stream[at + 1];
        at += 2;
        if (first > 0) {
            for (int i = 0; i < first; ++i)
                if (!put(static_cast<std::uint8_t>(second))) return false;
        } else if (second == 0) {
            if (++y > 400) return false;
            x = 0;
        } else if (second == 1) {
            return true;
        } else if (second == 2) {
            if (at + 2 > size) return false;
            x += stream[at];
            y += stream[at + 1];
            at += 2;
            if (x > 320 || y > 399) return false;
        } else {
            for (int i = 0; i < second; ++i)
                if (at >= size || !put(stream[at++])) return false;
            if (second % 2 == 1 && at++ >= size) return false;
        }
    }
}

// The fields the picture loader refuses a frame file for.
bool DrawnAsPicture(const std::uint8_t* data) {
    return data[0] == 'B' && data[1] == 'M' && U32At(data, 14) == 40 && U16At(data, 26) == 1 && U32At(data, 30) == 0;
}

// Also draws the pixels that an accepted file shows into gExpectedPixels.
bool Playable(const std::uint8_t* data, std::size_t size) {
    if (size < 54) return false;
    const std::int32_t c = I32At(data, 50);
    if (I32At(data, 18) != 320 || I32At(data, 22) != 400 || U16At(data, 28) != 8 || c < 0) return false;
    const Layout layout = LayoutOf(data, size);
    const std::uint64_t pixelsAt = layout.pixelsAt;
    if (Rle8(data))
        return size >= pixelsAt && DrawRle8(data + pixelsAt, layout.own ? layout.pixelBytes : size - pixelsAt);
    if (size < pixelsAt + kPixelBytes) return false;
    std::memcpy(gExpectedPixels.data(), data + pixelsAt, kPixelBytes);
    return true;
}

// The first 54 bytes of the frames: the file's own, but for the true image
// size, and for a file in a longer form, with RLE8 pixels or in a layout of
// its own the plain 40-byte, uncompressed layout of the frames, with all 256
// colours.
void ExpectedHeaders(const std::uint8_t* data, const Layout& layout, std::uint8_t* headers) {
    std::memcpy(headers, data, 54);
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) headers[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put(34, kPixelBytes);
    if (PaletteAt(data) != 54 || Rle8(data) || layout.own) {
        put(2, kLogoBytes);
        put(10, kPixelOffset);
        put(14, 40);
        put(30, 0);
    }
    if (layout.colours < 256) put(46, 0);
}

// The frames a logo plays: one for no rotation (c 0, or c past the last
// entry), else 20, or with all frames the whole cycle of 256 - c steps when
// that is longer than 20.
int FramesFor(std::int32_t c, bool allFrames) {
    if (c == 0 || c > 255) return 1;
    const int cycle = 256 - c;
    return allFrames && cycle > 20 ? cycle : 20;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool accepted = DecodeLogo(std::span<const std::uint8_t>(data, size), gLogo.Records());
    Require(accepted == Playable(data, size));
    if (!accepted) return 0;

    const std::int32_t c = gLogo.infoHeader.biClrImportant;
    for (const std::int16_t playType : {std::int16_t(0), std::int16_t(ptAllFrames), std::int16_t(31)}) {
        const std::int16_t lastFrame = LastFrameFor(c, playType);
        Require(lastFrame >= 0 && lastFrame <= 254);
        Require(lastFrame + 1 == FramesFor(c, (playType & ptAllFrames) != 0));
    }

    // With all frames the logo builds the longest run of frames, and the
    // shorter run without is its beginning, so building this one checks both.
    const std::int16_t lastFrame = LastFrameFor(c, ptAllFrames);
    const Layout layout = LayoutOf(data, size);
    const std::uint8_t* filePalette = data + PaletteAt(data);
    constexpr std::uint8_t kBlack[4] = {0, 0, 0, 0};    // an entry the file leaves out
    std::uint8_t headers[54];
    ExpectedHeaders(data, layout, headers);
    for (int k = 0; k <= lastFrame; ++k) {
        EncodeFrame(gLogo.Records(), gFrame);
        Require(std::memcmp(gFrame.data(), headers, 54) == 0);
        const std::uint8_t* palette = gFrame.data() + kFileHeaderBytes + kInfoHeaderBytes;
        for (int i = 0; i < 256; ++i) {
            const int shown = i < c || c > 255 ? i : c + (i - c + k) % (256 - c);
            const std::uint8_t* entry = static_cast<std::uint64_t>(shown) < layout.colours ? filePalette + 4 * shown : kBlack;
            Require(std::memcmp(palette + 4 * i, entry, 4) == 0);
        }
        Require(std::memcmp(gFrame.data() + kPixelOffset, gExpectedPixels.data(), kPixelBytes) == 0);

        // The frame as the picture loader makes it: GDI reads this header, the
        // colour table after it and the pixels where the layout says.
        const auto picture = base::LayOutPicture(gFrame, kFrameLayout);
        Require(picture.has_value() == DrawnAsPicture(gFrame.data()));
        if (picture) {
            const std::uint8_t* header = picture->infoHeader.data();
            Require(I32At(header, 4) == 320 && I32At(header, 8) == 400 && U16At(header, 14) == 8);
            // An 8-bit picture with no colour count has all 256 colours.
            const std::uint32_t colours = U32At(header, 32);
            Require(colours == 256 || colours == 0);
            Require(picture->colours == 256 && U32At(header, 20) == kPixelBytes);
            // The colour table right after the header is the one checked above.
            Require(picture->bitsOffset + kPixelBytes <= kLogoBytes);
            Require(std::memcmp(gFrame.data() + picture->bitsOffset, gExpectedPixels.data(), kPixelBytes) == 0);
        }
        RotatePalette(gLogo.palette, c);
    }
    return 0;
}
