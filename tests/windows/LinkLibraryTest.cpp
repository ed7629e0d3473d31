// The link library, loaded as the program loads it, writing shortcuts that an
// independent reader (Debian's lnkinfo) reads back.
#include "base/Com.h"
#include "base/Handle.h"
#include "linklib/ShellLink.h"
#include "system/SystemFolder.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using namespace testing_support;

using CreateShellLinkProc = decltype(&::fCreateShellLink);
using CreateShellLinkWProc = decltype(&::fCreateShellLinkW);

// The text in the ANSI code page, as the plain entry takes it.
std::string Ansi(const std::wstring& text) {
    // The length is passed explicitly, so no terminator is counted or written and the string's
    // size is exactly that of the text. The first call, given no buffer, only measures, since one
    // UTF-16 unit may need more than one byte in the code page; the second converts into the space
    // so made.
    const int size = static_cast<int>(text.size());
    std::string ansi(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr,
                                                                  nullptr)),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
    return ansi;
}

// The folder against which the tests resolve the relative folders they hand to the library.
fs::path ProgramsFolder() { return zentrova::cSystemFolder().Program(); }

// Loads the library and resolves both entries anew for each test, and gives the test a folder of
// its own below the programs folder.
class LinkLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        mLibrary.Reset(LoadLibraryW((ZentrovaExe().parent_path() / linklib::kFileName).c_str()));
        ASSERT_TRUE(mLibrary) << "the link library lies beside the program";
        // The cast goes by way of void* because FARPROC and the entry's type are unrelated
        // function pointer types, which some compilers warn about when cast directly.
        mCreate = reinterpret_cast<CreateShellLinkProc>(
            reinterpret_cast<void*>(GetProcAddress(mLibrary.Get(), linklib::kCreateShellLink)));
        ASSERT_NE(mCreate, nullptr) << "exported under its plain name";
        mCreateW = reinterpret_cast<CreateShellLinkWProc>(
            reinterpret_cast<void*>(GetProcAddress(mLibrary.Get(), linklib::kCreateShellLinkW)));
        ASSERT_NE(mCreateW, nullptr) << "exported under its plain name";
        // The folders have to exist before a shortcut is written: the library makes none itself,
        // as the test of the missing folder checks.
        fs::create_directories(mFolder / L"sub");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
        // The case with an empty relative folder writes straight into the programs folder, outside
        // mFolder, so a test that stops early would leave its link there. The error_code overloads
        // keep a failed removal from throwing.
        fs::remove(ProgramsFolder() / (mLinkName + L".lnk"), ignored);
    }

    // Holds the module loaded; the two entry pointers below are valid only as long as it is.
    base::UniqueModule mLibrary;
    CreateShellLinkProc mCreate = nullptr;
    CreateShellLinkWProc mCreateW = nullptr;
    // The process id keeps test processes running at the same time apart. This member must stay
    // declared before mFolder, whose initialiser reads it.
    const std::wstring mFolderName = L"zentrova-links-" + std::to_wstring(GetCurrentProcessId());
    const fs::path mFolder = ProgramsFolder() / mFolderName;
    const std::wstring mLinkName = L"zentrova-link-" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(LinkLibrary, WritesAShortcutThatLnkinfoReadsBack) {
    const std::string folder = Ansi(mFolderName);
    struct Case {
        std::string relative;
        fs::path lands;
    };
    // The last path goes down into sub, up two levels to the programs folder, and down again
    // through a dot to sub, so it lands where the third does.
    const Case cases[] = {
        {"", ProgramsFolder()},
        {folder, mFolder},
        {".\\" + folder + "\\sub", mFolder / L"sub"},
        {folder + "\\sub\\..", mFolder},
        {folder + "\\sub\\..\\..\\" + folder + "\\.\\sub", mFolder / L"sub"},
    };
    const fs::path target = ZentrovaExe();
    const std::string args = "/L /F /T1:200 ";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.relative);
        const fs::path link = test.lands / (mLinkName + L".lnk");
        ASSERT_NE(mCreate(test.relative.c_str(), Ansi(mLinkName).c_str(), Ansi(target.wstring()).c_str(), args.c_str()),
                  0);
        ASSERT_TRUE(fs::is_regular_file(link));
        auto fields = LnkinfoFields(link);
        EXPECT_EQ(fields["Local path"], target.string());
        EXPECT_EQ(fields["Command line arguments"], args);
        EXPECT_EQ(fields["Working directory"], target.parent_path().string());
        EXPECT_EQ(fields["Icon location"], target.string());
        // Two pairs of cases share a landing folder, so a link left here would let a later case
        // pass the file check without having written anything.
        fs::remove(link);
    }
}

// lnkinfo reports in UTF-8.
std::string Utf8(const fs::path& path) {
    // In C++20 u8string yields char8_t, which std::string does not take directly, so the bytes are
    // copied over one by one.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST_F(LinkLibrary, TheUnicodeEntryKeepsEveryCharacterOfTheTarget) {
    const TempDir folders;
    struct Case {
        const char* name;
        fs::path target;
        fs::path workingFolder;
    };
    const fs::path japanese = folders / L"ロゴ フォルダ";
    const fs::path outside = folders / L"café ☕";
    // This target is never created, so its case also shows that a shortcut can be written to a
    // file that does not exist.
    const fs::path root = L"C:\\zentrova-link-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    const Case cases[] = {
        {"plain", ZentrovaExe(), ZentrovaExe().parent_path()},
        {"Japanese", japanese / L"ロゴ.exe", japanese},
        {"outside the ANSI code pages", outside / L"☕.exe", outside},
        {"a drive root, whose working folder keeps its backslash", root, L"C:\\"},
    };
    const std::wstring link = mFolderName + L"\\" + mLinkName + L".lnk";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::create_directories(test.target.parent_path());
        // The first target is the program itself and already exists; the Japanese and café ones
        // are made as copies of it.
        if (test.target != root && !fs::exists(test.target)) fs::copy_file(ZentrovaExe(), test.target);
        ASSERT_NE(mCreateW(mFolderName.c_str(), mLinkName.c_str(), test.target.c_str(), L"/S /F /T3:1200 "), 0);
        auto fields = LnkinfoFields(ProgramsFolder() / link);
        EXPECT_EQ(fields["Local path"], Utf8(test.target));
        EXPECT_EQ(fields["Working directory"], Utf8(test.workingFolder));
        EXPECT_EQ(fields["Command line arguments"], "/S /F /T3:1200 ");
        EXPECT_EQ(fields["Icon location"], Utf8(test.target));
        // The volume record names the type of the drive the target is on.
        wchar_t volume[MAX_PATH + 1] = {};
        ASSERT_TRUE(GetVolumePathNameW(test.target.c_str(), volume, MAX_PATH + 1));
        // The number is looked for in parentheses: a fixed disk is 3, so the field must contain
        // (3). Values 0 and 1 mean an unknown type or no root, which the assertion below rules
        // out.
        const UINT driveType = GetDriveTypeW(volume);
        ASSERT_GT(driveType, static_cast<UINT>(DRIVE_NO_ROOT_DIR)) << "a drive of a known type";
        EXPECT_NE(fields["Drive type"].find("(" + std::to_string(driveType) + ")"), std::string::npos)
            << fields["Drive type"];
        fs::remove(ProgramsFolder() / link);
    }
}

TEST_F(LinkLibrary, AMissingFolderGetsNoShortcutAndReportsFailure) {
    const std::string missing = Ansi(mFolderName) + "\\missing";
    EXPECT_EQ(mCreate(missing.c_str(), Ansi(mLinkName).c_str(), Ansi(ZentrovaExe().wstring()).c_str(), "/S "), 0);
    const std::wstring missingW = mFolderName + L"\\missing";
    EXPECT_EQ(mCreateW(missingW.c_str(), mLinkName.c_str(), ZentrovaExe().c_str(), L"/S "), 0);
    EXPECT_EQ(mCreateW(mFolderName.c_str(), L"", ZentrovaExe().c_str(), L"/S "), 0) << "a shortcut needs a name";
    EXPECT_FALSE(fs::exists(mFolder / L"missing"));
    EXPECT_FALSE(fs::exists(mFolder / L".lnk"));
}

TEST_F(LinkLibrary, LeavesTheCallersComAsItFoundIt) {
    // On a thread without COM the library initialises it for the call and
    // uninitialises it again; on one with COM it leaves the count balanced.
    for (const bool callerHasCom : {false, true}) {
        SCOPED_TRACE(callerHasCom);
        // Starts as a failure, so the check after the join passes only if the thread really got as
        // far as its own CoInitializeEx.
        HRESULT afterwards = E_FAIL;
        std::int32_t written = 0;
        // COM is initialised per thread, so each round takes a fresh one that carries nothing over
        // from the round before or from the test's own thread.
        std::thread caller([&] {
            std::optional<base::ComApartment> own;
            if (callerHasCom) own.emplace();
            written = mCreate(Ansi(mFolderName).c_str(), Ansi(mLinkName).c_str(), Ansi(ZentrovaExe().wstring()).c_str(),
                              "/W ");
            // The caller's own apartment has to end before the probe, or the probe would find that
            // one instead of anything the library left.
            own.reset();
            // S_OK means this call was the first on the thread. An apartment still open would give
            // S_FALSE, or RPC_E_CHANGED_MODE if it were single-threaded, so the expectation below
            // asks for S_OK and not merely for success.
            afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            if (SUCCEEDED(afterwards)) CoUninitialize();
        });
        caller.join();
        EXPECT_NE(written, 0);
        EXPECT_EQ(afterwards, S_OK) << "no apartment is left behind on the thread";
    }
}

} // namespace
