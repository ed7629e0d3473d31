// What the running program knows of itself.
#pragma once

#include <windows.h>

#include <string>

namespace forms::App {

// The folder of the running executable, without a backslash at its end.
std::wstring Path();
// The executable's file name as it is on the disk, with its extension if it
// has one (Zentrova.exe, Zentrova.com).
std::wstring ExeFileName();
// The title that message boxes carry: the program's name.
std::wstring Title();

struct Version {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned revision = 0;
};
// Read from the executable's version resource (major, minor, revision);
// all 0 when it has none.
Version GetVersion();

// The argument text of the command line, without the program's own name and
// the blanks after it.
std::wstring CommandLine();

HINSTANCE Instance();

} // namespace forms::App
