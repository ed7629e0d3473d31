#include "forms/Files.h"

#include "forms/Error.h"

#include <windows.h>

namespace forms {

namespace {

DWORD AttributesOf(const std::wstring& path) {
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(path.c_str());
}

} // namespace

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so a missing path must be
    // ruled out before the bit is tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PlainFileExists(const std::wstring& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CopyFileReplacing(const std::wstring& from, const std::wstring& to) {
    // A folder as the source is refused here as well, with the same error as a missing file.
    if (!PlainFileExists(from)) throw FileNotFoundError();
    // Windows refuses to replace a read-only file; Wine run by root would
    // replace it, so the attribute is checked here for both.
    const DWORD existing = AttributesOf(to);
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) throw PathFileAccessError();
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) throw PathFileAccessError();
}

void DeletePlainFile(const std::wstring& path) {
    if (PlainFileExists(path)) DeleteFileW(path.c_str());
}

} // namespace forms
