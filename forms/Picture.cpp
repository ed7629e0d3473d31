#include "forms/Picture.h"

#include "forms/Error.h"

#include <cstring>

namespace forms {

namespace {

// The file's bytes start this far into a picture's block, so that its info
// header (at file offset 14) lies on a 4-byte boundary as GDI expects.
constexpr std::size_t kLead = 2;
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoOffset = kLead + kFileHeader;
constexpr LONGLONG kLargestFile = 64ll << 20;

// Opens for reading while others may rewrite or delete the file.
HANDLE OpenForReading(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) throw FileNotFoundError();
        throw PathFileAccessError();
    }
    return file;
}

} // namespace

void Picture::ReadFrom(HANDLE file) {
    // Left empty if the file is no picture.
    auto data = std::move(mData);
    *this = Picture();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestFile) throw InvalidPictureError();
    const std::size_t fileBytes = static_cast<std::size_t>(size.QuadPart);
    if (fileBytes < kFileHeader + sizeof(BITMAPINFOHEADER)) throw InvalidPictureError();

    data.resize(kLead + fileBytes);
    OVERLAPPED fromStart{};
    DWORD read = 0;
    if (!ReadFile(file, data.data() + kLead, static_cast<DWORD>(fileBytes), &read, &fromStart) || read != fileBytes)
        throw InvalidPictureError();
    if (data[kLead] != 'B' || data[kLead + 1] != 'M') throw InvalidPictureError();

    BITMAPINFOHEADER header;
    std::memcpy(&header, data.data() + kInfoOffset, sizeof header);
    DWORD offBits;
    std::memcpy(&offBits, data.data() + kLead + 10, sizeof offBits);
    const int bits = header.biBitCount;
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) || header.biWidth <= 0 ||
        header.biWidth > 32768 || header.biHeight == 0 || header.biHeight < -32768 || header.biHeight > 32768)
        throw InvalidPictureError();

    std::size_t colours = 0;
    if (bits <= 8) {
        const std::size_t most = std::size_t{1} << bits;
        colours = header.biClrUsed == 0 || header.biClrUsed > most ? most : header.biClrUsed;
    }
    const std::size_t tableEnd = kInfoOffset + sizeof header + colours * sizeof(RGBQUAD);
    const std::size_t rows = static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    const std::size_t stride = ((static_cast<std::size_t>(header.biWidth) * bits + 31) / 32) * 4;
    const std::size_t imageBytes = stride * rows;
    if (tableEnd + imageBytes > data.size()) throw InvalidPictureError();
    // An offset to the pixels that does not fit the file is not trusted: the
    // pixels then follow the colour table.
    std::size_t bitsOffset = kLead + static_cast<std::size_t>(offBits);
    if (offBits > fileBytes || bitsOffset < tableEnd || bitsOffset > data.size() - imageBytes) bitsOffset = tableEnd;

    // The header in the block is what GDI reads: make it say what was checked.
    header.biClrUsed = static_cast<DWORD>(colours);
    header.biSizeImage = static_cast<DWORD>(imageBytes);
    std::memcpy(data.data() + kInfoOffset, &header, sizeof header);

    mData = std::move(data);
    mBitsOffset = bitsOffset;
    mColours = colours;
    mWidth = header.biWidth;
    mHeight = static_cast<int>(rows);
    mBitsPerPixel = bits;
}

const BITMAPINFO* Picture::Info() const noexcept {
    return mData.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(mData.data() + kInfoOffset);
}

std::span<const RGBQUAD> Picture::Palette() const noexcept {
    if (mData.empty()) return {};
    return {reinterpret_cast<const RGBQUAD*>(mData.data() + kInfoOffset + sizeof(BITMAPINFOHEADER)), mColours};
}

void PictureFile::LoadInto(Picture& picture) {
    if (!mFile) mFile.Reset(OpenForReading(mPath));
    picture.ReadFrom(mFile.Get());
}

} // namespace forms
