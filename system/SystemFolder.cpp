#include "system/SystemFolder.h"

#include "forms/Com.h"
#include "forms/Text.h"

#include <windows.h>
#include <shlobj.h>

#include <array>

namespace zentrova {

namespace {

// The longest path these calls write, with its end mark: GetTempPathA may
// write MAX_PATH + 1 characters.
using PathBuffer = std::array<char, MAX_PATH + 1>;

std::wstring TextOf(const PathBuffer& buffer) { return forms::FromAnsiBuffer(buffer.data(), buffer.size()); }

} // namespace

std::wstring cSystemFolder::Startup() const { return GetSpecialFolder(CSIDL_STARTUP); }

std::wstring cSystemFolder::Program() const { return GetSpecialFolder(CSIDL_PROGRAMS); }

std::wstring cSystemFolder::Desktop() const { return GetSpecialFolder(CSIDL_DESKTOP); }

std::wstring cSystemFolder::Temp() const {
    PathBuffer buffer{};
    // Writes nothing when the path does not fit; the buffer then stays empty.
    GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
    return TextOf(buffer);
}

std::wstring cSystemFolder::TempFileName() const {
    PathBuffer buffer{};
    const std::string folder = forms::ToAnsi(Temp());
    GetTempFileNameA(folder.c_str(), "~SC", 0, buffer.data());
    return TextOf(buffer);
}

std::wstring cSystemFolder::GetSpecialFolder(std::int32_t csidl) const {
    PathBuffer buffer{};
    forms::CoTaskMemPtr<ITEMIDLIST> list;
    SHGetSpecialFolderLocation(GetDesktopWindow(), csidl, list.Out());
    if (list) SHGetPathFromIDListA(list.Get(), buffer.data());
    return TextOf(buffer);
}

} // namespace zentrova
