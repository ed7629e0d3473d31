// The system folder locator, asking the real system (Wine's) for its folders.
#include "system/SystemFolder.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using zentrova::cSystemFolder;

// Folder names compare without regard to case (Wine's is "StartUp").
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    // The length test comes first because the subtraction below would wrap around for a text
    // shorter than the end.
    return text.size() >= end.size() &&
           CompareStringOrdinal(text.c_str() + text.size() - end.size(), static_cast<int>(end.size()), end.c_str(),
                                static_cast<int>(end.size()), TRUE) == CSTR_EQUAL;
}

TEST(SystemFolder, SpecialFoldersExistAndEndWithoutABackslash) {
    struct Case {
        const char* name;
        std::wstring path;
        const wchar_t* lastPart;
    };
    const cSystemFolder folders;
    const Case cases[] = {
        {"Program", folders.Program(), L"\\Start Menu\\Programs"},
        {"Startup", folders.Startup(), L"\\Start Menu\\Programs\\Startup"},
        {"Desktop", folders.Desktop(), L"\\Desktop"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Stops the test here, as back() on an empty string is undefined.
        ASSERT_FALSE(test.path.empty());
        EXPECT_NE(test.path.back(), L'\\');
        EXPECT_TRUE(fs::is_directory(test.path)) << fs::path(test.path).string();
        EXPECT_TRUE(EndsWith(test.path, test.lastPart)) << fs::path(test.path).string();
    }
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
        // TMP is changed for one turn only, while folders was made before the loop, so Temp has to
        // look the folder up at each call.
        const ScopedEnvironment tmp(L"TMP", c.tmp);
        EXPECT_EQ(folders.Temp(), c.folder.wstring() + L"\\");
        const fs::path file = folders.TempFileName();
        EXPECT_EQ(file.parent_path(), c.folder);
        // rfind with position 0 can match only at the very start, so this asks whether the name
        // begins with the prefix.
        EXPECT_EQ(file.filename().wstring().rfind(L"~SC", 0), 0u);
        EXPECT_TRUE(fs::is_regular_file(file));
    }
}

// The first file is still on disk when the second name is requested, so the two must differ.
TEST(SystemFolder, EveryTempFileNameIsANewEmptyFile) {
    const cSystemFolder folders;
    const fs::path first = folders.TempFileName();
    const fs::path second = folders.TempFileName();
    for (const fs::path& name : {first, second}) {
        SCOPED_TRACE(name.string());
        // Appending an empty part adds the trailing separator: C:\Temp becomes C:\Temp\, the form
        // in which Temp returns it.
        EXPECT_EQ(name.parent_path() / L"", fs::path(folders.Temp()));
        EXPECT_EQ(name.filename().wstring().rfind(L"~SC", 0), 0u);
        // Must hold before the next line, since file_size throws for a file that does not exist.
        ASSERT_TRUE(fs::is_regular_file(name));
        EXPECT_EQ(fs::file_size(name), 0u);
    }
    EXPECT_NE(first, second);
    // These lie in the real temporary folder, which no TempDir clears, so the test removes them
    // itself.
    fs::remove(first);
    fs::remove(second);
}

} // namespace
