#include "usage/LinkLibrary.h"

#include "forms/Application.h"
#include "base/Error.h"
#include "base/Handle.h"
#include "linklib/ShellLink.h"

namespace zentrova {

namespace {

using CreateShellLinkProc = decltype(&::fCreateShellLinkW);

CreateShellLinkProc LoadCreateShellLink() {
    static base::UniqueModule library;
    static CreateShellLinkProc function = nullptr;
    if (function) return function;
    if (!library) {
        // From the program's own folder only, never from the search path.
        const std::wstring path = forms::App::Path() + L"\\" + linklib::kFileName;
        library.Reset(LoadLibraryW(path.c_str()));
        if (!library) throw base::DllNotFoundError(linklib::kFileName);
    }
    function = reinterpret_cast<CreateShellLinkProc>(
        reinterpret_cast<void*>(GetProcAddress(library.Get(), linklib::kCreateShellLinkW)));
    if (!function) throw base::EntryPointError(L"fCreateShellLinkW");
    return function;
}

} // namespace

std::int32_t CreateLinkThroughLibrary(const std::wstring& folder, const std::wstring& linkName,
                                      const std::wstring& target, const std::wstring& args) {
    return LoadCreateShellLink()(folder.c_str(), linkName.c_str(), target.c_str(), args.c_str());
}

} // namespace zentrova
