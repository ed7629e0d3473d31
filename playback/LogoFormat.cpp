#include "playback/LogoFormat.h"

#include "app/Options.h"

#include <algorithm>

namespace zentrova {

namespace {

// Headers are read and written field by field: the file packs them without
// the padding a compiler may put into the structs.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}
    std::uint16_t U16() {
        const std::uint32_t low = Byte();
        return static_cast<std::uint16_t>(low | Byte() << 8);
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

private:
    std::uint32_t Byte() { return mBytes[mAt++]; }
    std::span<const std::uint8_t> mBytes;
    std::size_t mAt = 0;
};

class Writer {
public:
    explicit Writer(std::span<std::uint8_t> bytes) : mBytes(bytes) {}
    void U16(std::uint16_t value) {
        mBytes[mAt++] = static_cast<std::uint8_t>(value);
        mBytes[mAt++] = static_cast<std::uint8_t>(value >> 8);
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }

private:
    std::span<std::uint8_t> mBytes;
    std::size_t mAt = 0;
};

} // namespace

bool DecodeLogo(std::span<const std::uint8_t> bytes, const LogoRecords& out) {
    if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes) return false;

    Reader reader(bytes);
    BitmapFileHeader& file = out.fileHeader;
    file.bfType = reader.U16();
    file.bfSize = reader.U32();
    file.bfReserved1 = reader.U16();
    file.bfReserved2 = reader.U16();
    file.bfOffBits = reader.U32();

    BitmapInfoHeader& info = out.infoHeader;
    info.biSize = reader.U32();
    info.biWidth = reader.I32();
    info.biHeight = reader.I32();
    info.biPlanes = reader.U16();
    info.biBitCount = reader.U16();
    info.biCompression = reader.U32();
    info.biSizeImage = reader.U32();
    info.biXPelsPerMeter = reader.I32();
    info.biYPelsPerMeter = reader.I32();
    info.biClrUsed = reader.U32();
    info.biClrImportant = reader.I32();

    if (info.biWidth != 320 || info.biHeight != 400) return false;
    // Many painting programs leave the image size 0 for uncompressed
    // bitmaps; the frames written later carry the true size.
    if (info.biSizeImage != kPixelBytes) info.biSizeImage = kPixelBytes;
    if (info.biBitCount != 8) return false;
    if (info.biClrImportant < 0 || info.biClrImportant > 255) return false;
    if (bytes.size() < kLogoBytes) return false;

    const std::span<const std::uint8_t> palette = bytes.subspan(kFileHeaderBytes + kInfoHeaderBytes, kPaletteBytes);
    for (std::size_t i = 0; i < out.palette.size(); ++i)
        out.palette[i] = RgbQuad{palette[4 * i], palette[4 * i + 1], palette[4 * i + 2], palette[4 * i + 3]};

    // The pixels always follow the palette, whatever the header claims.
    const std::span<const std::uint8_t> pixels = bytes.subspan(kPixelOffset, kPixelBytes);
    std::copy(pixels.begin(), pixels.end(), out.pixels.begin());
    return true;
}

std::int16_t LastFrameFor(std::int32_t c, std::int16_t playType) {
    if (c == 0) return 0;
    if (c < 236 && (playType & ptAllFrames) != 0) return static_cast<std::int16_t>(255 - c);
    return 19;
}

void RotatePalette(Palette& palette, std::int32_t c) {
    if (c < 0 || c > 255) return;
    const auto first = palette.begin() + c;
    std::rotate(first, first + 1, palette.end());
}

void EncodeFrame(const LogoRecords& in, std::span<std::uint8_t, kLogoBytes> out) {
    Writer writer(out);
    const BitmapFileHeader& file = in.fileHeader;
    writer.U16(file.bfType);
    writer.U32(file.bfSize);
    writer.U16(file.bfReserved1);
    writer.U16(file.bfReserved2);
    // The pixels are taken from behind the palette whatever the logo said, and
    // that is where the frame has them. The picture loader goes by this
    // offset: one beyond the end of the file made it read outside the file.
    writer.U32(static_cast<std::uint32_t>(kPixelOffset));

    const BitmapInfoHeader& info = in.infoHeader;
    writer.U32(info.biSize);
    writer.I32(info.biWidth);
    writer.I32(info.biHeight);
    writer.U16(info.biPlanes);
    writer.U16(info.biBitCount);
    writer.U32(info.biCompression);
    writer.U32(info.biSizeImage);
    writer.I32(info.biXPelsPerMeter);
    writer.I32(info.biYPelsPerMeter);
    writer.U32(info.biClrUsed);
    writer.I32(info.biClrImportant);

    std::uint8_t* palette = out.data() + kFileHeaderBytes + kInfoHeaderBytes;
    for (const RgbQuad& entry : in.palette) {
        *palette++ = entry.rgbBlue;
        *palette++ = entry.rgbGreen;
        *palette++ = entry.rgbRed;
        *palette++ = entry.rgbReserved;
    }
    std::copy(in.pixels.begin(), in.pixels.end(), out.begin() + kPixelOffset);
}

} // namespace zentrova
