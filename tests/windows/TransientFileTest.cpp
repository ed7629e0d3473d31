// The file that lasts as long as its owner: written over from its first
// byte, removed by the system when its last handle closes, and closed to
// anyone who would write it or keep it in place.
#include "base/Error.h"
#include "base/Files.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t value) { return std::vector<std::uint8_t>(count, value); }

HANDLE OpenSharing(const fs::path& path, DWORD share, DWORD access = GENERIC_READ) {
    return CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(TransientFile, WrittenFromTheStartOverWhateverWasThereAndGoneAtTheEnd) {
    TempDir dir;
    const fs::path path = dir / L"~frame.tmp";
    WriteFile(path, Bytes(5000, 0xAB));    // a longer file of an earlier run
    {
        base::TransientFile file(path.wstring());
        EXPECT_EQ(fs::file_size(path), 0u) << "emptied when made";
        file.WriteFromStart(Bytes(3000, 1));
        file.WriteFromStart(Bytes(3000, 2));
        file.WriteFromStart(Bytes(1000, 3));
        EXPECT_EQ(fs::file_size(path), 3000u) << "written over, neither grown nor cut";
        auto expected = Bytes(3000, 2);
        std::fill_n(expected.begin(), 1000, std::uint8_t{3});
        HANDLE reader = OpenSharing(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        std::vector<std::uint8_t> read(4000);
        DWORD count = 0;
        ReadFile(reader, read.data(), 4000, &count, nullptr);
        CloseHandle(reader);
        read.resize(count);
        EXPECT_EQ(read, expected);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(TransientFile, OthersReadOrDeleteItButNeitherWriteItNorKeepItInPlace) {
    TempDir dir;
    const fs::path path = dir / L"~frame.tmp";
    constexpr DWORD kAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const struct {
        const char* who;
        DWORD access, share;
        bool opens;
    } cases[] = {
        // As scanners and indexers open files: sharing reading and writing
        // but not deleting. They would keep the file in place.
        {"a scanner", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"a reader that lets it go", GENERIC_READ, kAll, true},
        // Between a frame's writing and its reading back nobody else changes it.
        {"a writer", GENERIC_WRITE, kAll, false},
        {"a deleter", DELETE, kAll, true},
    };
    HANDLE holder = INVALID_HANDLE_VALUE;
    {
        base::TransientFile file(path.wstring());
        file.WriteFromStart(Bytes(100, 7));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.who);
            HANDLE other = OpenSharing(path, c.share, c.access);
            EXPECT_EQ(other != INVALID_HANDLE_VALUE, c.opens);
            if (!c.opens) {
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
            }
            if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
        }
        holder = OpenSharing(path, kAll);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    }
    // Held past its owner, the file goes when the holder lets go.
    CloseHandle(holder);
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(path); }, std::chrono::seconds(5)));
}

TEST(TransientFile, ThatCannotBeMadeRaisesTheFileError) {
    TempDir dir;
    fs::create_directory(dir / L"a folder");
    for (const fs::path& path : {dir / L"no such folder" / L"~frame.tmp", dir / L"a folder"}) {
        SCOPED_TRACE(path.string());
        try {
            base::TransientFile file(path.wstring());
            ADD_FAILURE() << "no error raised";
        } catch (const base::Error& error) {
            EXPECT_EQ(error.Number(), 75);
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / L"a folder"));
}

} // namespace
