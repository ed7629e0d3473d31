#include "forms/Picture.h"

#include "forms/Error.h"

namespace forms {

Picture Picture::LoadFromFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) throw FileNotFoundError();
    // A DIB section keeps the file's depth and palette; a device bitmap would
    // be converted to the screen's depth at four times the memory.
    HANDLE image = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!image) throw InvalidPictureError();
    Picture picture;
    picture.mBitmap.Reset(static_cast<HBITMAP>(image));
    DIBSECTION section{};
    if (GetObjectW(image, sizeof section, &section) == sizeof section) {
        picture.mWidth = section.dsBm.bmWidth;
        picture.mHeight = section.dsBm.bmHeight;
        picture.mBitsPerPixel = section.dsBm.bmBitsPixel;
    }
    return picture;
}

} // namespace forms
