// The maker's colours and files: the palette and the dither, the band, the
// logo file as the player reads it, and the command-line form.
#include "maker/Band.h"
#include "maker/MakeCommand.h"
#include "maker/MakeLogo.h"
#include "maker/Quantise.h"
#include "maker/Resample.h"
#include "playback/LogoFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

namespace {

using namespace zentrova;
using namespace zentrova::maker;

// The same seed gives the same colours on every run of one build, so a failure can be repeated.
// With whole set, each channel is rounded to an integer, the form a palette byte can hold exactly.
std::vector<Colour> RandomColours(std::size_t count, unsigned seed, bool whole) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> channel(0, 255);
    std::vector<Colour> colours(count);
    for (Colour& c : colours) {
        c = {channel(random), channel(random), channel(random)};
        if (whole) c = {std::round(c.r), std::round(c.g), std::round(c.b)};
    }
    return colours;
}

TEST(NearestColour, FindsWhatASearchOfEveryEntryFinds) {
    // One and two entries are the smallest palettes, where a search has next to no neighbours to
    // step through; 256 is the most a byte index can reach.
    for (std::size_t entries : {1u, 2u, 17u, 256u}) {
        const std::vector<Colour> palette = RandomColours(entries, 1, true);
        const NearestColour nearest(palette);
        std::size_t guess = 0;
        // The last answer is passed in as the next guess. The colours are random, so the guess is
        // often far off, and the result must not depend on it. Distances are compared rather than
        // indices, because two entries can lie equally near.
        for (const Colour& c : RandomColours(2000, 2, false)) {
            float best = 1e30f;
            for (const Colour& p : palette) best = std::min(best, DistanceSquared(c, p));
            guess = nearest.Find(c, guess);
            // x87 arithmetic on i686 may round the same distance two ways.
            ASSERT_NEAR(DistanceSquared(c, palette[guess]), best, best * 1e-5f) << entries;
        }
    }
}

TEST(ChoosePalette, KeepsEveryColourOfAPictureThatHasFewEnough) {
    std::vector<Colour> pixels;
    const std::vector<Colour> colours = RandomColours(200, 3, true);
    // 7919 shares no factor with 200, so each run of 200 pixels visits all the colours once in a
    // scattered order. The largest product, 127999 * 7919, is about 1.01e9 and still fits an int.
    for (int i = 0; i < 128000; ++i) pixels.push_back(colours[static_cast<std::size_t>(i * 7919) % colours.size()]);
    const std::vector<Colour> palette = ChoosePalette(pixels, 256);
    ASSERT_LE(palette.size(), 256u);
    std::vector<std::uint8_t> indices(pixels.size());
    // The dither is off because spread error would push pixels away from their own colour, and the
    // check below wants a distance of exactly 0. That also needs the whole-numbered colours asked
    // for above.
    MapToPalette(pixels, 320, palette, false, indices);
    for (std::size_t i = 0; i < pixels.size(); i += 97) ASSERT_EQ(DistanceSquared(palette[indices[i]], pixels[i]), 0) << i;
}

TEST(ChoosePalette, KMeansLowersTheErrorOfTheMedianCut) {
    // Smooth gradients with noise: a photograph's kind of colours.
    std::vector<Colour> pixels(128000);
    // Scaled by 0.1 below, the noise adds at most 25.5 to a channel. The largest red is then about
    // 223 + 25.5, so every channel stays within 0 to 255 without clamping.
    const std::vector<Colour> noise = RandomColours(pixels.size(), 4, false);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const float x = static_cast<float>(i % 320), y = static_cast<float>(i / 320);
        pixels[i] = {x * 0.7f + noise[i].r * 0.1f, y * 0.5f + noise[i].g * 0.1f, 128 + 60 * std::sin(x / 30) + noise[i].b * 0.1f};
    }
    // Peak signal to noise in decibels: the largest possible squared error of three channels over
    // all the pixels, divided by the error measured. Higher is better, and 0.2 dB more means about
    // 4.5% less squared error.
    const auto psnr = [&](std::size_t count, int rounds) {
        const std::vector<Colour> palette = ChoosePalette(pixels, count, rounds);
        std::vector<std::uint8_t> indices(pixels.size());
        MapToPalette(pixels, 320, palette, false, indices);
        double sum = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) sum += DistanceSquared(pixels[i], palette[indices[i]]);
        return 10 * std::log10(255.0 * 255 * 3 * static_cast<double>(pixels.size()) / sum);
    };
    // Both palettes start from the same pixels and differ only in the rounds: 0 leaves the median
    // cut as it is, 10 refines it.
    for (std::size_t count : {256u, 224u}) {
        const double cut = psnr(count, 0), refined = psnr(count, 10);
        // Noise in every direction leaves k-means little to gain here (0.3 dB;
        // on photographs 0.4 to 0.6 dB), but a fault in it loses.
        EXPECT_GT(refined, cut + 0.2) << count;
        // The figures go into the test report even when the test passes, so a slow loss of quality
        // can be seen before it reaches the limit.
        RecordProperty("psnr" + std::to_string(count), std::to_string(cut) + " -> " + std::to_string(refined));
    }
}

TEST(MapToPalette, DitherKeepsTheMeanOfAColourBetweenEntries) {
    const std::vector<Colour> palette{{0, 0, 0}, {100, 100, 100}};
    // 30 lies 30 from black and 70 from the grey in each channel, so without a dither every pixel
    // takes entry 0 and the mean drops to 0.
    const std::vector<Colour> pixels(320 * 40, Colour{30, 30, 30});
    std::vector<std::uint8_t> plain(pixels.size()), dithered(pixels.size());
    MapToPalette(pixels, 320, palette, false, plain);
    MapToPalette(pixels, 320, palette, true, dithered);
    EXPECT_EQ(std::set<std::uint8_t>(plain.begin(), plain.end()), std::set<std::uint8_t>{0});
    double mean = 0;
    // Both entries are grey, so red alone stands for the colour. A mean of 26 means that about 26
    // pixels in 100 took the lighter entry.
    for (std::uint8_t i : dithered) mean += palette[i].r;
    mean /= static_cast<double>(dithered.size());
    // The share of the error it spreads (0.85) leaves the mean a little low.
    EXPECT_NEAR(mean, 30 * 0.85 + 1, 3.5);
}

TEST(PaletteForDither, BringsTheDitherCloserToThePictureSeenFromAfar) {
    // Smooth colours that 32 entries cannot hold: the dither has work to do.
    std::vector<Colour> pixels(320 * 400);
    // The factors keep each channel in range: red ends at 252, green at 239.4, and blue swings
    // between 8 and 248.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const float x = static_cast<float>(i % 320), y = static_cast<float>(i / 320);
        pixels[i] = {x * 0.79f, y * 0.6f, 128 + 120 * std::sin((x + y) / 40)};
    }
    // The squared error of 4 x 4 block means, what a blur leaves of a dither.
    const auto blurredError = [&](const std::vector<Colour>& palette) {
        std::vector<std::uint8_t> indices(pixels.size());
        MapToPalette(pixels, 320, palette, true, indices);
        double sum = 0;
        // 400 and 320 are both multiples of 4, so the blocks cover the picture exactly and none
        // reads past an edge.
        for (std::size_t by = 0; by < 400; by += 4)
            for (std::size_t bx = 0; bx < 320; bx += 4) {
                Colour want, got;
                // i stays at the block's top left pixel while k counts its 16 pixels: k / 4 is the
                // row and k % 4 the column. For k = 6 that is one row down and two columns right,
                // i + 322.
                for (std::size_t i = by * 320 + bx, k = 0; k < 16; ++k) {
                    const std::size_t at = i + (k / 4) * 320 + k % 4;
                    want = {want.r + pixels[at].r, want.g + pixels[at].g, want.b + pixels[at].b};
                    got = {got.r + palette[indices[at]].r, got.g + palette[indices[at]].g, got.b + palette[indices[at]].b};
                }
                // want and got are sums of 16 pixels, not means, so their squared distance is 16 *
                // 16 = 256 times that of the means.
                sum += DistanceSquared(want, got) / 256;
            }
        return sum;
    };
    const std::vector<Colour> chosen = ChoosePalette(pixels, 32);
    const std::vector<Colour> moved = PaletteForDither(pixels, 320, chosen);
    // The entries may move but their number may not change, or the two errors would compare
    // palettes of different sizes.
    ASSERT_EQ(moved.size(), chosen.size());
    EXPECT_LT(blurredError(moved), blurredError(chosen) * 0.9);
}

TEST(Band, RunsItsColoursToTheRightInOneSmoothCycle) {
    // One entry is the degenerate cycle, where each column must give entry 0. The check for jumps
    // starts at 20 entries, since a full cycle in fewer has to take larger steps.
    for (int entries : {1, 20, 32, 255}) {
        for (int x = 0; x + 1 < kLogoWidth; ++x) {
            const int here = BandEntry(x, entries), next = BandEntry(x + 1, entries);
            ASSERT_TRUE(here >= 0 && here < entries);
            // Entry j takes j + 1's colour at each step: a column shows next what
            // the column to its left showed.
            ASSERT_TRUE(next == here || next == (here + entries - 1) % entries) << entries << " " << x;
        }
        // The bound is inclusive, so there is one preset more than there are names, and it too
        // must fill the whole cycle.
        for (int preset = 0; preset <= static_cast<int>(BandPresetNames().size()); ++preset) {
            const std::vector<Colour> colours = BandColours(preset, entries, std::vector<Colour>(10, Colour{200, 40, 40}));
            ASSERT_EQ(colours.size(), static_cast<std::size_t>(entries));
            // No step round the cycle, the last entry back to the first included, jumps.
            for (int i = 0; i < entries && entries >= 20; ++i)
                EXPECT_LT(DistanceSquared(colours[static_cast<std::size_t>(i)],
                                          colours[static_cast<std::size_t>((i + 1) % entries)]), 3 * 90.0f * 90.0f)
                    << preset << " " << i;
        }
    }
}

// A picture of a few large areas: a blue sky, an orange ground, a white disc.
Picture Scene() {
    // 640 x 480 is already 4:3, so the fit to the logo adds no bars and crops nothing, and the
    // tests can look for sky and ground at known rows.
    Picture picture{640, 480, std::vector<std::uint32_t>(640 * 480)};
    for (std::uint32_t y = 0; y < 480; ++y)
        for (std::uint32_t x = 0; x < 640; ++x) {
            const int dx = static_cast<int>(x) - 320, dy = static_cast<int>(y) - 200;
            // The disc is tested first so that it lies over the sky. It spans rows 121 to 279,
            // clear of the ground at 300. The sky's green rises from 0 to 99 with y, which gives
            // the palette a gradient to share out.
            picture.pixels[y * 640 + x] = dx * dx + dy * dy < 80 * 80 ? 0xFFFFFFFFu
                                          : y < 300 ? 0xFF000000u | (y / 3) << 8 | 0xC0u
                                                    : 0xFFE08020u;
        }
    return picture;
}

TEST(MakeLogo, WritesAPlainLogoThatThePlayerPlaysAsMade) {
    const struct {
        Animation animation;
        // c is the value expected at offset 50 of the file. A startIndex of -1 leaves the choice
        // to the animation: 0 for Still, 236 for Band, 16 for AllColours. A given 224 is kept,
        // while 256 and 0 both come out as 0, nothing rotating.
        int startIndex, c;
    } cases[] = {
        {Animation::Still, -1, 0}, {Animation::Band, -1, 236}, {Animation::Band, 224, 224},
        {Animation::AllColours, -1, 16}, {Animation::Band, 256, 0}, {Animation::Band, 0, 0},
    };
    const Picture scene = Scene();
    for (const auto& k : cases) {
        Recipe recipe;
        recipe.animation = k.animation;
        recipe.startIndex = k.startIndex;
        const std::vector<std::uint8_t> file = MakeLogo(scene, recipe);
        // This has to stop the test on failure, because the reads below use fixed offsets into the
        // file.
        ASSERT_EQ(file.size(), kLogoBytes);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        // Puts a little-endian number together byte by byte, so neither the alignment in the file
        // nor the host's byte order matters.
        const auto u32 = [&](std::size_t at) {
            return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 | std::uint32_t{file[at + 2]} << 16 |
                   std::uint32_t{file[at + 3]} << 24;
        };
        // 14 bytes of file header, 40 of info header and 256 * 4 of palette put the pixels at
        // 1078; 320 * 400 pixel bytes more make 129078.
        EXPECT_EQ(u32(2), 129078u);
        EXPECT_EQ(u32(10), 1078u);
        EXPECT_EQ(u32(14), 40u);
        EXPECT_EQ(u32(46), 256u);
        EXPECT_EQ(u32(50), static_cast<std::uint32_t>(k.c));

        LogoStore logo;
        ASSERT_TRUE(DecodeLogo(file, logo.Records()));
        // A positive height means the rows are stored bottom up, which is why the pixel lookup
        // below counts from row 399.
        EXPECT_EQ(logo.infoHeader.biHeight, 400);
        EXPECT_EQ(logo.infoHeader.biBitCount, 8);
        EXPECT_TRUE(std::equal(logo.pixels.begin(), logo.pixels.end(), file.begin() + 1078));
        // The file's last row is the picture's top: the sky, then the band's
        // rows hold only rotating entries, and every other row none.
        const auto pixel = [&](int x, int topRow) { return logo.pixels[static_cast<std::size_t>((399 - topRow) * 320 + x)]; };
        // The limits are loose because the scaling and the palette may both shift a colour a
        // little; they only tell blue sky from orange ground. A picture written upside down would
        // fail here.
        const RgbQuad top = logo.palette[pixel(10, 0)];
        EXPECT_GT(top.rgbBlue, 150);
        EXPECT_LT(top.rgbRed, 40);
        const RgbQuad ground = logo.palette[pixel(10, 395)];
        EXPECT_GT(ground.rgbRed, 200);
        // With c at 0 every index is >= c, so the check below would fail on each row outside the
        // band.
        if (k.animation != Animation::Band || k.c == 0) continue;
        // Equality tests both directions at once: no still entry inside the band and no rotating
        // entry outside it. Each row is sampled at every seventh column.
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 320; x += 7) ASSERT_EQ(pixel(x, y) >= k.c, InBand(y)) << x << "," << y;
    }
}

TEST(MakeLogo, EveryColourMovingStepsEachPixelToALikeColour) {
    Recipe recipe;
    recipe.animation = Animation::AllColours;
    const std::vector<std::uint8_t> file = MakeLogo(Scene(), recipe);
    LogoStore logo;
    ASSERT_TRUE(DecodeLogo(file, logo.Records()));
    const auto colour = [&](std::size_t i) {
        const RgbQuad& q = logo.palette[i];
        return Colour{float(q.rgbRed), float(q.rgbGreen), float(q.rgbBlue)};
    };
    // Entries 16..255 in a chain of like colours: a step moves each pixel on to
    // its neighbour, far less than the palette's entries lie apart at random.
    double along = 0, apart = 0;
    for (std::size_t i = 16; i < 255; ++i) along += std::sqrt(DistanceSquared(colour(i), colour(i + 1)));
    // The partner stays within 16 to 255, and as 97 shares no factor with 240, no two entries get
    // the same one. Entry 16, for example, is paired with 16 + 1552 % 240 = 128. Both loops add up
    // 239 distances, so the sums compare directly.
    for (std::size_t i = 16; i < 255; ++i) apart += std::sqrt(DistanceSquared(colour(i), colour(16 + (i * 97) % 240)));
    EXPECT_LT(along * 3, apart);
    // The sixteen that stay are the darkest.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_LE(colour(i).r + colour(i).g + colour(i).b, colour(200).r + colour(200).g + colour(200).b);
}

// An empty result is how MakeLogo reports failure; RunMakeCommand turns the same picture into
// kNotAPicture below.
TEST(MakeLogo, AnEmptyPictureMakesNothing) { EXPECT_TRUE(MakeLogo(Picture{}, Recipe{}).empty()); }

TEST(ReadMakeCommand, ReadsThePathsTheKindAndTheSwitches) {
    // Members left out of a row take the defaults given here, and for refused lines only the first
    // two count.
    const struct {
        const wchar_t* line;
        bool valid;
        // The kind follows from the output's file name, whatever its case or folder: logo.sys is
        // 0, logow.sys 1, logos.sys 2, and another name such as out.bmp 0.
        int kind = 0;
        // Without /C, kinds 0 and 1 move the band and kind 2 stays still. A /C from 1 to 255 asks
        // for the band even for kind 2, while 0 and 256 mean still. Larger numbers are held at
        // 256, even one too big for 32 bits.
        Animation animation = Animation::Band;
        int c = -1;
        Fit fit = Fit::Whole;
        bool dither = false;
    } cases[] = {
        {L"/MAKE a.png logo.sys", true, 0, Animation::Band},
        {L"/make a.png C:\\x\\LOGOW.SYS", true, 1, Animation::Band},
        {L"/MAKE a.png logos.sys", true, 2, Animation::Still},
        {L"/MAKE a.png logos.sys /C:224", true, 2, Animation::Band, 224},
        {L"\"my pics\\a b.png\" /MAKE out.bmp /c:0 /fill /Dither", true, 0, Animation::Still, 0, Fit::Fill, true},
        {L"/MAKE a.png logo.sys /C:256", true, 0, Animation::Still, 256},
        {L"/MAKE a.png logo.sys /C:99999999999", true, 0, Animation::Still, 256},
        {L"/MAKE a.png", false},
        {L"/MAKE a.png b.sys c.sys", false},
        {L"/MAKE a.png b.sys /C:", false},
        {L"/MAKE a.png b.sys /C:-1", false},
        {L"/MAKE a.png b.sys /C:1x", false},
        {L"/MAKE a.png b.sys /L", false},
        {L"/MAKE /MAKE a.png b.sys", false},
    };
    for (const auto& k : cases) {
        const auto command = ReadMakeCommand(k.line);
        ASSERT_EQ(command.has_value(), k.valid) << std::string(k.line, k.line + wcslen(k.line));
        // A refused line has no recipe to look at.
        if (!command) continue;
        EXPECT_EQ(command->recipe.kind, k.kind);
        EXPECT_EQ(command->recipe.animation, k.animation);
        EXPECT_EQ(command->recipe.startIndex, k.c);
        EXPECT_EQ(command->recipe.fit, k.fit);
        EXPECT_EQ(command->recipe.dither, k.dither);
    }
    // Quotes keep the spaces inside a path and are themselves removed from the result.
    const auto spaced = ReadMakeCommand(L"/MAKE \"D:\\My Pictures\\a b.jpg\" \"E:\\out put\\logo.sys\"");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->picture, L"D:\\My Pictures\\a b.jpg");
    EXPECT_EQ(spaced->output, L"E:\\out put\\logo.sys");
}

TEST(IsMakeCommand, OnlyAWholeMakeToken) {
    EXPECT_TRUE(IsMakeCommand(L"/MAKE a b"));
    EXPECT_TRUE(IsMakeCommand(L"x /Make"));
    // A quoted "/MAKE" is a path and not the switch, and a longer word that merely begins with it
    // does not count.
    for (const wchar_t* other : {L"/L /W", L"/MAKER a b", L"/M", L"\"/MAKE\" a b", L"MAKE a b", L""})
        EXPECT_FALSE(IsMakeCommand(other)) << std::string(other, other + wcslen(other));
}

// Pictures held in memory by name.
class HeldPictures : public PictureDecoder {
public:
    std::map<std::wstring, Picture> pictures;
    // Counts every call, failed ones included, so a test can show that the decoder was never
    // reached.
    int decoded = 0;
    bool Decode(const std::wstring& path, Picture& picture) override {
        ++decoded;
        const auto found = pictures.find(path);
        if (found == pictures.end()) return false;
        // Copies the picture, so the held one can be decoded again by a later command.
        picture = found->second;
        return true;
    }
};

TEST(RunMakeCommand, WritesOnlyAMadeLogoAndSaysWhatFailed) {
    HeldPictures decoder;
    decoder.pictures[L"scene.png"] = Scene();
    decoder.pictures[L"empty.png"] = Picture{};
    std::map<std::wstring, std::size_t> written;
    // Stands in for the disk. full.sys is refused before anything is recorded, so written lists
    // only the files that were really stored.
    const auto write = [&](const std::wstring& path, std::span<const std::uint8_t> bytes) {
        if (path == L"full.sys") return false;
        written[path] = bytes.size();
        return true;
    };
    EXPECT_EQ(RunMakeCommand(L"/MAKE scene.png logo.sys /DITHER", decoder, write), kMade);
    // Comparing the whole map also shows that no second file was written.
    EXPECT_EQ(written, (std::map<std::wstring, std::size_t>{{L"logo.sys", kLogoBytes}}));
    // Cleared so that the last check covers all the failing commands that follow.
    written.clear();
    EXPECT_EQ(RunMakeCommand(L"/MAKE other.png logo.sys", decoder, write), kNotAPicture);
    // This one decodes successfully but has no pixels, and gives the same code as a picture that
    // cannot be decoded.
    EXPECT_EQ(RunMakeCommand(L"/MAKE empty.png logo.sys", decoder, write), kNotAPicture);
    EXPECT_EQ(RunMakeCommand(L"/MAKE scene.png full.sys", decoder, write), kNotWritten);
    const int decodedBefore = decoder.decoded;
    // With the output path missing, the command line must be refused before any decoding; the
    // unchanged count on the next line proves it.
    EXPECT_EQ(RunMakeCommand(L"/MAKE scene.png", decoder, write), kBadCommandLine);
    EXPECT_EQ(decoder.decoded, decodedBefore);
    EXPECT_TRUE(written.empty());
}

} // namespace
