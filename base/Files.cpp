#include "base/Files.h"

#include "base/Decimal.h"
#include "base/Error.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace base {

namespace {

DWORD AttributesOf(const std::wstring& path) {
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(path.c_str());
}

} // namespace

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PlainFileExists(const std::wstring& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CopyFileReplacing(const std::wstring& from, const std::wstring& to) {
    if (!PlainFileExists(from)) throw FileNotFoundError();
    // Windows refuses to replace a read-only file; Wine run by root would
    // replace it, so the attribute is checked here for both.
    const DWORD existing = AttributesOf(to);
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) throw PathFileAccessError();
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) throw PathFileAccessError();
}

TransientFile::TransientFile(const std::wstring& path) {
    // Others may read the frames and delete the file, but not change a frame
    // between its writing and its reading back.
    mFile.Reset(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!mFile) throw PathFileAccessError();
}

void TransientFile::WriteFromStart(std::span<const std::uint8_t> bytes) {
    OVERLAPPED fromStart{};
    DWORD written = 0;
    if (!WriteFile(mFile.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, &fromStart) ||
        written != bytes.size())
        throw PathFileAccessError();
}

void DeletePlainFile(const std::wstring& path) {
    if (PlainFileExists(path)) DeleteFileW(path.c_str());
}

void DeleteUnopenedFiles(const std::wstring& folder, const wchar_t* pattern, bool (*takes)(const wchar_t* name)) {
    // No folder is not the current drive's root.
    if (folder.empty()) return;
    // Built in one buffer: a folder's path and a file name each fit MAX_PATH.
    std::vector<wchar_t> path(folder.size() + 2 + MAX_PATH);
    std::wmemcpy(path.data(), folder.data(), folder.size());
    wchar_t* const name = path.data() + folder.size() + 1;
    name[-1] = L'\\';
    std::wcsncpy(name, pattern, MAX_PATH);
    WIN32_FIND_DATAW found{};
    const UniqueFind search(FindFirstFileW(path.data(), &found));
    if (!search) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !takes(found.cFileName)) continue;
        std::wcsncpy(name, found.cFileName, MAX_PATH);
        const UniqueFile file(CreateFileW(path.data(), DELETE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    } while (FindNextFileW(search.Get(), &found));
}

bool WriteFileWhole(const std::wstring& path, std::span<const std::uint8_t> bytes) {
    if (path.empty() || bytes.size() > MAXDWORD) return false;
    // Beside the target, so that the rename stays on its volume; named after
    // the process, so that two writers never share it.
    const std::wstring temporary = path + L".~" + DecimalText(GetCurrentProcessId()) + L".tmp";
    bool written = false;
    {
        const UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD count = 0;
        written = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                  count == bytes.size() && FlushFileBuffers(file.Get());
    }
    if (written && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

std::wstring TemporaryFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length > MAX_PATH) length = 0;
    if (length > 0 && buffer[length - 1] == L'\\') --length;
    return std::wstring(buffer, length);
}

std::size_t ReadFileStart(const std::wstring& path, std::span<std::uint8_t> bytes) {
    if (path.empty()) return 0;
    // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
    // Sharing deletion too: a file that lasts only as long as its owner
    // (TransientFile) reads as well.
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 0;
    std::size_t total = 0;
    while (total < bytes.size()) {
        DWORD count = 0;
        if (!ReadFile(file.Get(), bytes.data() + total, static_cast<DWORD>(bytes.size() - total), &count, nullptr) ||
            count == 0)
            break;
        total += count;
    }
    return total;
}

} // namespace base
