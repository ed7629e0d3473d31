/*
 * Checks how a logo file is located, named and read from disk. The path tests call plain functions
 * with a kind and a folder. The reading tests write a made logo into a folder of their own, and
 * Read hands its path and the ReadStart callback to ReadLogoFile, which fills the fixture's
 * LogoStore through its records. What the store then holds is compared with the bytes written.
 */
#include "playback/LogoFile.h"

#include "tests/support/BmpForms.h"
#include "tests/support/TestLogos.h"
#include "playback/FrameFileName.h"
#include "playback/LogoPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zentrova;
using namespace testing_support;
namespace fs = std::filesystem;

using Logo = LogoStore;

void WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The exe reads through Windows' own file calls; here a stream stands in.
std::size_t ReadStart(const std::wstring& path, std::span<std::uint8_t> bytes) {
    std::ifstream file(fs::path(path), std::ios::binary);
    // A folder can open as a stream on some systems, so it is told apart here; it gives 0 bytes,
    // as a missing file does.
    if (!file.is_open() || fs::is_directory(fs::path(path))) return 0;
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the span sets the fail bit, yet gcount still gives the bytes that did
    // arrive.
    return static_cast<std::size_t>(file.gcount());
}

bool Read(const fs::path& path, const LogoRecords& out) { return ReadLogoFile(path.wstring(), ReadStart, out); }

class LogoFileTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        mFolder = fs::temp_directory_path() /
                  ("zentrova-" + std::string(test->name()) + "-" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(mFolder);
    }
    void TearDown() override {
        std::error_code ignored;
        // With an error code, remove_all does not throw when something cannot be deleted, so a
        // leftover folder does not fail the test.
        fs::remove_all(mFolder, ignored);
    }

    fs::path mFolder;
    std::unique_ptr<Logo> mLogo = std::make_unique<Logo>();
};

// Kind 0 lies in the root of the folder's drive, so D:\WIN98\SYSTEM gives D:\logo.sys; kinds 1 and
// 2 lie in the folder itself, and the numbers tried outside 0 to 2 give an empty path.
TEST(LogoFilePath, NamesEachKindsFile) {
    const struct {
        std::int16_t kind;
        const wchar_t* folder;
        const wchar_t* path;
    } cases[] = {
        {0, L"C:\\WINDOWS", L"C:\\logo.sys"},
        {1, L"C:\\WINDOWS", L"C:\\WINDOWS\\logow.sys"},
        {2, L"C:\\WINDOWS", L"C:\\WINDOWS\\logos.sys"},
        {0, L"D:\\WIN98\\SYSTEM", L"D:\\logo.sys"},
        {2, L"D:\\Win98", L"D:\\Win98\\logos.sys"},
        {3, L"C:\\WINDOWS", L""},
        {-1, L"C:\\WINDOWS", L""},
        {32767, L"C:\\WINDOWS", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " in " << std::wstring(c.folder));
        EXPECT_EQ(LogoFilePath(c.kind, c.folder), c.path);
    }
}

TEST(BundledLogoName, NamesEachKindsFileInTheLogosFolder) {
    EXPECT_EQ(std::wstring(BundledLogoName(0)), L"\\logos\\logo.sys");
    EXPECT_EQ(std::wstring(BundledLogoName(1)), L"\\logos\\logow.sys");
    EXPECT_EQ(std::wstring(BundledLogoName(2)), L"\\logos\\logos.sys");
    EXPECT_EQ(BundledLogoName(3), nullptr);
    EXPECT_EQ(BundledLogoName(-1), nullptr);
}

// The number is bare decimal digits: 4294967295, the largest in 32 bits, has ten and is taken,
// while eleven digits, a sign, a letter, a blank or an upper-case extension is refused.
TEST(FrameFileName, OnlyItsOwnNamesAreFrameFileNames) {
    EXPECT_EQ(FrameFileName(36), L"~logo-36.tmp");
    EXPECT_TRUE(IsFrameFileName(FrameFileName(4294967295u).c_str()));
    EXPECT_TRUE(IsFrameFileName(FrameFileName(0).c_str()));
    for (const wchar_t* name : {L"~logo-.tmp", L"~logo-12.tmp.bak", L"~logo-1a.tmp", L"~logo--1.tmp",
                                L"~logo-99999999999.tmp", L"~logo.tmp", L"logo-12.tmp", L"~logo-12.TMP",
                                L"~lnkTemp-12.lnk", L"~logo-12 .tmp"}) {
        EXPECT_FALSE(IsFrameFileName(name)) << fs::path(name).string();
    }
}

TEST_F(LogoFileTest, ReadsALogo) {
    // Names outside ASCII are the reader's business (ReadFileStartTest).
    const std::vector<std::uint8_t> bytes = MakeTestLogo({.firstRotated = 42, .extraBytes = 300000});
    // The extra bytes make the file 429078 bytes long, more than even the longest RLE8 logo, and
    // it must still be read.
    WriteAll(mFolder / "logo.sys", bytes);
    ASSERT_TRUE(Read(mFolder / "logo.sys", mLogo->Records()));
    EXPECT_EQ(mLogo->infoHeader.biClrImportant, 42);
    EXPECT_EQ(mLogo->palette[255].rgbBlue, TestBlue(255));
    EXPECT_TRUE(std::equal(mLogo->pixels.begin(), mLogo->pixels.end(), bytes.begin() + kPixelOffset));
}

// The longest RLE8 stream a logo can have, every pixel a run of its own,
// after the longest header: the whole of it is read.
TEST_F(LogoFileTest, ReadsTheLongestRle8Logo) {
    const std::vector<std::uint8_t> plain = MakeTestLogo({.firstRotated = 42});
    std::vector<std::uint8_t> stream;
    for (std::size_t row = 0; row < 400; ++row) {
        for (std::size_t x = 0; x < 320; ++x) stream.insert(stream.end(), {1, plain[kPixelOffset + row * 320 + x]});
        stream.insert(stream.end(), {0, 0});
    }
    stream.insert(stream.end(), {0, 1});
    const std::vector<std::uint8_t> bytes = WithRle8Pixels(WithInfoHeader(plain, 124), stream);
    // Each row takes 320 * 2 + 2 = 642 bytes, so the stream has 400 * 642 + 2 = 256802; with 14 +
    // 124 + 1024 bytes before it the file has 257964, above the bound of 257156.
    ASSERT_GT(bytes.size(), 2 * kLogoBytes - 1000);
    WriteAll(mFolder / "long.sys", bytes);
    ASSERT_TRUE(Read(mFolder / "long.sys", mLogo->Records()));
    EXPECT_TRUE(std::equal(mLogo->pixels.begin(), mLogo->pixels.end(), plain.begin() + kPixelOffset));
}

TEST_F(LogoFileTest, RefusesWhatIsNoLogoFile) {
    const fs::path missing = mFolder / "missing.sys";
    EXPECT_FALSE(Read(missing, mLogo->Records()));
    EXPECT_FALSE(fs::exists(missing));

    EXPECT_FALSE(Read(mFolder, mLogo->Records()));

    const fs::path cut = mFolder / "cut.sys";
    // One byte short of a plain logo: 129077 instead of 129078.
    WriteAll(cut, MakeTestLogo({.truncateTo = kLogoBytes - 1}));
    EXPECT_FALSE(Read(cut, mLogo->Records()));
}

} // namespace
