// The system's dialogs for choosing a file to open or a name to save under.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace forms {

struct FileDialogDesign {
    std::wstring title;
    // Pairs of a description and its patterns, as the system takes them:
    // L"Pictures\0*.png;*.jpg\0All files\0*.*\0".
    std::wstring filter;
    std::wstring folder;        // where it opens; empty for the system's choice
    std::wstring fileName;      // the name it offers
    std::wstring extension;     // added to a name typed without one
};

// The path the user chose, or nothing when the dialog was cancelled. The
// owner takes no input while the dialog is open.
std::optional<std::wstring> ChooseFileToOpen(HWND owner, const FileDialogDesign& design);
// A save dialog does not ask about an existing file: the caller does.
std::optional<std::wstring> ChooseFileToSave(HWND owner, const FileDialogDesign& design);

} // namespace forms
