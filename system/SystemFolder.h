// Where the system keeps some of its folders: three of the shell's special
// folders, the temporary folder, and fresh temporary file names. Every read
// asks the system anew; an answer the system cannot give is the empty text.
#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

class cSystemFolder {
public:
    // The Start menu's Startup and Programs folders and the desktop, without a
    // backslash at the end.
    std::wstring Startup() const;
    std::wstring Program() const;
    std::wstring Desktop() const;
    // Ends in a backslash, as the system reports it.
    std::wstring Temp() const;
    // A new, empty file in the temporary folder whose name starts with "~SC".
    // It stays on the disk: deleting it is the caller's affair.
    std::wstring TempFileName() const;

private:
    std::wstring GetSpecialFolder(std::int32_t csidl) const;
};

} // namespace zentrova
