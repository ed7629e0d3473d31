// Writes the demo logos where the player looks for them:
//   make_demo_logos <drive>        <drive>/logo.sys, <drive>/windows/logow.sys
//                                  and <drive>/windows/logos.sys
//   make_demo_logos --bmp <dir>    the same three as .bmp files to look at
//   make_demo_logos --help         this usage (-h too)
#include "demo/LogoArt.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace {

using zentrova::demo::DemoKind;
namespace fs = std::filesystem;

bool Write(const fs::path& path, DemoKind kind) {
    const std::vector<std::uint8_t> bytes = zentrova::demo::MakeDemoLogo(kind);
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one check afterwards catches a failed open,
    // write or flush.
    file.close();
    if (file.fail()) {
        std::fprintf(stderr, "make_demo_logos: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Missing parents are created too, and a folder that already exists is no error. The error_code
// overload reports failure here instead of throwing.
bool MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_demo_logos: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

constexpr char kUsage[] = "usage: make_demo_logos <folder>        writes <folder>/logo.sys, <folder>/windows/logow.sys\n"
                         "                                       and <folder>/windows/logos.sys (a Wine prefix's drive_c)\n"
                         "       make_demo_logos --bmp <folder>  the same three as starting.bmp, waiting.bmp and\n"
                         "                                       shutdown.bmp\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A folder named like an option is taken for one: write "./-x" for it.
    if (argc == 2 && argv[1][0] != '-') {
        const fs::path drive = argv[1];
        const fs::path windows = drive / "windows";
        const bool ok = MakeFolder(windows) && Write(drive / "logo.sys", DemoKind::Starting) &&
                        Write(windows / "logow.sys", DemoKind::Waiting) &&
                        Write(windows / "logos.sys", DemoKind::Shutdown);
        return ok ? 0 : 1;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--bmp") {
        const fs::path folder = argv[2];
        const bool ok = MakeFolder(folder) && Write(folder / "starting.bmp", DemoKind::Starting) &&
                        Write(folder / "waiting.bmp", DemoKind::Waiting) &&
                        Write(folder / "shutdown.bmp", DemoKind::Shutdown);
        return ok ? 0 : 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
