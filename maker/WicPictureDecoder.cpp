#include "maker/WicPictureDecoder.h"

#include "forms/Com.h"
#include "maker/Orientation.h"

#include <wincodec.h>

#include <cstddef>
#include <new>

namespace zentrova::maker {

namespace {

using forms::ComPtr;

// The codec's own scaling while it decodes (a JPEG's DCT, say); the system
// declares it, this toolchain's headers do not.
struct IWICBitmapSourceTransform : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height, WICPixelFormatGUID* format,
                                                 WICBitmapTransformOptions options, UINT stride, UINT size,
                                                 BYTE* pixels) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions options, BOOL* supported) = 0;
};
constexpr IID IID_IWICBitmapSourceTransform = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

// The EXIF orientation, where the picture's metadata has one: in a JPEG's
// APP1 segment, or in a TIFF's first directory.
int OrientationOf(IWICBitmapFrameDecode* frame) {
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(frame->GetMetadataQueryReader(reinterpret_cast<IWICMetadataQueryReader**>(reader.Out())))) return 1;
    for (const wchar_t* query : {L"/app1/ifd/{ushort=274}", L"/ifd/{ushort=274}"}) {
        PROPVARIANT value;
        PropVariantInit(&value);
        const HRESULT found = reader->GetMetadataByName(query, &value);
        const int orientation = SUCCEEDED(found) && value.vt == VT_UI2 ? value.uiVal : 0;
        PropVariantClear(&value);
        if (orientation >= 1 && orientation <= 8) return orientation;
    }
    return 1;
}

// CMYK as the codec gives it (0 no ink), to red, green and blue.
void FromCmyk(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& p : pixels) {
        const std::uint32_t c = p & 255, m = (p >> 8) & 255, y = (p >> 16) & 255, k = p >> 24;
        const auto channel = [k](std::uint32_t ink) { return (255 - ink) * (255 - k) / 255; };
        p = 0xFF000000u | channel(c) << 16 | channel(m) << 8 | channel(y);
    }
}

} // namespace

bool WicPictureDecoder::Decode(const std::wstring& path, Picture& picture) {
    const forms::ComApartment apartment;
    if (!apartment.Usable()) return false;
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.Out())))
        return false;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                  reinterpret_cast<IWICBitmapDecoder**>(decoder.Out()))))
        return false;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, reinterpret_cast<IWICBitmapFrameDecode**>(frame.Out())))) return false;
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0) return false;

    // A picture too big to hold is decoded at a smaller size where its codec
    // can do that itself, and refused where it cannot.
    IWICBitmapSource* source = frame.Get();
    ComPtr<IWICBitmapSourceTransform> transform;
    const auto fits = [](UINT w, UINT h) { return 4ull * w * h <= kMaxDecodedBytes; };
    if (!fits(width, height)) {
        if (FAILED(frame->QueryInterface(IID_IWICBitmapSourceTransform, transform.Out()))) return false;
        UINT w = width, h = height;
        while (!fits(w, h) && w > 1 && h > 1) w /= 2, h /= 2;
        if (FAILED(transform->GetClosestSize(&w, &h)) || w == 0 || h == 0 || !fits(w, h)) return false;
        width = w, height = h;
    }

    WICPixelFormatGUID format{};
    if (FAILED(frame->GetPixelFormat(&format))) return false;
    const bool cmyk = IsEqualGUID(format, GUID_WICPixelFormat32bppCMYK);
    ComPtr<IWICFormatConverter> converter;
    if (!cmyk && !transform) {
        if (FAILED(factory->CreateFormatConverter(reinterpret_cast<IWICFormatConverter**>(converter.Out()))) ||
            FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                         0, WICBitmapPaletteTypeCustom)))
            return false;
        source = converter.Get();
    }

    std::vector<std::uint32_t> pixels;
    try {
        pixels.resize(static_cast<std::size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const UINT stride = width * 4, bytes = stride * height;
    auto* out = reinterpret_cast<BYTE*>(pixels.data());
    if (transform) {
        WICPixelFormatGUID wanted = GUID_WICPixelFormat32bppBGRA;
        if (FAILED(transform->CopyPixels(nullptr, width, height, &wanted, WICBitmapTransformRotate0, stride, bytes,
                                         out)) ||
            !IsEqualGUID(wanted, GUID_WICPixelFormat32bppBGRA))
            return false;
    } else if (FAILED(source->CopyPixels(nullptr, stride, bytes, out))) {
        return false;
    }
    if (cmyk) FromCmyk(pixels);

    picture = Oriented(Picture{width, height, std::move(pixels)}, OrientationOf(frame.Get()));
    return true;
}

} // namespace zentrova::maker
