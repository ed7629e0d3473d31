// Finding, copying and deleting files.
#pragma once

#include "base/Handle.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace base {

bool FolderExists(const std::wstring& path);
// A file that is not a folder.
bool PlainFileExists(const std::wstring& path);
// Replaces a file of the new name unless it is read-only. Throws
// FileNotFoundError() when there is nothing to copy and PathFileAccessError()
// when the copy cannot be written.
void CopyFileReplacing(const std::wstring& from, const std::wstring& to);
// Deletes the file if it is a plain file; anything else is left alone.
void DeletePlainFile(const std::wstring& path);
// Deletes, unless someone has it open, each plain file in the folder whose
// name matches the system's pattern (* and ?) and that the test takes; an
// empty folder names none.
void DeleteUnopenedFiles(const std::wstring& folder, const wchar_t* pattern, bool (*takes)(const wchar_t* name));
// The system's temporary folder, without a backslash at its end; empty where
// the system has none or its path does not fit MAX_PATH.
std::wstring TemporaryFolder();
// Reads the file from its first byte until bytes is full or the file ends;
// how many bytes it read, 0 when the file cannot be opened or is a folder.
std::size_t ReadFileStart(const std::wstring& path, std::span<std::uint8_t> bytes);

// Writes the whole file or nothing: the bytes go into a new file beside it,
// which is then renamed over it in one step, so that a crash or a full disk
// never leaves a half-written file where the old one was. False, with the
// old file as it was and no new file left, when any step fails.
bool WriteFileWhole(const std::wstring& path, std::span<const std::uint8_t> bytes);

// A file that lasts only as long as its owner: the system removes it when the
// last handle to it closes, also when the process is ended from outside.
// While the owner holds it, others may read it or delete it, but not write
// it, and only if they share deleting, so that nobody keeps the file in place;
// whoever does share it may hold it open past the owner, and the file goes
// when they let go.
class TransientFile {
public:
    // Creates the file, or empties the file of that name. Throws
    // PathFileAccessError() when it cannot.
    explicit TransientFile(const std::wstring& path);
    // Writes the bytes from the file's first byte on, keeping its length when
    // that is longer. Throws PathFileAccessError() unless all are written.
    void WriteFromStart(std::span<const std::uint8_t> bytes);
    HANDLE Handle() const noexcept { return mFile.Get(); }

private:
    UniqueFile mFile;
};

} // namespace base
