#include "forms/FileDialog.h"

#include <commdlg.h>

#include <vector>

namespace forms {

namespace {

std::optional<std::wstring> Choose(HWND owner, const FileDialogDesign& design, bool save) {
    // Long paths fit: the dialog writes up to the buffer's size.
    std::vector<wchar_t> path(32768, L'\0');
    design.fileName.copy(path.data(), std::min(design.fileName.size(), path.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = design.filter.empty() ? nullptr : design.filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = design.folder.empty() ? nullptr : design.folder.c_str();
    dialog.lpstrTitle = design.title.empty() ? nullptr : design.title.c_str();
    dialog.lpstrDefExt = design.extension.empty() ? nullptr : design.extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                   (save ? OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    return std::wstring(path.data());
}

} // namespace

std::optional<std::wstring> ChooseFileToOpen(HWND owner, const FileDialogDesign& design) {
    return Choose(owner, design, false);
}

std::optional<std::wstring> ChooseFileToSave(HWND owner, const FileDialogDesign& design) {
    return Choose(owner, design, true);
}

} // namespace forms
