#include "maker/WicPictureDecoder.h"

#include "base/Com.h"
#include "base/Files.h"
#include "maker/Exif.h"
#include "maker/Orientation.h"

#include <wincodec.h>

#include <cstddef>
#include <new>

namespace zentrova::maker {

namespace {

using base::ComPtr;

template <class T>
T** Out(ComPtr<T>& pointer) {
    return reinterpret_cast<T**>(pointer.Out());
}

// The bits a pixel of the frame takes in the codec's own form; 64, the most
// of any format, when the system does not say.
std::uint32_t CodecBitsPerPixel(IWICImagingFactory* factory, const WICPixelFormatGUID& format) {
    ComPtr<IWICComponentInfo> info;
    ComPtr<IWICPixelFormatInfo> formatInfo;
    UINT bits = 0;
    if (FAILED(factory->CreateComponentInfo(format, Out(info))) ||
        FAILED(info->QueryInterface(IID_IWICPixelFormatInfo, formatInfo.Out())) ||
        FAILED(formatInfo->GetBitsPerPixel(&bits)) || bits == 0)
        return 64;
    return bits;
}

} // namespace

bool WicPictureDecoder::Decode(const std::wstring& path, Picture& picture) {
    const base::ComApartment apartment;
    if (!apartment.Usable()) return false;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.Out())) ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                  Out(decoder))) ||
        FAILED(decoder->GetFrame(0, Out(frame))))
        return false;
    UINT width = 0, height = 0;
    WICPixelFormatGUID format{};
    if (FAILED(frame->GetSize(&width, &height)) || FAILED(frame->GetPixelFormat(&format))) return false;

    // The codec holds the whole frame in its own form, which bounds what can be
    // decoded at all; the full colour taken from it may be scaled down.
    const std::uint32_t scale = DecodeScale(width, height, CodecBitsPerPixel(factory.Get(), format));
    if (scale == 0) return false;

    // Every format, CMYK, greyscale, palettes and 16-bit channels included, to
    // 8-bit BGRA: 0xAARRGGBB in memory.
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(Out(converter))) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    IWICBitmapSource* source = converter.Get();
    ComPtr<IWICBitmapScaler> scaler;
    if (scale > 1) {
        width /= scale, height /= scale;
        if (width == 0 || height == 0 || FAILED(factory->CreateBitmapScaler(Out(scaler))) ||
            FAILED(scaler->Initialize(converter.Get(), width, height, WICBitmapInterpolationModeFant)))
            return false;
        source = scaler.Get();
    }

    std::vector<std::uint32_t> pixels;
    try {
        pixels.resize(static_cast<std::size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const UINT stride = width * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(pixels.data()))))
        return false;

    // Wine 8's codecs give no metadata for a JPEG's orientation (measured),
    // so the file's own Exif segment is read.
    std::vector<std::uint8_t> start(kExifSearchBytes);
    start.resize(base::ReadFileStart(path, start));
    picture = Oriented(Picture{width, height, std::move(pixels)}, ExifOrientation(start));
    return true;
}

} // namespace zentrova::maker
