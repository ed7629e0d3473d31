// Any bytes as a logo file: the reader either refuses them or accepts them,
// and what it accepts builds frames whose palettes rotate as they should and
// that are drawn, as pictures, with all 256 of those colours and the logo's
// own pixels.
#include "app/Options.h"
#include "forms/PictureLayout.h"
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

// The fields the picture loader refuses a frame file for.
bool DrawnAsPicture(const std::uint8_t* data) {
    return data[0] == 'B' && data[1] == 'M' && U32At(data, 14) == 40 && U16At(data, 26) == 1 && U32At(data, 30) == 0;
}

bool Playable(const std::uint8_t* data, std::size_t size) {
    if (size < kLogoBytes) return false;
    const std::int32_t c = I32At(data, 50);
    return I32At(data, 18) == 320 && I32At(data, 22) == 400 && U16At(data, 28) == 8 && c >= 0 && c <= 255;
}

// The frames a logo plays: one for no rotation, else 20, or with all
// frames the whole cycle of 256 - c steps when that is longer than 20.
int FramesFor(std::int32_t c, bool allFrames) {
    if (c == 0) return 1;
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
    const std::uint8_t* filePalette = data + kFileHeaderBytes + kInfoHeaderBytes;
    for (int k = 0; k <= lastFrame; ++k) {
        EncodeFrame(gLogo.Records(), gFrame);
        // The headers go out as read, but for how many bytes the pixels take.
        Require(std::memcmp(gFrame.data(), data, 34) == 0);
        Require(U32At(gFrame.data(), 34) == kPixelBytes);
        Require(std::memcmp(gFrame.data() + 38, data + 38, 16) == 0);
        const std::uint8_t* palette = gFrame.data() + kFileHeaderBytes + kInfoHeaderBytes;
        for (int i = 0; i < 256; ++i) {
            const int shown = i < c ? i : c + (i - c + k) % (256 - c);
            Require(std::memcmp(palette + 4 * i, filePalette + 4 * shown, 4) == 0);
        }
        Require(std::memcmp(gFrame.data() + kPixelOffset, data + kPixelOffset, kPixelBytes) == 0);

        // The frame as the picture loader makes it: GDI reads this header, the
        // colour table after it and the pixels where the layout says.
        const auto picture = forms::LayOutPicture(gFrame, kFrameLayout);
        Require(picture.has_value() == DrawnAsPicture(data));
        if (picture) {
            const std::uint8_t* header = picture->infoHeader.data();
            Require(I32At(header, 4) == 320 && I32At(header, 8) == 400 && U16At(header, 14) == 8);
            // An 8-bit picture with no colour count has all 256 colours.
            const std::uint32_t colours = U32At(header, 32);
            Require(colours == 256 || colours == 0);
            Require(picture->colours == 256 && U32At(header, 20) == kPixelBytes);
            // The colour table right after the header is the one checked above.
            Require(picture->bitsOffset + kPixelBytes <= kLogoBytes);
            Require(std::memcmp(gFrame.data() + picture->bitsOffset, data + kPixelOffset, kPixelBytes) == 0);
        }
        RotatePalette(gLogo.palette, c);
    }
    return 0;
}
