// Draws the program's icon:
//   make_icon <file.ico>            writes it (the project keeps app/Zentrova.ico)
//   make_icon --check <file.ico>    fails when the file is not what this draws
#include "demo/IconArt.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    // Drawn before the arguments are looked at, so writing and checking work from the same bytes.
    const std::vector<std::uint8_t> icon = zentrova::demo::MakeProgramIcon();
    if (argc == 2) {
        std::ofstream file(argv[1], std::ios::out | std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
        // Closing flushes what is still buffered, so the test after it covers a failed open, write
        // and flush alike.
        file.close();
        if (!file.fail()) return 0;
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--check") {
        std::ifstream file(argv[2], std::ios::binary);
        // A file that cannot be opened yields no bytes and goes through the same comparison as one
        // with other content.
        const std::vector<std::uint8_t> kept{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (kept == icon) return 0;
        std::fprintf(stderr, "make_icon: %s is not the icon that make_icon draws; run make_icon %s\n", argv[2],
                     argv[2]);
        return 1;
    }
    std::fprintf(stderr, "usage: make_icon <file.ico>\n"
                         "       make_icon --check <file.ico>\n");
    // Exit code 2 marks a wrong command line, apart from 1 for a failed write or a mismatch.
    return 2;
}
