// Reading the start of a file through Windows' own calls, as the player reads
// a logo: as much as fits, nothing from what is no file.
#include "base/Files.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace testing_support;

// The bytes run 1, 2 and so on to 255, then 0 and 1 again, so the content repeats only every 256
// bytes. A read that began at the second byte would differ at once from what the tests compare it
// with.
std::vector<std::uint8_t> Counting(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

TEST(ReadFileStart, ReadsAsMuchAsFitsFromTheFirstByte) {
    TempDir dir;
    const struct {
        const wchar_t* name;
        std::size_t fileBytes;
        std::size_t room;
    } cases[] = {
        {L"short.sys", 1000, 4096},
        {L"exact.sys", 4096, 4096},
        {L"long.sys", 300000, 129078},   // more than one read of the system may give
        {L"\u30ED\u30B4.sys", 50, 64},   // opens only through the wide-character calls
        {L"empty.sys", 0, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.name).string());
        const std::vector<std::uint8_t> bytes = Counting(c.fileBytes);
        WriteFile(dir / c.name, bytes);
        // One byte more than the room, all filled with 0xEE, so that the last byte shows a write
        // past the end. In the long.sys case the file's own byte at that place is 55 (129078
        // leaves 54 when divided by 256, and counting starts at 1), so an overrun there cannot
        // pass for the filler.
        std::vector<std::uint8_t> read(c.room + 1, 0xEE);
        const std::size_t count = base::ReadFileStart((dir / c.name).wstring(), std::span(read).first(c.room));
        const std::size_t expected = std::min(c.fileBytes, c.room);
        ASSERT_EQ(count, expected);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expected), read.begin()));
        EXPECT_EQ(read[c.room], 0xEE) << "written past the room given";
    }
}

TEST(ReadFileStart, ReadsAFileThatAnotherProgramHoldsOpenForWriting) {
    TempDir dir;
    const fs::path path = dir / L"logo.sys";
    WriteFile(path, Counting(100));
    // The editor already has write access, so Windows refuses any later open that does not itself
    // share writing. Its own share flags are not enough: the reader's open must allow the writer
    // too.
    HANDLE editor = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    std::vector<std::uint8_t> read(200);
    EXPECT_EQ(base::ReadFileStart(path.wstring(), read), 100u);
    CloseHandle(editor);
}

TEST(ReadFileStart, ReadsNothingFromWhatIsNoFile) {
    TempDir dir;
    fs::create_directory(dir / L"logo.sys");
    std::vector<std::uint8_t> read(64);
    // A name with nothing behind it, a folder named like a logo, and an empty path must all give a
    // count of zero without an exception.
    for (const std::wstring& path : {(dir / L"missing.sys").wstring(), (dir / L"logo.sys").wstring(), std::wstring()}) {
        SCOPED_TRACE(fs::path(path).string());
        EXPECT_EQ(base::ReadFileStart(path, read), 0u);
    }
    // Asking for a missing file must not create it.
    EXPECT_FALSE(fs::exists(dir / L"missing.sys"));
}

} // namespace
