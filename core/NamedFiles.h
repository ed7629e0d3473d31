// Logo files named on the command line, as Windows passes them when files are
// dropped onto the program or opened with it: after any switches, each path
// in double quotes when it holds a blank.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zentrova {

struct NamedFiles {
    std::wstring switches;            // the text with the named files taken out
    std::vector<std::wstring> files;  // in the order named
};

// Takes out every token (a quoted string, or a run of non-blank characters)
// that isFile accepts; everything else, the blanks included, stays as it was,
// so that what is left reads as the same switches without the files would. A
// token that begins with "/" is a switch, since "/L" would otherwise name a
// file "L" in the root of the current drive; only one that holds a further
// "/" and names a file is that file: a Linux path under Wine
// (/home/me/logos/rainbow.sys), which no switch spells.
NamedFiles TakeOutNamedFiles(const std::wstring& commandLine,
                             const std::function<bool(const std::wstring& path)>& isFile);

} // namespace zentrova
