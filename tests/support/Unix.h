// Linux tools run from the Wine side. Wine starts a Linux program like a
// Windows one, but its output does not come back through pipes: the shell
// writes it into a file that the test then reads.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// The Linux path of a Windows path; "" outside Wine.
std::string UnixPathOf(const std::filesystem::path& windowsPath);
// Quoted for the shell.
std::string ShellQuoted(const std::string& text);

struct ShellResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};
// Runs a command line of /bin/sh and waits for its end; the command must
// hold no double quote.
ShellResult RunUnixShell(const std::string& command);

// A folder that refuses files for one scope, as a standard user's Program
// Files or a read-only share does: immutable, so that even root (and Wine
// run by root) can neither write nor delete there.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::filesystem::path& folder);
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    ~ImmutableFolder();
    bool Held() const { return mHeld; }

private:
    std::string mFolder;
    bool mHeld = false;
};

// The fields that Debian's lnkinfo reads from a shortcut, by their names in
// its report ("Local path", "Command line arguments", "Working directory",
// "Icon location", ...).
std::map<std::string, std::string> LnkinfoFields(const std::filesystem::path& shortcut);

} // namespace testing_support
