#include "forms/Picture.h"

#include "base/Error.h"

#include <cstring>

namespace forms {

namespace {

constexpr LONGLONG kLargestFile = 64ll << 20;

// Every file is read here first: its memory stays warm from one frame to the
// next, and only pixels that no other picture holds are copied out of it
// into fresh pages.
struct ReadBuffer {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t capacity = 0;

    unsigned char* Holding(std::size_t size) {
        if (capacity < size) {
            bytes.reset();
            bytes.reset(new unsigned char[size]);
            capacity = size;
        }
        return bytes.get();
    }
};
ReadBuffer sRead;

} // namespace

void Picture::Load(HANDLE file, const base::BmpLayout& layout, const Picture* like) {
    auto head = std::move(mHead);
    const std::size_t headCapacity = mHeadCapacity;
    // Memory that no other picture shares can take the new pixels.
    auto pixels = std::move(mPixels);
    std::size_t pixelCapacity = mPixelCapacity;
    if (pixels.use_count() > 1) {
        pixels.reset();
        pixelCapacity = 0;
    }
    *this = Picture();

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestFile) throw base::InvalidPictureError();
    const auto fileBytes = static_cast<std::size_t>(size.QuadPart);
    unsigned char* bytes = sRead.Holding(fileBytes);
    OVERLAPPED fromStart{};
    DWORD read = 0;
    if (!ReadFile(file, bytes, static_cast<DWORD>(fileBytes), &read, &fromStart) || read != fileBytes)
        throw base::InvalidPictureError();
    const auto picture = base::LayOutPicture(std::span<const std::uint8_t>(bytes, fileBytes), layout);
    if (!picture) throw base::InvalidPictureError();

    // The header as GDI reads it, then the colour table that follows it.
    const std::size_t tableBytes = picture->colours * sizeof(RGBQUAD);
    const std::size_t headBytes = base::kBmpInfoHeaderBytes + tableBytes;
    if (!head || headCapacity < headBytes) {
        head.reset(new unsigned char[headBytes]);
        mHeadCapacity = headBytes;
    } else {
        mHeadCapacity = headCapacity;
    }
    std::memcpy(head.get(), picture->infoHeader.data(), picture->infoHeader.size());
    std::memcpy(head.get() + base::kBmpInfoHeaderBytes, bytes + base::kBmpFileHeaderBytes + base::kBmpInfoHeaderBytes, tableBytes);

    const unsigned char* image = bytes + picture->bitsOffset;
    if (like && like->mPixels && like->mPixelBytes == picture->imageBytes &&
        std::memcmp(like->mPixels.get(), image, picture->imageBytes) == 0) {
        pixels = like->mPixels;
        pixelCapacity = like->mPixelCapacity;
    } else {
        if (!pixels || pixelCapacity < picture->imageBytes) {
            pixels.reset();
            pixels.reset(new unsigned char[picture->imageBytes]);
            pixelCapacity = picture->imageBytes;
        }
        std::memcpy(pixels.get(), image, picture->imageBytes);
    }
    mHead = std::move(head);
    mPixels = std::move(pixels);
    mPixelBytes = picture->imageBytes;
    mPixelCapacity = pixelCapacity;
    mColours = picture->colours;
    mWidth = picture->width;
    mHeight = picture->rows;
    mBitsPerPixel = picture->bitsPerPixel;
}

const BITMAPINFO* Picture::Info() const noexcept {
    return mHead ? reinterpret_cast<const BITMAPINFO*>(mHead.get()) : nullptr;
}

std::span<const RGBQUAD> Picture::Palette() const noexcept {
    if (!mHead) return {};
    return {reinterpret_cast<const RGBQUAD*>(mHead.get() + base::kBmpInfoHeaderBytes), mColours};
}

} // namespace forms
