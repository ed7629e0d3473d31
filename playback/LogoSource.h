// Which logo files a run plays, and as which kind of logo.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zentrova {

struct Logo {
    std::int16_t kind;  // 0 starting, 1 waiting, 2 shutdown: picks its time
    std::wstring path;
    bool named = false; // named on the command line rather than the system's
};

// A named file plays as the kind whose system file has its name: logow.sys
// as a waiting logo, logos.sys as a shutdown logo, any other as a starting one.
// The name is taken as Windows opens it: in any case, and without the dots
// and blanks that Windows drops from its end.
std::int16_t KindOfNamedFile(const std::wstring& path);

class LogoSource {
public:
    // kindPath gives the file of each logo kind that the switches select.
    LogoSource(std::function<std::wstring(std::int16_t kind)> kindPath, std::vector<std::wstring> namedFiles);

    // The kinds that playType selects, starting, waiting, shutdown, then the
    // named files in the order named.
    std::vector<Logo> Select(std::int16_t playType) const;

private:
    std::function<std::wstring(std::int16_t)> mKindPath;
    std::vector<std::wstring> mNamedFiles;
};

} // namespace zentrova
