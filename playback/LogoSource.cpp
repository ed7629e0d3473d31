/*
 * Turns the play type's bits and the files named on the command line into one ordered list; the
 * path callback runs only for kinds whose bit is set, anew at each Select.
 */
#include "playback/LogoSource.h"

#include "core/PlayType.h"
#include "base/TextCase.h"

namespace zentrova {

std::int16_t KindOfNamedFile(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = base::UpperCase(slash == std::wstring::npos ? path : path.substr(slash + 1));
    // For a name of only dots and blanks the search gives npos, and npos + 1 is 0, so the whole
    // name goes.
    name.erase(name.find_last_not_of(L". ") + 1);
    if (name == L"LOGOW.SYS") return 1;
    if (name == L"LOGOS.SYS") return 2;
    return 0;
}

LogoSource::LogoSource(std::function<std::wstring(std::int16_t)> kindPath, std::vector<std::wstring> namedFiles)
    : mKindPath(std::move(kindPath)), mNamedFiles(std::move(namedFiles)) {}

std::vector<Logo> LogoSource::Select(std::int16_t playType) const {
    std::vector<Logo> logos;
    constexpr std::int16_t kKindBits[3] = {ptStarting, ptWaiting, ptShutdown};
    for (std::int16_t kind = 0; kind < 3; ++kind)
        if (playType & kKindBits[kind]) logos.push_back({kind, mKindPath(kind)});
    for (const std::wstring& file : mNamedFiles) logos.push_back({KindOfNamedFile(file), file, true});
    return logos;
}

} // namespace zentrova
