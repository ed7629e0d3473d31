#include "forms/Picture.h"

#include "base/Error.h"

#include <cstring>

namespace forms {

namespace {

// The file's bytes start this far into a picture's block, so that its info
// header (at file offset 14) lies on a 4-byte boundary as GDI expects.
constexpr std::size_t kLead = 2;
constexpr std::size_t kInfoOffset = kLead + base::kBmpFileHeaderBytes;
constexpr LONGLONG kLargestFile = 64ll << 20;

} // namespace

void Picture::Load(HANDLE file, const base::BmpLayout& layout) {
    auto data = std::move(mData);
    std::size_t capacity = mCapacity;
    *this = Picture();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestFile) throw base::InvalidPictureError();
    const auto fileBytes = static_cast<std::size_t>(size.QuadPart);

    if (!data || capacity < kLead + fileBytes) {
        capacity = kLead + fileBytes;
        data.reset(new unsigned char[capacity]);
    }
    OVERLAPPED fromStart{};
    DWORD read = 0;
    if (!ReadFile(file, data.get() + kLead, static_cast<DWORD>(fileBytes), &read, &fromStart) || read != fileBytes)
        throw base::InvalidPictureError();
    const auto picture = base::LayOutPicture(std::span<const std::uint8_t>(data.get() + kLead, fileBytes), layout);
    if (!picture) throw base::InvalidPictureError();

    // The header in the block is what GDI reads.
    std::memcpy(data.get() + kInfoOffset, picture->infoHeader.data(), picture->infoHeader.size());
    mData = std::move(data);
    mBytes = kLead + fileBytes;
    mCapacity = capacity;
    mBitsOffset = kLead + picture->bitsOffset;
    mColours = picture->colours;
    mWidth = picture->width;
    mHeight = picture->rows;
    mBitsPerPixel = picture->bitsPerPixel;
}

const BITMAPINFO* Picture::Info() const noexcept {
    return mBytes == 0 ? nullptr : reinterpret_cast<const BITMAPINFO*>(mData.get() + kInfoOffset);
}

std::span<const RGBQUAD> Picture::Palette() const noexcept {
    if (mBytes == 0) return {};
    return {reinterpret_cast<const RGBQUAD*>(mData.get() + kInfoOffset + base::kBmpInfoHeaderBytes), mColours};
}

} // namespace forms
