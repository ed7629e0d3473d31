#include "forms/FileDialog.h"

#include <commdlg.h>

#include <vector>

namespace forms {

std::optional<std::wstring> ChooseFileToOpen(const Form& owner, const std::wstring& title,
                                             const std::wstring& filter, const std::wstring& initialPath) {
    // Room for the long paths that the dialog may hand back.
    std::vector<wchar_t> path(32768, L'\0');
    initialPath.copy(path.data(), path.size() - 1);
    const std::wstring filterText = filter + L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner.Handle();
    dialog.lpstrFilter = filterText.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return std::wstring(path.data());
}

} // namespace forms
