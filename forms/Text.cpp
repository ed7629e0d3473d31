/*
 * Converts in two passes, one to measure and one to fill a string of exactly that size. Empty text
 * returns early because the Windows calls treat a length of 0 as an error.
 */
#include "forms/Text.h"

#include <windows.h>

#include <cstring>

namespace forms {

std::string ToAnsi(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // With an explicit length no terminator is counted or written, and embedded zeros are
    // converted too. A failure gives 0 and so an empty result.
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, result.data(), needed, nullptr, nullptr);
    return result;
}

std::wstring FromAnsi(const std::string& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, result.data(), needed);
    return result;
}

std::wstring FromAnsiBuffer(const char* buffer, std::size_t size) {
    // The search stops at size, so a buffer without a zero is taken whole; "AB" followed by two
    // zeros gives length 2.
    const void* end = std::memchr(buffer, 0, size);
    const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer) : size;
    return FromAnsi(std::string(buffer, length));
}

} // namespace forms
