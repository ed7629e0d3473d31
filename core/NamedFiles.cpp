/*
 * Walks the command line once, token by token: a token goes to files if MayNameFile and then
 * isFile accept it, and otherwise to switches unchanged.
 */
#include "core/NamedFiles.h"

#include <cstddef>

namespace zentrova {

namespace {

bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

bool MayNameFile(const std::wstring& token) {
    if (token.empty()) return false;
    // "/L" is refused without asking isFile, while "/home/a.sys" has a second slash and goes on to
    // it.
    return token.front() != L'/' || token.find(L'/', 1) != std::wstring::npos;
}

} // namespace

NamedFiles TakeOutNamedFiles(const std::wstring& commandLine,
                             const std::function<bool(const std::wstring&)>& isFile) {
    NamedFiles result;
    const std::size_t n = commandLine.size();
    std::size_t i = 0;
    while (i < n) {
        if (IsBlank(commandLine[i])) {
            result.switches += commandLine[i++];
            continue;
        }
        const std::size_t begin = i;
        std::wstring path;
        if (commandLine[i] == L'"') {
            // An unclosed quote runs to the end, as Windows reads it.
            const std::size_t close = commandLine.find(L'"', i + 1);
            const std::size_t end = close == std::wstring::npos ? n : close;
            path = commandLine.substr(i + 1, end - i - 1);
            // The closing quote ends the token even when no blank follows it.
            i = close == std::wstring::npos ? n : close + 1;
        } else {
            while (i < n && !IsBlank(commandLine[i])) ++i;
            path = commandLine.substr(begin, i - begin);
        }
        if (MayNameFile(path) && isFile(path)) {
            result.files.push_back(std::move(path));
        } else {
            // Copied from begin rather than from path, so that a refused token keeps its quotes.
            result.switches.append(commandLine, begin, i - begin);
        }
    }
    return result;
}

} // namespace zentrova
