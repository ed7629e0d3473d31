// Zentrova.exe given the forms of BMP that painting programs and converters
// write: longer info headers, RLE8 pixels (with every mark), a colour count
// of 256 for "all important", broken streams, short palettes and gaps before
// the pixels, plain logos with odd values in those fields, and files that
// ImageMagick and Pillow made. Each as the system's starting logo and as a
// named file followed by a good one; the colours drawn are read from the
// screen and checked against the file's palette.
#include "tests/support/BmpForms.h"
#include "maker/WicPictureDecoder.h"
#include "tests/support/Logos.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

constexpr std::int32_t kRotated = 100;    // 20 frames, all different
constexpr std::uint8_t kGoodIndex = 77;

std::vector<std::uint8_t> Rle8(const std::vector<std::uint8_t>& logo) {
    return WithRle8Pixels(logo, EncodeRle8(std::span<const std::uint8_t>(logo).subspan(1078, 128000)));
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t shorter) {
    bytes.resize(bytes.size() - shorter);
    return bytes;
}

struct Form {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::int32_t c;          // as the pixels on the screen must show it
    enum { Plays, Refused, NoPicture } outcome;
    int colours = 256;       // the palette entries shown, the others black
};

std::vector<Form> Forms() {
    const std::vector<std::uint8_t> marked = MarkedBlockLogo(kRotated);
    std::vector<std::uint8_t> bitFields = BlockLogo(kRotated);
    bitFields[30] = 3;
    return {
        {"40-byte info header", BlockLogo(kRotated), kRotated, Form::Plays},
        {"108-byte info header", WithInfoHeader(BlockLogo(kRotated), 108), kRotated, Form::Plays},
        {"124-byte info header", WithInfoHeader(BlockLogo(kRotated), 124), kRotated, Form::Plays},
        {"RLE8: runs, absolute runs, end of line, delta, end of bitmap", Rle8(marked), kRotated, Form::Plays},
        {"RLE8 after a 124-byte info header", WithInfoHeader(Rle8(marked), 124), kRotated, Form::Plays},
        {"biClrImportant 256", BlockLogo(256), 0, Form::Plays},
        {"RLE8 cut before its end", Cut(Rle8(marked), 2), kRotated, Form::Refused},
        {"RLE8 with a run past the row", WithRle8Pixels(marked, {200, 1, 200, 1, 0, 1}), kRotated, Form::Refused},
        {"RLE8 with a delta past the picture", WithRle8Pixels(marked, {0, 2, 0, 255, 0, 2, 0, 255, 0, 1}), kRotated,
         Form::Refused},
        {"bit-field compression: no picture", bitFields, kRotated, Form::NoPicture},
    };
}

// A plain logo whose colour count and pixel offset say something else.
std::vector<std::uint8_t> Saying(std::vector<std::uint8_t> logo, std::uint32_t colours, std::uint32_t pixelsAt) {
    for (std::size_t i = 0; i < 4; ++i) {
        logo[46 + i] = static_cast<std::uint8_t>(colours >> (8 * i));
        logo[10 + i] = static_cast<std::uint8_t>(pixelsAt >> (8 * i));
    }
    return logo;
}

// Palettes shorter than 256 entries and pixels further on, where the file's
// fields agree on them; plain logos whose fields do not, which play as they
// always have.
std::vector<Form> Layouts() {
    const std::vector<std::uint8_t> marked = MarkedBlockLogo(kRotated);
    const std::vector<std::uint8_t> block = BlockLogo(kRotated);
    return {
        {"182 colours after a 40-byte header", WithPalette(block, 182), kRotated, Form::Plays, 182},
        {"182 colours after a 124-byte header", WithPalette(WithInfoHeader(block, 124), 182), kRotated, Form::Plays, 182},
        {"RLE8, 182 colours", WithPalette(Rle8(marked), 182), kRotated, Form::Plays, 182},
        {"RLE8 after a 124-byte header, 182 colours", WithPalette(WithInfoHeader(Rle8(marked), 124), 182), kRotated,
         Form::Plays, 182},
        // Twelve rows' worth: read from the wrong place, the block centres
        // that the screen is sampled at would show the wrong blocks.
        {"124-byte header, 3840 bytes between palette and pixels", WithPalette(WithInfoHeader(block, 124), 256, 3840),
         kRotated, Form::Plays},
        {"16 colours, 300 bytes between palette and pixels: a still", WithPalette(BlockLogo(0), 16, 300), 0, Form::Plays,
         16},
        {"plain, said to have 16 colours and its pixels at 118", Saying(block, 16, 118), kRotated, Form::Plays},
        {"plain, said to have 182 colours", Saying(block, 182, 1078), kRotated, Form::Plays},
        {"plain, said to have 0 colours and its pixels at 2000", Saying(block, 0, 2000), kRotated, Form::Plays},
    };
}

struct Watched {
    std::vector<int> steps;      // the rotation steps recognised, in order
    bool goodShown = false;      // the good logo after them
    bool goodBeforeSteps = false;
    std::wstring report;         // an error report, answered
    bool maker = false;          // the logo maker, closed
};

// Watches the program until it ends.
Watched Watch(Process& zentrova, std::int32_t c, int colours) {
    Watched watched;
    while (zentrova.Running()) {
        for (const ListedWindow& window : ShownTopWindows(zentrova.Id())) {
            if (window.className == L"#32770") {
                if (watched.report.empty()) {
                    WaitUntil([&] { return !(watched.report = MessageBoxText(window.handle)).empty(); }, 10s);
                    ClickMessageBoxOk(window.handle);
                }
                continue;
            }
            if (window.className != L"ZentrovaForm") continue;
            if (TextOf(window.handle) == L"ロゴの作成") {
                if (!watched.maker) PostMessageW(ChildWithText(window.handle, L"閉じる"), BM_CLICK, 0, 0);
                watched.maker = true;
                continue;
            }
            const RECT client = ClientRectOnScreen(window.handle);
            const std::uint32_t centre =
                ScreenPixel((client.left + client.right) / 2, (client.top + client.bottom) / 2);
            if (centre == TestColour(kGoodIndex)) {
                watched.goodShown = true;
                watched.goodBeforeSteps = watched.goodBeforeSteps || watched.steps.empty();
                continue;
            }
            const int step = RecognizeBlockFrame(window.handle, c, colours);
            if (step >= 0 && step == RecognizeBlockFrame(window.handle, c, colours) &&
                (watched.steps.empty() || watched.steps.back() != step))
                watched.steps.push_back(step);
        }
        std::this_thread::sleep_for(2ms);
    }
    return watched;
}

// The steps that a played form must have shown: from 0 on, in order, most
// of its 20 frames seen.
void ExpectPlayed(const Watched& watched, std::int32_t c) {
    ASSERT_FALSE(watched.steps.empty()) << "no frame of the logo recognised on the screen";
    EXPECT_EQ(watched.steps.front(), 0);
    for (std::size_t i = 1; i < watched.steps.size(); ++i) EXPECT_GT(watched.steps[i], watched.steps[i - 1]);
    if (c == 0) {
        EXPECT_EQ(watched.steps.size(), 1u);
    } else {
        EXPECT_GE(watched.steps.size(), 10u);
        EXPECT_EQ(watched.steps.back(), 19);
    }
}

void PlayEachAsTheSystemsLogo(const std::vector<Form>& forms) {
    const IsolatedProgram program;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        ScopedFile logo(WindowsFolder().root_path() / L"logo.sys", form.bytes);
        Process zentrova(program.Exe(), L"/L /T1:150");
        const Watched watched = Watch(zentrova, form.c, form.colours);
        EXPECT_EQ(zentrova.Wait(5s), std::optional<DWORD>(form.outcome == Form::NoPicture ? 1 : 0));
        if (form.outcome == Form::Plays) ExpectPlayed(watched, form.c);
        else EXPECT_TRUE(watched.steps.empty());
        if (form.outcome == Form::NoPicture) EXPECT_NE(watched.report.find(L"'481'"), std::wstring::npos);
        else EXPECT_EQ(watched.report, L"");
    }
    EXPECT_TRUE(FilesStartingWith(program.Folder(), L"~logo").empty());
}

// A named file that cannot play, whatever the reason, is skipped; the next
// one plays. One that the system can still decode as a picture then opens
// the logo maker with it.
void PlayEachAsANamedFileFollowedByAGoodOne(const std::vector<Form>& forms) {
    const IsolatedProgram program;
    TempDir dir;
    WriteFile(dir / L"good.sys", SolidLogo(kGoodIndex));
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        WriteFile(dir / L"form.bmp", form.bytes);
        Process zentrova(program.Exe(), L"/T1:150 form.bmp good.sys", dir.Path());
        const Watched watched = Watch(zentrova, form.c, form.colours);
        EXPECT_EQ(zentrova.Wait(5s), std::optional<DWORD>(0));
        EXPECT_EQ(watched.report, L"");
        if (form.outcome == Form::Plays) ExpectPlayed(watched, form.c);
        else EXPECT_TRUE(watched.steps.empty());
        EXPECT_TRUE(watched.goodShown) << "the good logo after it";
        EXPECT_FALSE(watched.goodBeforeSteps && form.outcome == Form::Plays);
        zentrova::maker::Picture picture;
        const bool decodes = zentrova::maker::WicPictureDecoder().Decode((dir / L"form.bmp").wstring(), picture);
        EXPECT_EQ(watched.maker, form.outcome != Form::Plays && decodes);
    }
    EXPECT_TRUE(FilesStartingWith(program.Folder(), L"~logo").empty());
}

TEST(BmpFormsExe, EachFormAsTheSystemsLogo) { PlayEachAsTheSystemsLogo(Forms()); }
TEST(BmpFormsExe, EachFormAsANamedFileFollowedByAGoodOne) { PlayEachAsANamedFileFollowedByAGoodOne(Forms()); }
TEST(BmpFormsExe, EachPaletteLayoutAsTheSystemsLogo) { PlayEachAsTheSystemsLogo(Layouts()); }
TEST(BmpFormsExe, EachPaletteLayoutAsANamedFileFollowedByAGoodOne) { PlayEachAsANamedFileFollowedByAGoodOne(Layouts()); }

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// The logo.sys that a tool made in the folder, as the system's logo and as a
// named file, shown with the colours that ImageMagick itself reads from the
// file, on Wine's screen and on X.
void ExpectShownAsImageMagickReadsIt(const TempDir& made) {
    const ShellResult read =
        RunUnixShell("cd " + ShellQuoted(UnixPathOf(made.Path())) + " && convert BMP:logo.sys -depth 8 RGB:logo.rgb");
    ASSERT_EQ(read.exitCode, 0) << read.output;
    const std::vector<std::uint8_t> rgb = ReadFile(made / L"logo.rgb");    // top row first
    ASSERT_EQ(rgb.size(), 320u * 400u * 3u);

    const IsolatedProgram program;
    ScopedFile system(WindowsFolder().root_path() / L"logo.sys", ReadFile(made / L"logo.sys"));
    // Full screen, so that every pixel of the logo covers more than one of
    // the screen's and can be sampled in the middle.
    for (const std::wstring& arguments :
         {std::wstring(L"/L /F /T1:5000"), L"/F /T1:5000 \"" + (made / L"logo.sys").wstring() + L"\""}) {
        SCOPED_TRACE(fs::path(arguments).string());
        Process zentrova(program.Exe(), arguments);
        const HWND window = WaitForShownForm(zentrova, 20s);
        ASSERT_NE(window, nullptr);
        // The first frame drawn and handed to X: the program waits for its
        // next tick, and X shows what Wine drew.
        ASSERT_TRUE(Answers(window));
        const RECT client = ClientRectOnScreen(window);
        const XAgreement agreement = WaitUntilXShowsWhatWineDrew(client);
        ASSERT_TRUE(agreement.agreed) << Describe(agreement);
        const int width = client.right - client.left, height = client.bottom - client.top;
        const std::vector<std::uint32_t> wine = CaptureScreen(client);
        const std::optional<std::vector<std::uint32_t>> captured = CaptureX(client);
        ASSERT_TRUE(captured.has_value()) << "no capture from X";
        const std::vector<std::uint32_t>& x = *captured;
        ASSERT_EQ(x.size(), wine.size());
        int wrongInWine = 0, wrongInX = 0, checked = 0;
        for (int row = 5; row < 400; row += 10) {
            for (int column = 5; column < 320; column += 10) {
                // The middle of where the stretched copy puts this pixel.
                const std::size_t at = static_cast<std::size_t>((2 * row + 1) * height / 800) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>((2 * column + 1) * width / 640);
                const std::uint8_t* expected = rgb.data() + (static_cast<std::size_t>(row) * 320 + static_cast<std::size_t>(column)) * 3;
                const std::uint32_t colour = Rgb(expected[0], expected[1], expected[2]);
                ++checked;
                if (wine[at] != colour) ++wrongInWine;
                if (x[at] != colour) ++wrongInX;
            }
        }
        EXPECT_EQ(wrongInWine, 0) << "of " << checked << " points";
        EXPECT_EQ(wrongInX, 0) << "of " << checked << " points";
        zentrova.Kill();
    }
}

// Pictures turned into logos by tools, as users make them: ImageMagick by
// the README's command line and with fewer colours (it writes them in 256
// entries, as RLE8 by default), and Pillow, which writes only the entries a
// picture uses, its pixels right after them (biClrUsed and bfOffBits say so).
TEST(BmpFormsExe, LogosMadeByToolsShowTheirPictures) {
    // A file of its own: the shell's command line holds no double quote.
    const std::string pillow =
        "from PIL import Image\n"
        "picture = Image.open('picture.png').convert('RGB').resize((320, 400)).quantize(182)\n"
        "logo = picture.copy()\n"
        "logo.putpalette(picture.getpalette()[:182 * 3])\n"
        "logo.save('logo.sys', format='BMP')\n";
    const struct {
        const char* what;
        std::string command;    // makes logo.sys from picture.png
        std::uint32_t infoBytes, compression, colours, pixelsAt;
    } tools[] = {
        {"ImageMagick, the README's line", "convert picture.png -resize '320x400!' -colors 256 -type palette BMP:logo.sys",
         124, 1, 256, 1162},
        {"ImageMagick, 182 colours, BMP3", "convert picture.png -resize '320x400!' -colors 182 BMP3:logo.sys", 40, 1, 256,
         1078},
        {"ImageMagick, 182 colours, uncompressed",
         "convert picture.png -resize '320x400!' -colors 182 -compress none BMP:logo.sys", 124, 0, 256, 1162},
        {"Pillow, 182 colours", "/usr/bin/python3 pillow.py", 40, 0, 182, 54 + 4 * 182},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.what);
        TempDir made;
        WriteFile(made / L"pillow.py", std::vector<std::uint8_t>(pillow.begin(), pillow.end()));
        const ShellResult run = RunUnixShell("cd " + ShellQuoted(UnixPathOf(made.Path())) +
                                             " && convert -size 640x480 -seed 7 plasma: picture.png && " + tool.command);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::uint8_t> logo = ReadFile(made / L"logo.sys");
        ASSERT_GT(logo.size(), 54u);
        // What the tool wrote, so that the row shows what it says it shows.
        EXPECT_EQ(U32At(logo, 14), tool.infoBytes) << "the info header's length";
        EXPECT_EQ(U32At(logo, 30), tool.compression);
        EXPECT_EQ(U32At(logo, 46), tool.colours) << "the colour count";
        EXPECT_EQ(U32At(logo, 10), tool.pixelsAt) << "the pixels' offset";
        ExpectShownAsImageMagickReadsIt(made);
    }
}

} // namespace
