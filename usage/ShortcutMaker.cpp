#include "usage/ShortcutMaker.h"

#include "core/Truth.h"
#include "base/Decimal.h"
#include "base/Error.h"
#include "base/Files.h"
#include "forms/MessageBox.h"
#include "system/SystemFolder.h"
#include "usage/LinkLibrary.h"
#include "usage/RelativeFolder.h"
#include "usage/SwitchText.h"

#include <windows.h>

#include <exception>
#include <optional>

namespace zentrova {

namespace {

constexpr wchar_t kLinkExtension[] = L".lnk";

// Deletes a file left under the temporary shortcut's name, by an earlier run
// or by anyone: it must never pass for the shortcut about to be written.
void ClearTemporaryShortcut(const std::wstring& path) {
    base::DeletePlainFile(path);
    if (base::PlainFileExists(path) || base::FolderExists(path)) throw base::PathFileAccessError();
}

} // namespace

ShortcutServices SystemShortcutServices() {
    ShortcutServices services;
    services.temporaryFolder = [] { return cSystemFolder().Temp(); };
    services.programsFolder = [] { return cSystemFolder().Program(); };
    services.createShellLink = &CreateLinkThroughLibrary;
    services.showMessage = [](const std::wstring& text) { forms::MsgBox(text, MB_OK | MB_ICONINFORMATION); };
    return services;
}

std::wstring TemporaryLinkName() { return L"~lnkTemp-" + base::DecimalText(GetCurrentProcessId()); }

ShortcutMaker::ShortcutMaker(ShortcutServices services, std::wstring programFolder, std::wstring exeFileName,
                             std::wstring temporaryLinkName)
    : mServices(std::move(services)), mProgramFolder(std::move(programFolder)), mExeFileName(std::move(exeFileName)),
      mLinkName(std::move(temporaryLinkName)) {}

void ShortcutMaker::MakeShortcut(std::int16_t playType, const std::array<std::int16_t, 3>& times) {
    // Known once the temporary folder is: the failure path deletes it too.
    std::wstring temporaryShortcut;
    try {
        const std::wstring switches = BuildSwitchText(playType, times);
        const std::wstring temporaryFolder = mServices.temporaryFolder();
        // Without a temporary folder every path below would be read relative
        // to the current folder.
        if (temporaryFolder.empty()) throw base::PathFileAccessError();
        temporaryShortcut = temporaryFolder + mLinkName + kLinkExtension;
        ClearTemporaryShortcut(temporaryShortcut);

        // The file that runs, by its own name: a copy named Zentrova.com gets
        // a shortcut that starts Zentrova.com.
        std::wstring target = mProgramFolder;
        target.append(L"\\");
        std::wstring result = target;
        target.append(mExeFileName);
        result.append(mExeFileName, 0, mExeFileName.find_last_of(L'.')).append(kLinkExtension);

        if (CreateLinkInFolder(temporaryFolder, mLinkName, target, switches) == kFalse) {
            throw base::PathFileAccessError();
        }
        base::CopyFileReplacing(temporaryShortcut, result);
        // Before the message: a program ended while it is open leaves nothing.
        base::DeletePlainFile(temporaryShortcut);
        mServices.showMessage(L"ｼｮｰﾄｶｯﾄ[" + result + L"]を作成しました。");
        return;
    } catch (const std::exception&) {
        // A base::Error as well: every failure ends in the same message.
    }
    if (!temporaryShortcut.empty()) base::DeletePlainFile(temporaryShortcut);
    mServices.showMessage(L"ショートカットを作成できませんでした。");
}

std::int32_t ShortcutMaker::CreateLinkInFolder(const std::wstring& folder, const std::wstring& linkName,
                                               const std::wstring& target, const std::wstring& args) {
    const std::wstring programs = mServices.programsFolder();
    if (!base::FolderExists(folder)) return kFalse;
    const std::optional<std::wstring> relative = RelativeFolder(programs, folder);
    if (!relative) return kFalse;
    return mServices.createShellLink(*relative, linkName, target, args) != 0 ? kTrue : kFalse;
}

} // namespace zentrova
