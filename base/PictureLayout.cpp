#include "base/PictureLayout.h"

#include "base/LittleEndian.h"

#include <algorithm>

namespace base {

std::optional<PictureLayout> LayOutPicture(std::span<const std::uint8_t> file, const BmpLayout& layout) {
    constexpr std::size_t info = kBmpFileHeaderBytes;
    if (file.size() < info + kBmpInfoHeaderBytes) return std::nullopt;
    if (file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const auto width = static_cast<std::int32_t>(U32At(file, info + 4));
    const auto height = static_cast<std::int32_t>(U32At(file, info + 8));
    const std::uint32_t bits = U16At(file, info + 14);
    if (U32At(file, info) != kBmpInfoHeaderBytes || U16At(file, info + 12) != 1 || U32At(file, info + 16) != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    if (width <= 0 || width > 32768 || height == 0 || height < -32768 || height > 32768) return std::nullopt;

    if (layout.colours > 256) return std::nullopt;

    PictureLayout picture;
    picture.width = width;
    picture.rows = height < 0 ? -height : height;
    picture.bitsPerPixel = static_cast<int>(bits);
    picture.colours = layout.colours;
    picture.bitsOffset = layout.bitsOffset;
    // Rows that need more bytes than an address can count cannot be in the file.
    const auto imageBytes = ImageBytes<std::size_t>(static_cast<std::uint32_t>(width),
                                                    static_cast<std::uint32_t>(picture.rows), bits);
    if (!imageBytes) return std::nullopt;
    picture.imageBytes = *imageBytes;
    const std::size_t tableEnd = info + kBmpInfoHeaderBytes + 4 * layout.colours;
    if (layout.bitsOffset < tableEnd || layout.bitsOffset > file.size() ||
        file.size() - layout.bitsOffset < picture.imageBytes)
        return std::nullopt;

    std::copy_n(file.begin() + info, kBmpInfoHeaderBytes, picture.infoHeader.begin());
    PutU32At(picture.infoHeader, 20, static_cast<std::uint32_t>(picture.imageBytes));
    PutU32At(picture.infoHeader, 32, static_cast<std::uint32_t>(picture.colours));
    return picture;
}

} // namespace base
