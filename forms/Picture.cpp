#include "forms/Picture.h"

#include "forms/Error.h"

#include <cstring>

namespace forms {

namespace {

// The file's bytes start this far into a picture's block, so that its info
// header (at file offset 14) lies on a 4-byte boundary as GDI expects.
constexpr std::size_t kLead = 2;
constexpr std::size_t kInfoOffset = kLead + kBmpFileHeaderBytes;
constexpr LONGLONG kLargestFile = 64ll << 20;

} // namespace

void Picture::Load(HANDLE file, const BmpLayout& layout) {
    auto data = std::move(mData);
    *this = Picture();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestFile) throw InvalidPictureError();
    const auto fileBytes = static_cast<std::size_t>(size.QuadPart);

    data.resize(kLead + fileBytes);
    OVERLAPPED fromStart{};
    DWORD read = 0;
    if (!ReadFile(file, data.data() + kLead, static_cast<DWORD>(fileBytes), &read, &fromStart) || read != fileBytes)
        throw InvalidPictureError();
    const auto picture = LayOutPicture(std::span<const std::uint8_t>(data.data() + kLead, fileBytes), layout);
    if (!picture) throw InvalidPictureError();

    // The header in the block is what GDI reads.
    std::memcpy(data.data() + kInfoOffset, picture->infoHeader.data(), picture->infoHeader.size());
    mData = std::move(data);
    mBitsOffset = kLead + picture->bitsOffset;
    mColours = picture->colours;
    mWidth = picture->width;
    mHeight = picture->rows;
    mBitsPerPixel = picture->bitsPerPixel;
}

const BITMAPINFO* Picture::Info() const noexcept {
    return mData.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(mData.data() + kInfoOffset);
}

std::span<const RGBQUAD> Picture::Palette() const noexcept {
    if (mData.empty()) return {};
    return {reinterpret_cast<const RGBQUAD*>(mData.data() + kInfoOffset + kBmpInfoHeaderBytes), mColours};
}

} // namespace forms
