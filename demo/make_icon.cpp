// Draws the images of the program's icon as PAM files (RGBA), one a size,
// for scripts/make-icon to encode into app/Zentrova.ico:
//   make_icon <folder>    writes <folder>/icon-<size>.pam and icon-32-256.pam
#include "demo/IconArt.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool WritePam(const std::string& path, int size, const std::vector<std::uint8_t>& rgba) {
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    file << "P7\nWIDTH " << size << "\nHEIGHT " << size << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    file.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    file.close();
    if (!file.fail()) return true;
    std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const int size : zentrova::demo::kIconSizes) {
        if (!WritePam(folder + "/icon-" + std::to_string(size) + ".pam", size, zentrova::demo::DrawProgramIcon(size)))
            return 1;
    }
    return WritePam(folder + "/icon-32-256.pam", 32, zentrova::demo::Draw256ColourIcon()) ? 0 : 1;
}
