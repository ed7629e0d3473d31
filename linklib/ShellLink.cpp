#include "linklib/ShellLink.h"

#include "forms/Com.h"
#include "forms/Text.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace {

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

std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool WriteShellLink(const std::wstring& linkPath, const std::wstring& target, const std::wstring& args) {
    forms::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out()))) {
        return false;
    }
    // No relative path is stored: the target is always a full path, and the
    // shortcut is copied elsewhere after it has been written.
    if (FAILED(link->SetPath(target.c_str()))) return false;
    if (FAILED(link->SetArguments(args.c_str()))) return false;
    if (FAILED(link->SetWorkingDirectory(FolderOf(target).c_str()))) return false;
    if (FAILED(link->SetIconLocation(target.c_str(), 0))) return false;

    forms::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return false;
    return SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
}

} // namespace

extern "C" std::int32_t WINAPI fCreateShellLink(const char* folder, const char* linkName, const char* target,
                                                const char* args) {
    if (!folder || !linkName || !target || !args) return 0;
    if (*linkName == '\0' || *target == '\0') return 0;

    const std::wstring programs = ProgramsFolder();
    if (programs.empty()) return 0;
    const std::wstring relative = forms::FromAnsi(folder);
    const std::wstring linkFolder = FullPath(relative.empty() ? programs : programs + L"\\" + relative);
    if (linkFolder.empty()) return 0;
    std::wstring linkPath = linkFolder;
    if (linkPath.back() != L'\\') linkPath += L'\\';
    linkPath += forms::FromAnsi(linkName) + L".lnk";

    // The caller's thread may have COM already, in either model.
    const forms::ComApartment apartment;
    if (!apartment.Usable()) return 0;
    return WriteShellLink(linkPath, forms::FromAnsi(target), forms::FromAnsi(args)) ? 1 : 0;
}
