#include "forms/FileDialog.h"

#include "base/Error.h"
#include "base/Handle.h"

#include <commdlg.h>

#include <vector>

namespace forms {

namespace {

using DialogFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialogs' library is loaded when a dialog is first asked for: most
// starts of the program show none, and loading it with the program (and the
// printing library it brings along) would make every start wait for it.
DialogFunction LoadDialogFunction(bool save) {
    static base::UniqueModule library;
    if (!library) {
        // From the system's folder, never from the search path.
        wchar_t folder[MAX_PATH]{};
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) throw base::DllNotFoundError(L"comdlg32.dll");
        library.Reset(LoadLibraryW((std::wstring(folder, length) + L"\\comdlg32.dll").c_str()));
        if (!library) throw base::DllNotFoundError(L"comdlg32.dll");
    }
    const char* name = save ? "GetSaveFileNameW" : "GetOpenFileNameW";
    const auto function =
        reinterpret_cast<DialogFunction>(reinterpret_cast<void*>(GetProcAddress(library.Get(), name)));
    if (!function) throw base::EntryPointError(save ? L"GetSaveFileNameW" : L"GetOpenFileNameW");
    return function;
}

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
    const BOOL chosen = LoadDialogFunction(save)(&dialog);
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
