#include "usage/LinkLibrary.h"

#include "forms/Application.h"
#include "forms/Error.h"
#include "forms/Handle.h"
#include "linklib/ShellLink.h"

namespace zentrova {

namespace {

using CreateShellLinkProc = decltype(&::fCreateShellLink);

CreateShellLinkProc LoadCreateShellLink() {
    static forms::UniqueModule library;
    static CreateShellLinkProc function = nullptr;
    if (function) return function;
    if (!library) {
        // From the program's own folder only, never from the search path.
        const std::wstring path = forms::App::Path() + L"\\" + linklib::kFileName;
        library.Reset(LoadLibraryW(path.c_str()));
        if (!library) throw forms::DllNotFoundError(linklib::kFileName);
    }
    function = reinterpret_cast<CreateShellLinkProc>(
        reinterpret_cast<void*>(GetProcAddress(library.Get(), linklib::kCreateShellLink)));
    if (!function) throw forms::EntryPointError(L"fCreateShellLink");
    return function;
}

} // namespace

std::int32_t fCreateShellLink(const std::string& folder, const std::string& linkName, const std::string& target,
                              const std::string& args) {
    return LoadCreateShellLink()(folder.c_str(), linkName.c_str(), target.c_str(), args.c_str());
}

} // namespace zentrova
