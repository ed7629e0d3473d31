#include "usage/Custom.h"

#include "core/Module1.h"
#include "forms/Application.h"
#include "base/Decimal.h"
#include "forms/MessageBox.h"
#include "maker/MakerWindow.h"
#include "usage/Create.h"
#include "usage/HelpText.h"
#include "usage/ShortcutMaker.h"

#include "Version.h"

namespace zentrova {

namespace {

forms::FormDesign CustomDesign() {
    forms::FormDesign design;
    design.caption = L"Zentrova.exeの使い方";
    design.style = WS_OVERLAPPEDWINDOW;
    design.clientWidthTwips = 7440;
    design.clientHeightTwips = 3195;
    design.startPosition = forms::StartPosition::CenterScreen;
    return design;
}

forms::TextBoxDesign HelpBoxDesign() {
    forms::TextBoxDesign design;
    design.multiLine = true;
    design.verticalScrollBar = true;
    design.locked = true;
    // A fixed-pitch font in which a full-width character is two half-width
    // cells: the help text lines up its columns with that.
    design.fontFace = L"ＭＳ ゴシック";
    design.fontPoints = 9;
    design.fontCharset = SHIFTJIS_CHARSET;
    return design;
}

// The program's own icon from the executable's resources. Shared: it lives
// as long as the program and nobody destroys it.
HICON ProgramIcon() {
    return static_cast<HICON>(
        LoadImageW(forms::App::Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, LR_SHARED));
}

} // namespace

// Members are listed front of the stacking order first: the buttons lie over the text box.
CustomForm::CustomForm(CreateForm& options)
    : forms::Form(CustomDesign()),
      cmdCreate(*this, L"ショートカットを作成", {840, 0, 2295, 375}, 2, forms::ButtonRole::None,
                [this] { cmdCreate_Click(); }),
      Command1(*this, L"閉じる", {0, 0, 735, 375}, 1, forms::ButtonRole::Cancel, [this] { Command1_Click(); }),
      Text1(*this, {120, 360, 4335, 2655}, 0, HelpBoxDesign()),
      mOptions(options) {
    SetIcon(ProgramIcon());
    AddWindowMenuItem(L"ロゴを作成(&M)...", [this] { MakeLogoFromChosenPicture(*this); });
    AddWindowMenuItem(L"バージョン情報(&A)...", [this] { mnuAbout_Click(); });
    Form_Initialize();
}

void CustomForm::Form_Initialize() {
    const forms::App::Version version = forms::App::GetVersion();
    mHelpText = BuildHelpText(version.major, version.minor, version.revision);
}

void CustomForm::Form_Load() {
    // The controls take their places before the help text goes in: the box
    // then lays the text out once, at its width in the window, and not once
    // more at its design's width (each line measured in its font).
    Form_Resize();
    Text1.SetText(mHelpText);
}

void CustomForm::Form_Resize() {
    Text1.Move(0, 0, ScaleWidth(), ScaleHeight());
    Command1.Move(10, 10);
    cmdCreate.Move(Command1.Left() + Command1.Width() + 10, 10);
}

void CustomForm::Command1_Click() { Unload(); }

void CustomForm::mnuAbout_Click() {
    const forms::App::Version version = forms::App::GetVersion();
    forms::MsgBox(L"Zentrova バージョン " + base::DecimalText(version.major) + L"." + base::DecimalText(version.minor) +
                  L"." + base::DecimalText(version.revision) +
                  L"\n\nWindows 95/98 のロゴ画面を再生するソフト\n" ZENTROVA_COPYRIGHT
                  L"\nMIT ライセンス（LICENSE.txt）のフリーソフトウェアです。");
}

void CustomForm::cmdCreate_Click() {
    mOptions.SetPlayType(gPlayType);
    const bool ended = mOptions.ShowModal(*this);
    // Closed from outside, this window takes the dialog with it; told to
    // quit, the program ends with the dialog open: both are a cancel.
    if (!ended || !mOptions.Loaded()) mOptions.SetPlayType(-1);
    // 0 is a confirmation with nothing chosen and -1 a cancel: no shortcut then.
    const std::int16_t chosen = mOptions.PlayType();
    if (chosen <= 0) return;
    gPlayType = chosen;
    ShortcutMaker(SystemShortcutServices(), forms::App::Path(), forms::App::ExeFileName(), TemporaryLinkName())
        .MakeShortcut(chosen, gTimes);
}

} // namespace zentrova
