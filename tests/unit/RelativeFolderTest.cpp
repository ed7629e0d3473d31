/*
 * Checks the way from a programs folder to another folder, written as a relative path. Each row
 * expects a path, no path at all, or a raised error, and the loop picks the matching check by that
 * outcome.
 */
#include "usage/RelativeFolder.h"

#include "base/Error.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using zentrova::RelativeFolder;

// Folder includes the empty path, which differs from NoFolder, where the optional holds nothing.
enum class Outcome { Folder, NoFolder, Error };

// The relative path is compared only for the outcome Folder.
struct Case {
    const wchar_t* programs;
    const wchar_t* folder;
    Outcome outcome;
    const wchar_t* relative = L"";
};

constexpr const wchar_t* kPrograms = L"c:\\windows\\start menu\\programs";
constexpr const wchar_t* kWinePrograms = L"C:\\users\\root\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";

const Case kCases[] = {
    {kPrograms, L"c:\\windows\\temp\\", Outcome::Folder, L"..\\..\\temp"},
    {kPrograms, L"c:\\temp\\", Outcome::Folder, L"..\\..\\..\\temp"},
    {kPrograms, L"c:\\windows\\start menu\\temp\\", Outcome::Folder, L"..\\temp"},
    {kPrograms, L"c:\\windows\\start menu\\programs\\tmp\\", Outcome::Folder, L".\\tmp"},
    {L"C:\\WINDOWS\\Start Menu\\Programs", L"C:\\WINDOWS\\TEMP\\", Outcome::Folder, L"..\\..\\temp"},
    {L"C:\\WINDOWS\\START MENU\\PROGRAMS", L"C:\\TEMP\\", Outcome::Folder, L"..\\..\\..\\temp"},
    {kPrograms, L"C:\\Windows\\Start Menu\\TEMP\\", Outcome::Folder, L"..\\temp"},
    {kPrograms, L"C:\\WINDOWS\\START MENU\\PROGRAMS\\TMP\\", Outcome::Folder, L".\\tmp"},
    {kPrograms, L"c:\\windows\\start menu\\programs", Outcome::Folder, L""},
    {kPrograms, L"c:\\windows\\start menu\\programs\\", Outcome::Folder, L"."},
    {kWinePrograms, L"C:\\users\\root\\AppData\\Local\\Temp\\", Outcome::Folder, L"..\\..\\..\\..\\..\\local\\temp"},
    {kWinePrograms, L"C:\\users\\root\\Temp\\", Outcome::Folder, L"..\\..\\..\\..\\..\\..\\temp"},
    {kPrograms, L"d:\\temp\\", Outcome::NoFolder},
    {L"D:\\Start Menu\\Programs", L"c:\\windows\\temp\\", Outcome::NoFolder},
    {L"", L"c:\\windows\\temp\\", Outcome::NoFolder},
    {kPrograms, L"", Outcome::NoFolder},
    {L"", L"", Outcome::NoFolder},
    {L"cprograms", L"c:\\temp\\", Outcome::NoFolder},
    {L"c:\\programs", L"c-temp\\", Outcome::Error},
};

TEST(RelativeFolder, FromTheProgramsFolderInLowerCase) {
    for (const Case& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.programs << " -> " << test.folder);
        switch (test.outcome) {
        case Outcome::Folder:
            // Wrapping the expected text in an optional keeps an empty path apart from no path.
            EXPECT_EQ(RelativeFolder(test.programs, test.folder), std::optional<std::wstring>(test.relative));
            break;
        case Outcome::NoFolder:
            EXPECT_EQ(RelativeFolder(test.programs, test.folder), std::nullopt);
            break;
        case Outcome::Error:
            try {
                RelativeFolder(test.programs, test.folder);
                ADD_FAILURE() << "no error raised";
            } catch (const base::Error& error) {
                // Error 9 is expected where the drive letters agree but the folder has no colon
                // after its letter, as in "c-temp\".
                EXPECT_EQ(error.Number(), 9);
            }
            break;
        }
    }
}

} // namespace
