// Writes the fuzzers' seed inputs, made from the project's own logos and
// switch examples:
//   make_fuzz_corpus <folder>    <folder>/logo/*, <folder>/switches/* and <folder>/maker/*
#include "demo/LogoArt.h"
#include "tests/support/BmpForms.h"
#include "tests/support/TestLogos.h"

#include <climits>
#include <span>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zentrova::demo::DemoKind;
using namespace testing_support;

// Replaces whatever the file held before. The stream's fail state is sticky, so the one test after
// close() covers a failed open, a failed write and a failed flush alike. The folder must already
// exist, since an ofstream creates none.
bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test because buffered bytes may reach the disk only here; a full disk
    // could otherwise go unnoticed.
    file.close();
    if (file.fail()) std::fprintf(stderr, "make_fuzz_corpus: cannot write %s\n", path.string().c_str());
    return !file.fail();
}

// Returns true only if every file was written. After the first failure ok stays false and the &&
// in each loop skips the remaining writes, so just one error message appears.
bool WriteLogos(const fs::path& folder) {
    bool ok = Write(folder / "demo-starting.sys", zentrova::demo::MakeDemoLogo(DemoKind::Starting)) &&
              Write(folder / "demo-waiting.sys", zentrova::demo::MakeDemoLogo(DemoKind::Waiting)) &&
              Write(folder / "demo-shutdown.sys", zentrova::demo::MakeDemoLogo(DemoKind::Shutdown));
    // Fixtures on both sides of every check the reader makes.
    const struct {
        const char* name;
        // Fields not named in an entry keep the defaults of TestLogoHeader. The numbers sit on
        // boundaries: with all frames, c 235 gives a cycle of 256 - 235 = 21 frames, one over the
        // usual 20, while c 236 gives exactly 20. The offsets follow the colour count, as in 54 +
        // 4 * 16 = 118. The plain palette ends at 54 + 1024 = 1078, and a cut at 129077 is one
        // byte short of 1078 + 128000.
        TestLogoHeader header;
    } fixtures[] = {
        {"c0", {}},
        {"c1", {.firstRotated = 1}},
        {"c20", {.firstRotated = 20}},
        {"c235", {.firstRotated = 235}},
        {"c236", {.firstRotated = 236}},
        {"c255", {.firstRotated = 255}},
        {"c256", {.firstRotated = 256}},
        {"c-1", {.firstRotated = -1}},
        {"image-size-0", {.firstRotated = 250, .sizeImage = 0}},
        {"offset-0", {.firstRotated = 240, .offBits = 0}},
        {"colours-used-0", {.firstRotated = 250, .clrUsed = 0}},
        {"colours-used-1", {.firstRotated = 250, .offBits = 58, .clrUsed = 1}},
        {"colours-used-16", {.firstRotated = 250, .offBits = 118, .clrUsed = 16}},
        {"colours-used-255", {.firstRotated = 250, .offBits = 1074, .clrUsed = 255}},
        {"bytes-after", {.firstRotated = 245, .extraBytes = 100}},
        {"width-0", {.width = 0}},
        {"height-minus-400", {.height = -400}},
        {"400x320", {.width = 400, .height = 320}},
        {"width-min", {.width = INT_MIN}},
        {"4-bits", {.bitCount = 4}},
        {"24-bits", {.bitCount = 24}},
        {"cut-13", {.truncateTo = 13}},
        {"cut-54", {.truncateTo = 54}},
        {"cut-1078", {.truncateTo = 1078}},
        {"cut-129077", {.truncateTo = 129077}},
    };
    for (const auto& fixture : fixtures)
        ok = ok && Write(folder / (std::string("fixture-") + fixture.name + ".sys"), MakeTestLogo(fixture.header));
    // Played by the reader, but their frames are no picture.
    const struct {
        const char* name;
        // Offset from the start of the file of the single byte to replace. For the wider fields
        // this is the low byte, as they are stored little-endian.
        std::size_t at;
        std::uint8_t value;
    } pictures[] = {{"type-BA", 1, 'A'}, {"info-header-12", 14, 12}, {"planes-0", 26, 0}, {"compression-1", 30, 1}};
    // Each file starts from a newly made logo, so it differs from that logo in its own byte alone.
    for (const auto& picture : pictures)
        ok = ok && Write(folder / (std::string("fixture-") + picture.name + ".sys"),
                         WithField(MakeTestLogo({.firstRotated = 250}), picture.at, 1,
                                                    picture.value));
    // The forms tools write: longer info headers and RLE8 pixels, from a
    // demo logo (long runs, stretches of one colour) and a test logo (every
    // pixel differs from the next).
    const auto rle8 = [](const std::vector<std::uint8_t>& logo) {
        // Takes the 320 * 400 = 128000 pixel bytes after the headers and palette. The logo must
        // still have the plain 40-byte header and all 256 colours: subspan does no bounds check,
        // and a longer header would move the pixels away from 1078. That is why rle8() is the
        // innermost call in the forms below.
        return WithRle8Pixels(logo, EncodeRle8(std::span<const std::uint8_t>(logo).subspan(1078, 128000)));
    };
    const std::vector<std::uint8_t> demo = zentrova::demo::MakeDemoLogo(DemoKind::Starting);
    // With c at 256, past the last palette entry, the logo has one frame and no rotation.
    const std::vector<std::uint8_t> test = MakeTestLogo({.firstRotated = 256});
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } forms[] = {
        {"header-108", WithInfoHeader(test, 108)},
        {"header-124", WithInfoHeader(demo, 124)},
        {"rle8", rle8(demo)},
        {"rle8-absolute", rle8(test)},
        {"rle8-header-124", WithInfoHeader(rle8(demo), 124)},
        {"colours-182", WithPalette(demo, 182)},
        {"colours-16-gap", WithPalette(test, 16, 300)},
        {"header-124-gap-1280", WithPalette(WithInfoHeader(demo, 124), 256, 1280)},
        {"rle8-colours-182", WithPalette(rle8(demo), 182)},
        {"rle8-header-124-colours-182", WithPalette(WithInfoHeader(rle8(test), 124), 182)},
    };
    for (const auto& form : forms) ok = ok && Write(folder / (std::string("form-") + form.name + ".sys"), form.bytes);
    return ok;
}

// Writes each line to a file of its own, with no newline or terminating zero, so the fuzzer's
// input is exactly the text, trailing spaces included.
bool WriteSwitches(const fs::path& folder) {
    // As typed, in UTF-8.
    const char* const lines[] = {
        "/S /T3:5000", "/l /w /s /a", "/T1:300 /S", "/T1:300", "/T1:300/S", "/T1: /S", "/T1:abc",
        "/T1:12.6", "/T1:12.5", "/T2:-5", "/T1:100 /T1:300", "/T1:99999", "/LOGO", "HELLO",
        "/L /F /T1:200 ", "/L /W /S /F /A /T1:200 /T2:1500 /T3:1200 ", "/t3:-32768.5 /t2:+0032767",
        "/w /t2:\xEF\xBC\x95", "\xEF\xBD\x8C /L",
    };
    bool ok = true;
    int n = 0;
    for (const char* line : lines) {
        const std::string text = line;
        // The number in the name comes from the position in the list, so inserting a line renames
        // the files of those after it.
        ok = ok && Write(folder / ("switches-" + std::to_string(++n) + ".txt"),
                         std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    return ok;
}

// The inputs are raw bytes numbered from maker-1.bin in list order.
bool WriteMakerInputs(const fs::path& folder) {
    // A recipe, a size and a few pixels each (see MakerFuzzer.cpp), and the
    // start of a JPEG with an Exif orientation.
    const std::vector<std::vector<std::uint8_t>> inputs{
        {0x00, 255, 63, 47, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF},
        {0x03, 224, 15, 31, 0x10, 0x80, 0xF0, 0xFF, 0x20, 0x40, 0x60, 0x80},
        {0x0C, 16, 1, 1, 0xFF, 0xFF, 0xFF, 0xFF},
        {0x32, 0, 63, 0, 0x00, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78},
        {0xFF, 0xD8, 0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
         1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xDA},
    };
    bool ok = true;
    int n = 0;
    for (const auto& input : inputs) ok = ok && Write(folder / ("maker-" + std::to_string(++n) + ".bin"), input);
    return ok;
}

} // namespace

// Exits with 2 for wrong usage, 1 when a folder or file cannot be made and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code error;
    // Must run before any Write. Folders that already exist are no error, and files left there
    // under other names stay.
    for (const char* name : {"logo", "switches", "maker"}) fs::create_directories(root / name, error);
    if (error) {
        std::fprintf(stderr, "make_fuzz_corpus: cannot create %s: %s\n", root.string().c_str(), error.message().c_str());
        return 1;
    }
    // Stops at the first group that fails, leaving the later ones unwritten.
    return WriteLogos(root / "logo") && WriteSwitches(root / "switches") && WriteMakerInputs(root / "maker") ? 0 : 1;
}
