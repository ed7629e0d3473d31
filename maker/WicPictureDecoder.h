// Pictures decoded by the Windows Imaging Component: PNG, JPEG, GIF, TIFF,
// BMP and ICO, whatever their depth, in full colour with alpha.
#pragma once

#include "maker/PictureDecoder.h"

namespace zentrova::maker {

class WicPictureDecoder : public PictureDecoder {
public:
    // The first frame (of an animated GIF, say), stood upright by its EXIF
    // orientation. Sets COM up for the call unless the thread has it.
    bool Decode(const std::wstring& path, Picture& picture) override;
};

} // namespace zentrova::maker
