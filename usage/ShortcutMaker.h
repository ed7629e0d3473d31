// The shortcut maker: turns the chosen option bits and times into a shortcut
// beside the program that starts it with those switches, made by way of a
// temporary shortcut that the link library writes, and reports the outcome.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zentrova {

// What the maker asks of its surroundings: the usage window hands in the
// system's own (SystemShortcutServices), a test its own.
struct ShortcutServices {
    // The temporary folder, ending in a backslash, and the Start menu's
    // Programs folder; "" where the system gives none.
    std::function<std::wstring()> temporaryFolder;
    std::function<std::wstring()> programsFolder;
    // Writes linkName + ".lnk" into the folder named relative to the Programs
    // folder; non-zero on success. May throw base::Error.
    std::function<std::int32_t(const std::wstring& folder, const std::wstring& linkName, const std::wstring& target,
                               const std::wstring& args)>
        createShellLink;
    // A message box with the information icon and the application title.
    std::function<void(const std::wstring& text)> showMessage;
};

// The system folders, the link library and message boxes.
ShortcutServices SystemShortcutServices();

// The name of this process's temporary shortcut, without ".lnk": two copies
// of the program making shortcuts at the same moment never share one.
std::wstring TemporaryLinkName();

class ShortcutMaker {
public:
    // programFolder: the executable's folder, without a backslash at its end;
    // exeFileName: the executable's file name with its extension, which the
    // shortcut starts and whose name without the extension it takes.
    ShortcutMaker(ShortcutServices services, std::wstring programFolder, std::wstring exeFileName,
                  std::wstring temporaryLinkName);

    // Writes the shortcut and shows the success message, or shows the failure
    // message; catches every error on the way. The temporary shortcut is gone
    // before either message shows.
    void MakeShortcut(std::int16_t playType, const std::array<std::int16_t, 3>& times);

private:
    // -1 when the link library reported success, 0 otherwise; errors go to
    // the caller.
    std::int32_t CreateLinkInFolder(const std::wstring& folder, const std::wstring& linkName,
                                    const std::wstring& target, const std::wstring& args);

    ShortcutServices mServices;
    std::wstring mProgramFolder;
    std::wstring mExeFileName;
    std::wstring mLinkName;
};

} // namespace zentrova
