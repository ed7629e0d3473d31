/*
 * Runs Linux commands from a Windows test program under Wine and collects their exit code and
 * output through files in a temporary folder. Paths are first turned into Linux paths and quoted,
 * then placed in a script for /bin/sh, whose end is seen by polling for a status file. The
 * immutable folder and the shortcut reader are both built on that one call.
 */
#include "tests/support/Unix.h"

#include "tests/support/Win.h"

#include <windows.h>

#include <sstream>

namespace testing_support {

namespace {

// Linux paths and tools' output are UTF-8.
std::wstring FromUtf8(const std::string& text) {
    // MultiByteToWideChar fails on a length of 0, so empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

} // namespace

std::string UnixPathOf(const fs::path& windowsPath) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    // Looked up at run time because only Wine's kernel32 exports it; a direct import would keep
    // the program from starting on Windows.
    const auto convert = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert) return {};
    char* unixPath = convert(windowsPath.wstring().c_str());
    if (!unixPath) return {};
    std::string result = unixPath;
    // Wine allocates the string on the process heap and leaves it to the caller to free, hence the
    // copy first.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) {
        // A single quote cannot be escaped inside single quotes, so the quoting is closed, an
        // escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
        if (ch == '\'') quoted += "'\\''";
        else quoted += ch;
    }
    return quoted + "'";
}

ShellResult RunUnixShell(const std::string& command) {
    TempDir dir;
    const std::string unixDir = UnixPathOf(dir.Path());
    // Wine hands out no process handle for a Linux program: the script marks
    // its end with a file, renamed into place once its exit code is in it.
    const std::string script = "{ " + command + "; } >" + ShellQuoted(unixDir + "/output") + " 2>&1; echo $? >" +
                               ShellQuoted(unixDir + "/status.tmp") + "; mv " + ShellQuoted(unixDir + "/status.tmp") +
                               " " + ShellQuoted(unixDir + "/status");
    std::wstring commandLine = L"/bin/sh -c \"" + FromUtf8(script) + L"\"";

    ShellResult result;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, so it gets a buffer of its own. On failure
    // the result keeps exit code -1 and no output.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return result;
    }
    if (info.hThread) CloseHandle(info.hThread);
    if (info.hProcess) CloseHandle(info.hProcess);
    // The rename makes the file appear with its content complete, so the read below cannot find it
    // half written. After 30 seconds the exit code stays -1.
    if (!WaitUntil([&] { return fs::exists(dir / L"status"); }, std::chrono::seconds(30))) return result;
    const auto status = ReadFile(dir / L"status");
    // The file holds the number and a line feed, which stoi leaves unread.
    result.exitCode = std::stoi(std::string(status.begin(), status.end()));
    const auto output = ReadFile(dir / L"output");
    result.output.assign(output.begin(), output.end());
    return result;
}

ImmutableFolder::ImmutableFolder(const fs::path& folder) : mFolder(UnixPathOf(folder)) {
    // Held() is false when chattr fails, for instance for lack of rights or on a file system
    // without the flag.
    mHeld = RunUnixShell("chattr +i " + ShellQuoted(mFolder)).exitCode == 0;
}

// Runs even when the folder was not held; a flag left set would keep later clean-up from deleting
// the folder.
ImmutableFolder::~ImmutableFolder() { RunUnixShell("chattr -i " + ShellQuoted(mFolder)); }

std::map<std::string, std::string> LnkinfoFields(const fs::path& shortcut) {
    const ShellResult run = RunUnixShell("lnkinfo " + ShellQuoted(UnixPathOf(shortcut)));
    std::map<std::string, std::string> fields;
    if (run.exitCode != 0) return fields;
    std::istringstream lines(run.output);
    // Lines of "\tName\t\t: value"; values may hold colons of their own.
    for (std::string line; std::getline(lines, line);) {
        // The separator is the first ": " with a blank or tab before it; a colon right after a
        // letter is passed over as part of the text.
        auto colon = line.find(": ");
        while (colon != std::string::npos && colon > 0 && line[colon - 1] != ' ' && line[colon - 1] != '\t') {
            colon = line.find(": ", colon + 1);
        }
        if (colon == std::string::npos || colon == 0) continue;
        const auto first = line.find_first_not_of(" \t");
        const auto last = line.find_last_not_of(" \t", colon - 1);
        if (first == std::string::npos || last == std::string::npos || last < first) continue;
        // Blanks around the name are trimmed, so "\tLocal path\t\t: C:\x" is stored as "Local
        // path" with "C:\x". When a name comes twice, the later line wins.
        fields[line.substr(first, last - first + 1)] = line.substr(colon + 2);
    }
    return fields;
}

} // namespace testing_support
