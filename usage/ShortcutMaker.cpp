// The shortcut maker: the members of the usage window behind its button
// "ショートカットを作成".
#include "usage/Custom.h"

#include "app/Module1.h"
#include "forms/Application.h"
#include "forms/Error.h"
#include "forms/Files.h"
#include "forms/MessageBox.h"
#include "forms/Text.h"
#include "system/SystemFolder.h"
#include "usage/Create.h"
#include "usage/LinkLibrary.h"
#include "usage/RelativeFolder.h"
#include "usage/SwitchText.h"

#include <exception>
#include <optional>

namespace zentrova {

namespace {

constexpr wchar_t kLinkName[] = L"~lnkTemp";
constexpr wchar_t kLinkExtension[] = L".lnk";

} // namespace

void CustomForm::cmdCreate_Click() {
    CreateForm& dialog = Create();
    dialog.SetPlayType(gPlayType);
    dialog.ShowModal();
    // 0 is a confirmation with nothing chosen and -1 a cancel: no shortcut then.
    const std::int16_t chosen = dialog.PlayType();
    if (chosen <= 0) return;
    gPlayType = chosen;
    MakeShortcut(chosen);
}

void CustomForm::MakeShortcut(std::int16_t playType) {
    // Known once the temporary folder is: the failure path deletes it too.
    std::wstring temporaryShortcut;
    try {
        const std::wstring switches = BuildSwitchText(playType, gTimes);
        const std::wstring temporaryFolder = cSystemFolder().Temp();
        // Without a temporary folder every path below would be read relative
        // to the current folder.
        if (temporaryFolder.empty()) throw forms::PathFileAccessError();
        temporaryShortcut = temporaryFolder + kLinkName + kLinkExtension;

        const std::wstring program = forms::App::Path() + L"\\" + forms::App::ExeName();
        const std::wstring target = program + L".exe";
        const std::wstring result = program + kLinkExtension;

        // Whether the library wrote the shortcut shows in the copy.
        CreateLinkInFolder(temporaryFolder, kLinkName, target, switches);
        forms::CopyFileReplacing(temporaryShortcut, result);

        forms::MsgBox(L"ｼｮｰﾄｶｯﾄ[" + result + L"]を作成しました。", MB_OK | MB_ICONINFORMATION);
        forms::DeletePlainFile(temporaryShortcut);
        return;
    } catch (const forms::Error&) {
    } catch (const std::exception&) {
    }
    forms::MsgBox(L"ショートカットを作成できませんでした。", MB_OK | MB_ICONINFORMATION);
    if (!temporaryShortcut.empty()) forms::DeletePlainFile(temporaryShortcut);
}

std::int32_t CustomForm::CreateLinkInFolder(std::wstring folder, std::wstring linkName, std::wstring target,
                                            std::wstring args) {
    const std::wstring programs = cSystemFolder().Program();
    if (!forms::FolderExists(folder)) return kFalse;
    const std::optional<std::wstring> relative = RelativeFolder(programs, folder);
    if (!relative) return kFalse;
    const std::int32_t written =
        fCreateShellLink(forms::ToAnsi(*relative), forms::ToAnsi(linkName), forms::ToAnsi(target), forms::ToAnsi(args));
    return written != 0 ? kTrue : kFalse;
}

} // namespace zentrova
