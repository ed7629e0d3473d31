// The maker's side of the quality benchmark (scripts/bench-maker): a
// picture in binary PPM brought to the logo's pixels, and its colours chosen.
//   maker_quality picture.ppm folder
// writes folder/shown.ppm (the picture as the logo shows it, filled, averaged
// in linear light, before its colours are chosen) and folder/ours-<n>[-dither].ppm
// for 256 and 224 colours, and prints one line a file with the time it took and
// the linear-light brightness the fit lost or gained, for linear and sRGB averaging.
#include "maker/Quantise.h"
#include "maker/Resample.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

using namespace zentrova::maker;

namespace {

// Only a binary P6 file with a top value of 255 is taken; anything else, a header with # comment
// lines included, returns false and leaves the picture as it was. The one fgetc eats the single
// white space after 255: fscanf leaves it there, and without this step every colour byte would be
// read one place late.
bool ReadPpm(const char* path, Picture& picture) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    unsigned width = 0, height = 0, top = 0;
    const bool ok = std::fscanf(file, "P6 %u %u %u", &width, &height, &top) == 3 && top == 255 && std::fgetc(file) != EOF;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
    const bool read = ok && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read) return false;
    picture = {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // Each pixel is packed as opaque ARGB, so the bytes 255, 128, 0 become 0xFFFF8000.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = 0xFF000000u | std::uint32_t{bytes[3 * i]} << 16 | std::uint32_t{bytes[3 * i + 1]} << 8 |
                            bytes[3 * i + 2];
    return true;
}

// The pixels must be kLogoWidth by kLogoHeight, row by row, since the header states that size
// whatever the vector holds. Values are clamped before they are rounded, because fputc keeps only
// the low byte: 256 would come out as 0. The file is opened as binary so that Windows does not put
// a 13 before each byte of value 10.
void WritePpm(const std::string& path, const std::vector<Colour>& pixels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fprintf(file, "P6\n%d %d\n255\n", kLogoWidth, kLogoHeight);
    for (const Colour& c : pixels)
        for (float v : {c.r, c.g, c.b}) std::fputc(static_cast<int>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v)))), file);
    std::fclose(file);
}

// The sRGB curve undone: 0 gives 0, 255 gives 1, and 128 gives about 0.216, not a half.
double Linear(double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Each pixel is made linear before it is summed. The three weights add up to 1, so an all-white
// picture gives 1, and one half black and half white gives 0.5.
double MeanLight(const std::vector<Colour>& pixels) {
    double sum = 0;
    for (const Colour& c : pixels) sum += 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
    return sum / static_cast<double>(pixels.size());
}

// The mean light of the part of the picture that Fit::Fill shows.
double MeanLight(const Picture& picture) {
    // The picture's shape relative to 4:3; above 1 the sides are cut, below 1 the top and bottom.
    // At 1600 x 600 it is 2, so the middle 800 columns count, from column 400; at 600 x 900 it is
    // 0.5, so the middle 450 rows count, from row 225.
    const double shape = static_cast<double>(picture.width) / picture.height / (4.0 / 3.0);
    const auto shownWidth = static_cast<std::uint32_t>(picture.width / std::fmax(1.0, shape));
    const auto shownHeight = static_cast<std::uint32_t>(picture.height * std::fmin(1.0, shape));
    const std::uint32_t left = (picture.width - shownWidth) / 2, top = (picture.height - shownHeight) / 2;
    double sum = 0;
    for (std::uint32_t y = top; y < top + shownHeight; ++y)
        for (std::uint32_t x = left; x < left + shownWidth; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            sum += 0.2126 * Linear((p >> 16) & 255) + 0.7152 * Linear((p >> 8) & 255) + 0.0722 * Linear(p & 255);
        }
    return sum / (static_cast<double>(shownWidth) * shownHeight);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: maker_quality picture.ppm folder\n");
        return 2;
    }
    Picture picture;
    if (!ReadPpm(argv[1], picture)) {
        std::fprintf(stderr, "maker_quality: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[2];
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

    const auto t0 = Clock::now();
    const LogoPicture shown = FitToLogo(picture, Fit::Fill, Light::Linear);
    const auto t1 = Clock::now();
    const LogoPicture srgb = FitToLogo(picture, Fit::Fill, Light::Srgb);
    // The yardstick for both fits is the source itself, cut to the same part. The sign tells the
    // direction: a source of 0.20 and a fit of 0.19 print -5.000%. The sRGB fit runs after t1, so
    // the printed time is that of the linear fit alone.
    const double truth = MeanLight(picture);
    std::printf("fit %.1f ms; brightness lost: linear %+.3f%%, sRGB %+.3f%%\n", ms(t1 - t0),
                100 * (MeanLight(shown.pixels) - truth) / truth, 100 * (MeanLight(srgb.pixels) - truth) / truth);
    WritePpm(folder + "/shown.ppm", shown.pixels);

    // The palette is chosen once for each count and serves both passes, so its time appears
    // unchanged on the plain and the dithered line. The map time includes PaletteForDither when
    // dithering.
    for (std::size_t colours : {256u, 224u}) {
        const auto t2 = Clock::now();
        const std::vector<Colour> palette = ChoosePalette(shown.pixels, colours);
        const auto t3 = Clock::now();
        for (bool dither : {false, true}) {
            std::vector<std::uint8_t> indices(shown.pixels.size());
            const auto t4 = Clock::now();
            // As MakeLogo does it.
            const std::vector<Colour> used = dither ? PaletteForDither(shown.pixels, kLogoWidth, palette) : palette;
            MapToPalette(shown.pixels, kLogoWidth, used, dither, indices);
            const auto t5 = Clock::now();
            std::vector<Colour> drawn(indices.size());
            // The indices point into the palette they were mapped with, which for dithering is not
            // the chosen one; looking them up in palette would draw the wrong colours.
            for (std::size_t i = 0; i < indices.size(); ++i) drawn[i] = used[indices[i]];
            const std::string name = "ours-" + std::to_string(colours) + (dither ? "-dither" : "") + ".ppm";
            WritePpm(folder + "/" + name, drawn);
            std::printf("%s palette %.1f ms, map %.1f ms\n", name.c_str(), ms(t3 - t2), ms(t5 - t4));
        }
    }
    return 0;
}
