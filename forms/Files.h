// Finding, copying and deleting files.
#pragma once

#include <string>

namespace forms {

bool FolderExists(const std::wstring& path);
// A file that is not a folder.
bool PlainFileExists(const std::wstring& path);
// Replaces a file of the new name unless it is read-only. Throws
// FileNotFoundError() when there is nothing to copy and PathFileAccessError()
// when the copy cannot be written.
void CopyFileReplacing(const std::wstring& from, const std::wstring& to);
// Deletes the file if it is a plain file; anything else is left alone.
void DeletePlainFile(const std::wstring& path);

} // namespace forms
