// The system folder locator, asking the real system (Wine's) for its folders.
#include "system/SystemFolder.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using zentrova::cSystemFolder;

// The Programs folder that the shortcut maker names the temporary folder
// from: one that exists, without a backslash at its end.
TEST(SystemFolder, ProgramsFolderExistsAndEndsWithoutABackslash) {
    const std::wstring path = cSystemFolder().Program();
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.back(), L'\\');
    EXPECT_TRUE(fs::is_directory(path)) << fs::path(path).string();
}

// The folder the system names, from TMP here, with its backslash at the end
// and every character of its name.
TEST(SystemFolder, TempIsTheSystemsTemporaryFolderEndingInABackslash) {
    const TempDir base;
    const fs::path plain = base / L"temp";
    const fs::path outside = base / L"ロゴ フォルダ ☕";
    const struct {
        const char* name;
        fs::path folder;
        std::wstring tmp;
    } cases[] = {
        {"plain", plain, plain.wstring()},
        {"named with its backslash", plain, plain.wstring() + L"\\"},
        {"outside the code page", outside, outside.wstring()},
    };
    const cSystemFolder folders;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(c.folder);
        const ScopedEnvironment tmp(L"TMP", c.tmp);
        EXPECT_EQ(folders.Temp(), c.folder.wstring() + L"\\");
    }
}

} // namespace
