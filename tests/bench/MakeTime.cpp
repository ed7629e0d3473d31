// The maker's time under Wine (scripts/bench-maker runs it): a picture made
// into a logo file, beside the same picture's decoding alone, taken in turn
// in one process.
//   zentrova_make_time picture runs
// prints "decode <ms...>", "make <ms...>" and "dither <ms...>" (made with
// /DITHER), one figure a run.
#include "base/Com.h"
#include "base/Files.h"
#include "maker/MakeLogo.h"
#include "maker/WicPictureDecoder.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zentrova_make_time picture runs\n");
        return 2;
    }
    const base::ComApartment apartment;
    const std::wstring picturePath = argv[1];
    const int runs = std::stoi(argv[2]);
    const std::wstring output = picturePath + L".logo.sys";
    zentrova::maker::WicPictureDecoder decoder;
    std::vector<double> decodes, makes, dithers;
    zentrova::maker::Recipe dithered;
    dithered.dither = true;
    for (int run = 0; run < runs; ++run) {
        zentrova::maker::Picture picture;
        const double t0 = Now();
        if (!decoder.Decode(picturePath, picture)) return 1;
        const double t1 = Now();
        zentrova::maker::Picture again;
        if (!decoder.Decode(picturePath, again)) return 1;
        const std::vector<std::uint8_t> logo = zentrova::maker::MakeLogo(again, zentrova::maker::Recipe{});
        if (!base::WriteFileWhole(output, logo)) return 1;
        const double t2 = Now();
        zentrova::maker::Picture third;
        if (!decoder.Decode(picturePath, third) ||
            !base::WriteFileWhole(output, zentrova::maker::MakeLogo(third, dithered)))
            return 1;
        const double t3 = Now();
        decodes.push_back(t1 - t0);
        makes.push_back(t2 - t1);
        dithers.push_back(t3 - t2);
    }
    DeleteFileW(output.c_str());
    std::printf("decode");
    for (double d : decodes) std::printf(" %.1f", d);
    for (const auto& [name, figures] : {std::pair{"make", &makes}, std::pair{"dither", &dithers}}) {
        std::printf("\n%s", name);
        for (double m : *figures) std::printf(" %.1f", m);
    }
    std::printf("\n");
    return 0;
}
