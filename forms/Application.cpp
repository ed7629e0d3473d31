#include "forms/Application.h"

#include <cstring>

namespace forms::App {

namespace {

std::wstring ModulePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::wstring Path() {
    std::wstring path = ModulePath();
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring ExeFileName() {
    std::wstring path = ModulePath();
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring Title() { return L"Zentrova"; }

Version GetVersion() {
    // The executable's own resource, as the loader mapped it: no library
    // beyond kernel32 is needed, so none can be planted beside the program.
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(self, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    HGLOBAL loaded = resource ? LoadResource(self, resource) : nullptr;
    const auto* block = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    if (!block) return {};
    // The block starts with its length, the length of its value and its type
    // (three 16-bit numbers) and the key "VS_VERSION_INFO" with its end mark;
    // the fixed part follows on the next 4-byte boundary.
    constexpr std::size_t kValueAt = (3 * sizeof(WORD) + sizeof L"VS_VERSION_INFO" + 3) / 4 * 4;
    const DWORD size = SizeofResource(self, resource);
    if (size < kValueAt + sizeof(VS_FIXEDFILEINFO)) return {};
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, block + kValueAt, sizeof info);
    if (info.dwSignature != 0xFEEF04BD) return {};
    return Version{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS)};
}

namespace {

std::wstring ArgumentsOf(const std::wstring& line) {
    std::size_t i = 0;
    if (i < line.size() && line[i] == L'"') {
        const auto close = line.find(L'"', 1);
        i = close == std::wstring::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && line[i] != L' ' && line[i] != L'\t') ++i;
    }
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
    return line.substr(i);
}

} // namespace

std::wstring CommandLine() { return ArgumentsOf(GetCommandLineW()); }

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

} // namespace forms::App
