// Zentrova.exe /MAKE picture output from outside: pictures of every format,
// depth, orientation and transparency that ImageMagick writes, and broken or
// oversized ones, each made into a logo file that is then read back as the
// player reads it, or refused with nothing written.
#include "playback/LogoFormat.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// Channels are ints, not bytes, so that the differences taken in the test can go below zero before
// std::abs.
struct Rgb {
    int r, g, b;
};
// kGreen is full green, which ImageMagick calls "lime"; the pictures are drawn with that name,
// since its "green" is a darker colour.
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kDark{0, 0, 0}, kLight{255, 255, 255};

// A logo pixel, by column and row from the top, that must show a colour.
struct Sample {
    // Counted in the logo's own 320 x 400 pixels, which fill a 4:3 screen and so are not square: x
    // runs to 319, y to 399.
    int x, y;
    Rgb colour;
};

// Filled by position in Cases(), so a new member belongs at the end or every row shifts. Rows that
// expect a refusal stop after exitCode, because the test never looks at their c, samples or
// within.
struct Case {
    const char* what;
    // An empty output leaves the second path off the command line altogether, which is how the
    // "one path only" row is made.
    std::wstring picture, output = L"logo.sys", switches;
    // Decides the files expected too: 0 means exactly one file in the output folder, anything else
    // means none.
    int exitCode = 0;
    int c = 236;                    // biClrImportant of what is made
    std::vector<Sample> samples{};
    int within = 24;                // how far a channel may be from the sample
};

// Left half red, right half blue, as the 4:3 logo shows a 640 x 480 picture.
const std::vector<Sample> kRedBlue{{40, 100, kRed}, {120, 300, kRed}, {200, 100, kBlue}, {280, 300, kBlue}};

// In the refusals, 1 goes with the picture, 2 with the command line and 3 with an output that
// cannot be written. "turned.jpg" becomes 40 x 60, which fills the height but only 160 of the 320
// columns, so column 10 lies in a bar; its tolerance of 50 accepts red and blue from 110 to 210
// there.
std::vector<Case> Cases() {
    // "wide.png" is 1600 across, shrunk five times to 320: green covers columns 96 to 223, so
    // column 10 is red. /FILL keeps the middle 640 x 480, which is just the green part, so columns
    // 10 and 310 are green.
    return {
        {"PNG", L"halves.png", L"logo.sys", L"", 0, 236, kRedBlue},
        {"baseline JPEG", L"halves.jpg", L"logo.sys", L"", 0, 236, kRedBlue},
        {"progressive JPEG", L"progressive.jpg", L"logo.sys", L"", 0, 236, kRedBlue},
        {"CMYK JPEG", L"cmyk.jpg", L"logo.sys", L"", 0, 236, kRedBlue, 40},
        {"palette PNG", L"palette.png", L"logo.sys", L"", 0, 236, kRedBlue},
        {"16-bit PNG", L"deep.png", L"logo.sys", L"", 0, 236, kRedBlue},
        {"interlaced PNG", L"interlaced.png", L"logo.sys", L"", 0, 236, kRedBlue},
        {"TIFF", L"halves.tif", L"logo.sys", L"", 0, 236, kRedBlue},
        {"24-bit BMP", L"halves.bmp", L"logo.sys", L"", 0, 236, kRedBlue},
        {"ICO", L"halves.ico", L"logo.sys", L"", 0, 236, kRedBlue, 40},
        {"greyscale 16-bit PNG", L"grey.png", L"logo.sys", L"", 0, 236, {{40, 100, kDark}, {280, 300, kLight}}},
        // Stored landscape, red left, blue right, with Exif orientation 6: it
        // stands as a portrait, red above blue, between bars.
        {"JPEG with Exif orientation 6", L"turned.jpg", L"logo.sys", L"", 0, 236,
         {{160, 60, kRed}, {160, 300, kBlue}, {10, 200, {160, 0, 160}}}, 50},
        {"transparent PNG: the middle shows the border's colour", L"window.png", L"logo.sys", L"", 0, 236,
         {{160, 200, kGreen}, {2, 2, kGreen}}},
        {"animated GIF: its first frame", L"animated.gif", L"logo.sys", L"", 0, 236, {{160, 200, kRed}, {10, 10, kRed}}},
        {"wide picture, whole: bars", L"wide.png", L"logo.sys", L"", 0, 236, {{160, 200, kGreen}, {10, 200, kRed}}},
        {"wide picture, /FILL: cropped", L"wide.png", L"logo.sys", L"/FILL", 0, 236, {{10, 200, kGreen}, {310, 200, kGreen}}},
        {"/DITHER", L"halves.jpg", L"logo.sys", L"/DITHER", 0, 236, kRedBlue},
        {"waiting logo", L"halves.png", L"LOGOW.SYS", L"", 0, 236, kRedBlue},
        {"shutdown logo: a still", L"halves.png", L"logos.sys", L"", 0, 0, kRedBlue},
        {"/C:224", L"halves.png", L"logos.sys", L"/C:224", 0, 224, kRedBlue},
        {"/C:0: a still", L"halves.png", L"logo.sys", L"/C:0", 0, 0, kRedBlue},
        {"/C:300: a still", L"halves.png", L"picture.bmp", L"/c:300", 0, 0, kRedBlue},
        {"cut PNG", L"cut.png", L"logo.sys", L"", 1},
        {"cut JPEG", L"cut.jpg", L"logo.sys", L"", 1},
        {"not a picture", L"text.png", L"logo.sys", L"", 1},
        {"no such file", L"missing.png", L"logo.sys", L"", 1},
        {"a picture its codec needs 288 MB for", L"huge.png", L"logo.sys", L"", 1},
        {"one path only", L"halves.png", L"", L"", 2},
        {"unknown switch", L"halves.png", L"logo.sys", L"/ZOOM", 2},
        {"output in a folder that does not exist", L"halves.png", L"none\\logo.sys", L"", 3},
    };
}

// The pictures, made by ImageMagick, in one call.
void MakePictures(const TempDir& folder) {
    // Corners are inclusive: columns 320 to 639 are exactly the right half. The text ends before
    // the output name, which the command adds.
    const std::string halves = "-size 640x480 xc:red -fill blue -draw 'rectangle 320,0 639,479'";
    // The && chain stops at the first command that fails and passes on its exit code. Order
    // matters, as later commands read halves.png, halves.jpg and the two GIFs made before them.
    // "huge.png" has four 16-bit channels, 8 bytes a pixel: 6000 x 6000 x 8 = 288,000,000 bytes
    // once decoded, however small the file.
    const ShellResult made = RunUnixShell(
        "cd " + ShellQuoted(UnixPathOf(folder.Path())) + " && convert " + halves + " halves.png" +
        " && convert halves.png halves.jpg && convert halves.png -interlace JPEG progressive.jpg" +
        " && convert halves.png -colorspace CMYK cmyk.jpg && convert halves.png PNG8:palette.png" +
        " && convert halves.png -depth 16 PNG48:deep.png && convert halves.png -interlace PNG interlaced.png" +
        " && convert halves.png halves.tif && convert halves.png BMP3:halves.bmp && convert halves.png -resize 64x48! halves.ico" +
        " && convert -size 640x480 xc:black -fill white -draw 'rectangle 320,0 639,479' -depth 16 -colorspace Gray grey.png" +
        " && convert -size 60x40 xc:red -fill blue -draw 'rectangle 30,0 59,39' unturned.jpg" +
        " && convert -size 64x48 xc:none -fill lime -draw 'rectangle 0,0 63,3' -draw 'rectangle 0,44 63,47'" +
        "    -draw 'rectangle 0,0 3,47' -draw 'rectangle 60,0 63,47' PNG32:window.png" +
        " && convert -size 40x30 xc:red red.gif && convert -size 40x30 xc:blue blue.gif" +
        " && convert -delay 10 red.gif blue.gif animated.gif" +
        " && convert -size 1600x480 xc:red -fill lime -draw 'rectangle 480,0 1119,479' wide.png" +
        " && convert -size 6000x6000 'xc:rgba(10,20,30,0.5)' -depth 16 PNG64:huge.png" +
        " && head -c $(($(stat -c %s halves.png) / 2)) halves.png > cut.png" +
        " && head -c $(($(stat -c %s halves.jpg) / 2)) halves.jpg > cut.jpg && echo 'no picture' > text.png");
    // A failed ASSERT returns from this function only; the calling test has to check
    // HasFatalFailure() itself.
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // Exif orientation 6 put in by hand: ImageMagick writes none without an Exif profile.
    std::vector<std::uint8_t> jpeg = ReadFile(folder / L"unturned.jpg");
    ASSERT_GT(jpeg.size(), 2u);
    const std::vector<std::uint8_t> exif{0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
                                         1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    // The segment goes straight after the two-byte marker that starts a JPEG, ahead of the
    // segments ImageMagick wrote.
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    WriteFile(folder / L"turned.jpg", jpeg);
}

// Pixels start at 1078 = 14 + 40 + 256 x 4, after the two headers and the palette, one byte each,
// with the bottom row first. Column 40, row 100 is at 1078 + 299 x 320 + 40 = 96798. Nothing is
// checked against the size here, so the caller must have done it.
Rgb Colour(const std::vector<std::uint8_t>& logo, int x, int topRow) {
    const std::uint8_t index = logo[1078 + static_cast<std::size_t>(399 - topRow) * 320 + static_cast<std::size_t>(x)];
    // Palette entries are stored blue, green, red, unused, hence the reversed order of the return.
    const std::uint8_t* entry = logo.data() + 54 + 4 * index;
    return {entry[2], entry[1], entry[0]};
}

TEST(MakeExe, MakesALogoOfEveryPictureAndNothingOfABrokenOne) {
    TempDir pictures;
    MakePictures(pictures);
    if (HasFatalFailure()) return;
    // One copy of the program serves all the cases, so whatever any run leaves beside it is still
    // there for the check at the end.
    const IsolatedProgram program;
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.what);
        // A fresh folder for each case, so that the count of files speaks for this run alone.
        TempDir out;
        std::wstring arguments = L"/MAKE \"" + (pictures / k.picture).wstring() + L"\"";
        if (!k.output.empty()) arguments += L" \"" + (out / k.output).wstring() + L"\"";
        if (!k.switches.empty()) arguments += L" " + k.switches;
        Process zentrova(program.Exe(), arguments);
        // A run that gives no exit code in time compares unequal to every expected one and fails
        // here as well.
        EXPECT_EQ(zentrova.Wait(60s), std::optional<DWORD>(static_cast<DWORD>(k.exitCode)));
        EXPECT_TRUE(FilesStartingWith(out.Path(), L"").size() == (k.exitCode == 0 ? 1u : 0u))
            << "a made logo and nothing beside it, or nothing at all";
        if (k.exitCode != 0) continue;
        const std::vector<std::uint8_t> logo = ReadFile(out / k.output);
        zentrova::LogoStore store;
        // This and the size check end the whole test, not just the case, and must come before
        // Colour(), which indexes the bytes unchecked.
        ASSERT_TRUE(zentrova::DecodeLogo(logo, store.Records()));
        ASSERT_EQ(logo.size(), zentrova::kLogoBytes);
        EXPECT_EQ(store.infoHeader.biClrImportant, k.c);
        for (const Sample& s : k.samples) {
            const Rgb got = Colour(logo, s.x, s.y);
            // Each channel is judged alone: with 24 allowed, red passes from 231 up while green
            // and blue may reach 24.
            EXPECT_TRUE(std::abs(got.r - s.colour.r) <= k.within && std::abs(got.g - s.colour.g) <= k.within &&
                        std::abs(got.b - s.colour.b) <= k.within)
                << "at " << s.x << "," << s.y << ": " << got.r << " " << got.g << " " << got.b;
        }
    }
    EXPECT_TRUE(FilesStartingWith(program.Folder(), L"").size() == 1u) << "only the program in its folder";
}

TEST(MakeExe, AFailedMakeLeavesTheOldLogoAsItWas) {
    TempDir folder;
    WriteFile(folder / L"text.png", {'n', 'o'});
    // The size of a real logo, 1078 + 320 x 400, filled with one value, so that even a rewrite of
    // equal length shows in the comparison.
    const std::vector<std::uint8_t> before(129078, 7);
    WriteFile(folder / L"logo.sys", before);
    const IsolatedProgram program;
    Process zentrova(program.Exe(), L"/MAKE \"" + (folder / L"text.png").wstring() + L"\" \"" +
                                        (folder / L"logo.sys").wstring() + L"\"");
    EXPECT_EQ(zentrova.Wait(60s), std::optional<DWORD>(1));
    EXPECT_EQ(ReadFile(folder / L"logo.sys"), before);
    // The picture and the old logo: a temporary file left by the failed run would make three.
    EXPECT_EQ(FilesStartingWith(folder.Path(), L"").size(), 2u);
}

} // namespace
