// The header of Zentrova.exe as the loader reads it.
#include "base/Handle.h"
#include "tests/support/Unix.h"
#include "tests/support/Win.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

using namespace testing_support;

TEST(ExeHeader, MarksTheProgramTerminalServerAware) {
    const std::vector<std::uint8_t> file = ReadFile(ZentrovaExe());
    ASSERT_GE(file.size(), sizeof(IMAGE_DOS_HEADER));
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, file.data(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    const auto at = static_cast<std::size_t>(dos.e_lfanew);
    ASSERT_LE(at + sizeof(IMAGE_NT_HEADERS32), file.size());
    IMAGE_NT_HEADERS32 nt;
    std::memcpy(&nt, file.data() + at, sizeof nt);
    ASSERT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
    ASSERT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    const WORD flags = nt.OptionalHeader.DllCharacteristics;
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE) << std::hex << flags;
    // The flags it had before stay.
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE) << std::hex << flags;
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_NX_COMPAT) << std::hex << flags;
}

// A library of a system name lying beside the program, as in a download
// folder, is loaded in place of the system's: the program imports none that
// it can do without. Nor does it load the file dialogs' library with every
// start, only when a dialog is asked for.
TEST(ExeHeader, ImportsNeitherTheVersionNorTheDialogsLibrary) {
    const ShellResult imports =
        RunUnixShell("i686-w64-mingw32-objdump -p " + ShellQuoted(UnixPathOf(ZentrovaExe())) + " | grep 'DLL Name'");
    ASSERT_EQ(imports.exitCode, 0) << imports.output;
    EXPECT_NE(imports.output.find("KERNEL32.dll"), std::string::npos) << imports.output;
    std::string lower = imports.output;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("version.dll"), std::string::npos) << imports.output;
    EXPECT_EQ(lower.find("comdlg32.dll"), std::string::npos) << imports.output;
}

// The manifest that the loader reads from the program's resources.
std::string ManifestOf(const fs::path& exe) {
    const base::UniqueModule module(
        LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) return {};
    HRSRC resource = FindResourceW(module.Get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (!resource) return {};
    HGLOBAL loaded = LoadResource(module.Get(), resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return std::string(static_cast<const char*>(bytes), SizeofResource(module.Get(), resource));
}

TEST(ExeHeader, TheManifestMakesTheProgramDpiAware) {
    const std::string manifest = ManifestOf(ZentrovaExe());
    ASSERT_NE(manifest.find("<assembly"), std::string::npos) << "a manifest in the program's resources";
    // Else Windows scales the program's windows from 96 DPI, blurred, and
    // its twips no longer follow the screen.
    EXPECT_NE(manifest.find("<dpiAware>true</dpiAware>"), std::string::npos) << manifest;
}

// Run as the user who starts it: Windows then virtualises nothing it writes.
TEST(ExeHeader, TheManifestAsksToRunAsTheInvoker) {
    const std::string manifest = ManifestOf(ZentrovaExe());
    EXPECT_NE(manifest.find("<trustInfo"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="asInvoker"/>)"), std::string::npos)
        << manifest;
}

} // namespace
