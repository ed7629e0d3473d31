#include "linklib/ShellLink.h"

#include "base/Com.h"
#include "base/Handle.h"
#include "linklib/AnsiText.h"
#include "linklib/ShellLinkFile.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using linklib::FromAnsi;
using linklib::ToAnsi;

std::wstring ProgramsFolder() {
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
    return buffer;
}

// The full path with its "." and ".." steps worked out.
std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::vector<wchar_t> buffer(needed);
    const DWORD written = GetFullPathNameW(path.c_str(), needed, buffer.data(), nullptr);
    if (written == 0 || written >= needed) return {};
    return std::wstring(buffer.data(), written);
}

// Where the shortcut named linkName goes: in the folder named relative to the
// Programs folder; empty when there is no such path.
std::wstring LinkPath(const std::wstring& relative, const std::wstring& linkName) {
    const std::wstring programs = ProgramsFolder();
    if (programs.empty()) return {};
    std::wstring linkPath = FullPath(relative.empty() ? programs : programs + L"\\" + relative);
    if (linkPath.empty()) return {};
    if (linkPath.back() != L'\\') linkPath += L'\\';
    return linkPath + linkName + L".lnk";
}

std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool WriteShellLink(const std::wstring& linkPath, const std::wstring& target, const std::wstring& args) {
    base::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out()))) {
        return false;
    }
    // No relative path is stored: the target is always a full path, and the
    // shortcut is copied elsewhere after it has been written.
    if (FAILED(link->SetPath(target.c_str()))) return false;
    if (FAILED(link->SetArguments(args.c_str()))) return false;
    if (FAILED(link->SetWorkingDirectory(FolderOf(target).c_str()))) return false;
    if (FAILED(link->SetIconLocation(target.c_str(), 0))) return false;

    base::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return false;
    return SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
}

// --- The Unicode entry: the file written byte by byte, since a shell link
// object may keep the target's path in the ANSI code page only. ---

std::u16string Utf16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// The folder as Windows writes it for a working folder: a drive root keeps
// its backslash, since "C:" alone names the drive's current folder.
std::wstring WorkingFolderOf(const std::wstring& path) {
    std::wstring folder = FolderOf(path);
    if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
    return folder;
}

// The text in the ANSI code page when it comes back unchanged from there.
std::optional<std::string> ExactAnsi(const std::wstring& text) {
    std::string ansi = ToAnsi(text);
    if (FromAnsi(ansi) != text) return std::nullopt;
    return ansi;
}

std::wstring ShortPath(const std::wstring& path) {
    const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0) return {};
    std::vector<wchar_t> buffer(needed);
    const DWORD written = GetShortPathNameW(path.c_str(), buffer.data(), needed);
    if (written == 0 || written >= needed) return {};
    return std::wstring(buffer.data(), written);
}

// A form of the path in the ANSI code page that names the same file: the
// path itself where the code page holds it, else its short form, which
// Windows makes of plain letters. Lossy only where neither fits.
std::string AnsiFormOf(const std::wstring& path) {
    if (auto exact = ExactAnsi(path)) return *exact;
    const std::wstring shortPath = ShortPath(path);
    if (!shortPath.empty()) {
        if (auto exact = ExactAnsi(shortPath)) return *exact;
    }
    return ToAnsi(path);
}

std::uint64_t Ticks(const FILETIME& time) {
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

linklib::ShellLinkFields FieldsFor(const std::wstring& target, const std::wstring& args) {
    linklib::ShellLinkFields fields;
    fields.targetPath = Utf16(target);
    fields.targetPathAnsi = AnsiFormOf(target);
    fields.workingFolder = Utf16(WorkingFolderOf(target));
    fields.arguments = Utf16(args);
    fields.iconPath = fields.targetPath;

    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data)) {
        fields.fileAttributes = data.dwFileAttributes;
        fields.creationTime = Ticks(data.ftCreationTime);
        fields.accessTime = Ticks(data.ftLastAccessTime);
        fields.writeTime = Ticks(data.ftLastWriteTime);
        fields.fileSize = data.nFileSizeLow;
    }
    wchar_t root[MAX_PATH + 1] = {};
    if (GetVolumePathNameW(target.c_str(), root, MAX_PATH + 1)) {
        fields.driveType = GetDriveTypeW(root);
        wchar_t label[MAX_PATH + 1] = {};
        DWORD serial = 0;
        if (GetVolumeInformationW(root, label, MAX_PATH + 1, &serial, nullptr, nullptr, nullptr, 0)) {
            fields.driveSerialNumber = serial;
            fields.volumeLabelAnsi = ToAnsi(label);
        }
    }
    return fields;
}

bool WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    bool written = false;
    {
        const base::UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD count = 0;
        written = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                  count == bytes.size();
    }
    if (!written) DeleteFileW(path.c_str());
    return written;
}

} // namespace

extern "C" std::int32_t WINAPI fCreateShellLink(const char* folder, const char* linkName, const char* target,
                                                const char* args) {
    if (!folder || !linkName || !target || !args) return 0;
    if (*linkName == '\0' || *target == '\0') return 0;
    try {
        const std::wstring linkPath = LinkPath(FromAnsi(folder), FromAnsi(linkName));
        if (linkPath.empty()) return 0;
        // The caller's thread may have COM already, in either model.
        const base::ComApartment apartment;
        if (!apartment.Usable()) return 0;
        return WriteShellLink(linkPath, FromAnsi(target), FromAnsi(args)) ? 1 : 0;
    } catch (...) {
        // Nothing may unwind into a caller that knows no C++.
        return 0;
    }
}

extern "C" std::int32_t WINAPI fCreateShellLinkW(const wchar_t* folder, const wchar_t* linkName,
                                                 const wchar_t* target, const wchar_t* args) {
    if (!folder || !linkName || !target || !args) return 0;
    if (*linkName == L'\0' || *target == L'\0') return 0;
    try {
        const std::wstring linkPath = LinkPath(folder, linkName);
        if (linkPath.empty()) return 0;
        const auto bytes = linklib::ShellLinkFileBytes(FieldsFor(target, args));
        if (!bytes) return 0;
        return WriteBytes(linkPath, *bytes) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
