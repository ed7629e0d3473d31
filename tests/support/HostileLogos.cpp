/*
 * Builds a table of malformed and oddly written logo files, each with the outcome expected of the
 * player, and puts one of them on disk for the length of a test. The file cases start from one
 * playable header, change what is under test and are marked as refused, as playing up to a last
 * frame, or as ending in a run-time error. PlacedLogo sets aside a file already at the path and
 * puts it back on destruction, so a test must keep the object alive while the player runs.
 */
#include "tests/support/HostileLogos.h"

#include "playback/LogoFormat.h"
#include "tests/support/BmpForms.h"
#include "tests/support/Logos.h"
#include "tests/support/TestLogos.h"

#include <climits>

namespace testing_support {

namespace {

// Entries 100 to 255 rotate, a cycle of 156 steps, so frames 0 to 19 do not come round to the
// first again.
constexpr std::int32_t kFirstRotated = 100;    // 20 frames, all different

TestLogoHeader Playable() {
    TestLogoHeader header;
    header.firstRotated = kFirstRotated;
    return header;
}

HostileLogo Refused(std::string what, TestLogoHeader header) {
    return {std::move(what), HostileLogo::Shape::File, MakeTestLogo(header), std::nullopt};
}

// In blocks of colour, so that its frames can be recognised on the screen.
HostileLogo Plays(std::string what, TestLogoHeader header, std::int16_t lastFrame = 19) {
    // PaintBlocks writes 128000 bytes from byte 1078 whatever the header says, so a header passed
    // here must not cut the file short.
    auto bytes = MakeTestLogo(header);
    PaintBlocks(bytes);
    return {std::move(what), HostileLogo::Shape::File, std::move(bytes), lastFrame};
}

} // namespace

std::vector<HostileLogo> HostileLogos() {
    std::vector<HostileLogo> logos;
    auto cut = [](std::size_t length) {
        TestLogoHeader header = Playable();
        header.truncateTo = length;
        return header;
    };
    logos.push_back(Refused("empty file", cut(0)));
    // The ends of the file header, the info header, the palette and the pixels.
    for (const std::size_t length : {13u, 14u, 53u, 54u, 1077u, 1078u, 129077u})
        logos.push_back(Refused("cut to " + std::to_string(length) + " bytes", cut(length)));

    // Only the header fields change; the pixel data stays 128000 bytes. 400 x 320 needs that same
    // count, so a check of the byte count alone would let it through, and INT32_MIN has no
    // positive counterpart to negate it to.
    const struct {
        const char* what;
        std::int32_t width, height;
    } sizes[] = {
        {"width 0", 0, 400},           {"height 0", 320, 0},
        {"width -400", -400, 400},     {"height -400", 320, -400},
        {"400 x 320", 400, 320},       {"width INT32_MIN", INT32_MIN, 400},
        {"height INT32_MIN", 320, INT32_MIN},
    };
    for (const auto& size : sizes) {
        TestLogoHeader header = Playable();
        header.width = size.width;
        header.height = size.height;
        logos.push_back(Refused(size.what, header));
    }
    for (const std::uint16_t bits : {std::uint16_t{1}, std::uint16_t{4}, std::uint16_t{24}, std::uint16_t{32}}) {
        TestLogoHeader header = Playable();
        header.bitCount = bits;
        logos.push_back(Refused(std::to_string(bits) + " bits a pixel", header));
    }
    for (const std::int32_t c : {-1, INT32_MIN}) {
        TestLogoHeader header = Playable();
        header.firstRotated = c;
        logos.push_back(Refused("c " + std::to_string(c), header));
    }
    // Past the last entry, as tools write it: a still picture.
    for (const std::int32_t c : {256, INT32_MAX}) {
        TestLogoHeader header = Playable();
        header.firstRotated = c;
        logos.push_back(Plays("c " + std::to_string(c), header, 0));
    }
    // 236 leaves 20 rotating entries, just enough for 20 different frames. 255 leaves one, which
    // rotates onto itself: its frames look alike but still count up to 19.
    for (const std::int32_t c : {236, 255}) {
        TestLogoHeader header = Playable();
        header.firstRotated = c;
        logos.push_back(Plays("c " + std::to_string(c), header));
    }
    // The pixels stay at byte 1078, so these play only for a loader that goes by the fixed layout
    // and not by this field.
    for (const std::uint32_t offset : {0u, 2000u, 0xFFFFFFFFu}) {
        TestLogoHeader header = Playable();
        header.offBits = offset;
        logos.push_back(Plays("pixel offset " + std::to_string(offset), header));
    }
    // Colour counts that paint programs write, each with the pixel offset
    // that would go with a colour table of that length, or another one.
    const struct {
        std::uint32_t used, offset, sizeImage;
    } counts[] = {
        {0, 1078, 128000}, {1, 58, 128000},  {16, 118, 128000}, {16, 1078, 0},
        {255, 1074, 0},    {256, 118, 1},    {100000, 1078, 128000},
    };
    // 58 is 54 + 1 * 4 and 1074 is 54 + 255 * 4, yet the file keeps all 256 entries and its pixels
    // at 1078. A loader that followed such an offset would show palette bytes as pixels.
    for (const auto& count : counts) {
        TestLogoHeader header = Playable();
        header.clrUsed = count.used;
        header.offBits = count.offset;
        header.sizeImage = count.sizeImage;
        logos.push_back(Plays(std::to_string(count.used) + " colours used, pixel offset " +
                                  std::to_string(count.offset) + ", image size " + std::to_string(count.sizeImage),
                              header));
    }
    // Taken by the loader, but their frames are no picture the picture
    // loader takes.
    const struct {
        const char* what;
        std::size_t at, width;
        std::uint32_t value;
    } pictures[] = {
        {"type BA", 0, 2, 'B' | 'A' << 8},          {"info header of 12 bytes", 14, 4, 12},
        {"info header of 64 bytes", 14, 4, 64},     {"0 planes", 26, 2, 0},
        {"2 planes", 26, 2, 2},                     {"4-bit run-length compression", 30, 4, 2},
        {"bit-field compression", 30, 4, 3},
    };
    for (const auto& picture : pictures)
        logos.push_back({picture.what, HostileLogo::Shape::File,
                         WithField(MakeTestLogo(Playable()), picture.at, picture.width, picture.value), std::nullopt, 481});
    // Its palette and pixels would lie 84 bytes further on: the file is too short.
    logos.push_back({"a plain file that says its info header has 124 bytes", HostileLogo::Shape::File,
                     WithField(MakeTestLogo(Playable()), 14, 4, 124), std::nullopt});
    logos.push_back({"a folder", HostileLogo::Shape::Folder, {}, std::nullopt});
    logos.push_back({"a file nobody else may open", HostileLogo::Shape::Locked,
                     MakeTestLogo(Playable()), std::nullopt});
    return logos;
}

PlacedLogo::PlacedLogo(const fs::path& path, const HostileLogo& logo) : mPath(path) {
    std::error_code ignored;
    // Has to come before the remove, which destroys what is to be restored. Only a regular file is
    // kept.
    if (fs::is_regular_file(mPath)) mBefore = ReadFile(mPath);
    fs::remove(mPath, ignored);
    fs::create_directories(mPath.parent_path(), ignored);
    if (logo.shape == HostileLogo::Shape::Folder) {
        // Also false when something is still at the path because the remove failed, so Ready()
        // reports that too.
        mReady = fs::create_directory(mPath, ignored);
        return;
    }
    WriteFile(mPath, logo.bytes);
    mReady = fs::is_regular_file(mPath) && fs::file_size(mPath) == logo.bytes.size();
    if (logo.shape == HostileLogo::Shape::Locked) {
        // Share mode 0 makes other opens fail while this handle is open, so the bytes have to be
        // written before it.
        mLock = CreateFileW(mPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        mReady = mReady && mLock != INVALID_HANDLE_VALUE;
    }
}

PlacedLogo::~PlacedLogo() {
    // The lock goes first: it was opened without delete sharing, so the file could not be removed
    // while it is held.
    if (mLock != INVALID_HANDLE_VALUE) CloseHandle(mLock);
    std::error_code ignored;
    fs::remove(mPath, ignored);
    if (mBefore) WriteFile(mPath, *mBefore);
}

} // namespace testing_support
