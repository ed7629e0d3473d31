/*
 * Sets the marks and waits for their removal: both functions get the path from MarkPath, and an
 * empty one makes them return at once.
 */
#include "tests/support/BenchMarks.h"

#include <windows.h>

#include <string>

namespace testing_support {

namespace {

// The mark's path, or "" when no folder is named.
std::wstring MarkPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ZENTROVA_BENCH_MARKS", folder, MAX_PATH);
    // A folder name too long for the buffer counts as none.
    if (length == 0 || length >= MAX_PATH) return {};
    return std::wstring(folder) + L"\\" + name;
}

} // namespace

void Mark(const wchar_t* name) {
    const std::wstring path = MarkPath(name);
    if (path.empty()) return;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Closed at once: the file is opened without sharing, so the reader could not remove it while
    // the handle is open.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

void AwaitMarkTaken(const wchar_t* name, unsigned timeoutMs) {
    const std::wstring path = MarkPath(name);
    if (path.empty()) return;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES && GetTickCount64() < end) Sleep(5);
}

} // namespace testing_support
