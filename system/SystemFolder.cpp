#include "system/SystemFolder.h"

#include "base/Com.h"
#include "base/Files.h"

#include <windows.h>
#include <shlobj.h>

#include <array>

namespace zentrova {

namespace {

// The longest path these calls write, with its end mark. The Unicode calls
// keep every character of a folder whose name the ANSI code page cannot
// hold.
using PathBuffer = std::array<wchar_t, MAX_PATH + 1>;

std::wstring TextOf(const PathBuffer& buffer) { return std::wstring(buffer.data()); }

} // namespace

std::wstring cSystemFolder::Startup() const { return GetSpecialFolder(CSIDL_STARTUP); }

std::wstring cSystemFolder::Program() const { return GetSpecialFolder(CSIDL_PROGRAMS); }

std::wstring cSystemFolder::Desktop() const { return GetSpecialFolder(CSIDL_DESKTOP); }

// As the system gives it, with its backslash; empty where it has none.
std::wstring cSystemFolder::Temp() const {
    const std::wstring folder = base::TemporaryFolder();
    return folder.empty() ? folder : folder + L'\\';
}

std::wstring cSystemFolder::TempFileName() const {
    PathBuffer buffer{};
    const std::wstring folder = Temp();
    GetTempFileNameW(folder.c_str(), L"~SC", 0, buffer.data());
    buffer.back() = L'\0';
    return TextOf(buffer);
}

std::wstring cSystemFolder::GetSpecialFolder(std::int32_t csidl) const {
    PathBuffer buffer{};
    base::CoTaskMemPtr<ITEMIDLIST> list;
    SHGetSpecialFolderLocation(GetDesktopWindow(), csidl, list.Out());
    if (list) SHGetPathFromIDListW(list.Get(), buffer.data());
    buffer.back() = L'\0';
    return TextOf(buffer);
}

} // namespace zentrova
