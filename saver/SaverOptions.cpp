/*
 * Edits a copy of the screen saver's settings and hands the result to a save callback on OK. The
 * logo and its file live in mSettings and change as the user clicks, while the frame time and full
 * screen stay in their controls until Chosen gathers them. Cancel only hides the window, so the
 * callback does not run.
 */
#include "saver/SaverOptions.h"

#include "base/Decimal.h"
#include "forms/FileDialog.h"
#include "forms/MessageBox.h"

#include <string>

namespace zentrova {

namespace {

forms::FormDesign OptionsDesign(HWND owner) {
    forms::FormDesign design;
    design.caption = L"Zentrova スクリーン セーバーの設定";
    design.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    design.clientWidthTwips = 5400;
    design.clientHeightTwips = 3720;
    design.startPosition = forms::StartPosition::CenterOwner;
    design.parent = owner;
    return design;
}

// Pairs of a description and its patterns, as the file dialog takes them.
constexpr wchar_t kLogoFilter[] = L"ロゴ ファイル (*.sys;*.bmp)\0*.sys;*.bmp\0すべてのファイル (*.*)\0*.*\0";

// The text for an empty name is for display only; mSettings.file stays empty, which optLogo_Click
// tests.
std::wstring FileCaption(const std::wstring& file) { return file.empty() ? L"(ファイルは選ばれていません)" : file; }

} // namespace

// The controls are declared before mSettings, so they read settings before it is moved from;
// moving mSettings up in the class would break that.
SaverOptionsForm::SaverOptionsForm(SaverSettings settings, HWND owner, std::function<bool(const SaverSettings&)> save)
    : forms::Form(OptionsDesign(owner)),
      lblLogo(*this, L"表示するロゴ", {240, 180, 4920, 255}),
      optLogo{{
          {*this, L"Starting-LOGO 「Windowsを起動しています」", {360, 480, 4800, 255}, 0, 0,
           std::bind_front(&SaverOptionsForm::optLogo_Click, this)},
          {*this, L"Waiting-LOGO 「Windowsを終了しています」", {360, 780, 4800, 255}, 1, 1,
           std::bind_front(&SaverOptionsForm::optLogo_Click, this)},
          {*this, L"Shutdown-LOGO 「電源を切る準備ができました」", {360, 1080, 4800, 255}, 2, 2,
           std::bind_front(&SaverOptionsForm::optLogo_Click, this)},
          {*this, L"ロゴ ファイル", {360, 1380, 3375, 255}, 3, 3,
           std::bind_front(&SaverOptionsForm::optLogo_Click, this)},
      }},
      cmdBrowse(*this, L"参照(&B)...", {3840, 1335, 1320, 345}, 4, forms::ButtonRole::None,
                [this] { cmdBrowse_Click(); }),
      lblFile(*this, FileCaption(settings.file), {600, 1740, 4560, 255}),
      lblTime(*this, L"1コマの表示時間", {240, 2280, 1815, 255}),
      hsbTime(*this, {2160, 2280, 2175, 255}, 5,
              {SaverSettings::kMinFrameTime, SaverSettings::kMaxFrameTime, 10, 100, settings.frameTime}, 0,
              std::bind_front(&SaverOptionsForm::hsbTime_Change, this)),
      lblTimeValue(*this, L" " + base::DecimalText(settings.frameTime), {4440, 2280, 735, 255}),
      lblUnit(*this, L"(ミリ秒)", {4440, 2010, 735, 255}, forms::Alignment::Right),
      chkFullScreen(*this, L"フルスクリーン表示 (オフ: 画面の 1/4 に中央表示)", {240, 2700, 4920, 255}, 6,
                    settings.fullScreen ? forms::CheckBox::kChecked : forms::CheckBox::kUnchecked, 0, nullptr),
      cmdOK(*this, L"OK", {2040, 3180, 1500, 375}, 7, forms::ButtonRole::Default, [this] { cmdOK_Click(); }),
      cmdCancel(*this, L"キャンセル", {3660, 3180, 1500, 375}, 8, forms::ButtonRole::Cancel, [this] { Hide(); }),
      mSettings(std::move(settings)), mSave(std::move(save)) {}

void SaverOptionsForm::Form_Load() { Choose(mSettings.logo); }

void SaverOptionsForm::Choose(std::uint32_t logo) {
    mSettings.logo = logo;
    // Sets every button, so exactly one is on for 0 to 3 and none for a larger number.
    for (std::size_t i = 0; i < optLogo.size(); ++i) optLogo[i].SetValue(i == logo);
}

SaverSettings SaverOptionsForm::Chosen() const {
    // The copy brings the logo and file, which the handlers have already kept up to date.
    SaverSettings chosen = mSettings;
    chosen.frameTime = hsbTime.Value();
    chosen.fullScreen = chkFullScreen.Value() == forms::CheckBox::kChecked;
    return chosen;
}

void SaverOptionsForm::optLogo_Click(std::int16_t Index) {
    // Kept before Choose overwrites it: with button 1 on and no file, a click on button 3 opens
    // the file dialog, and leaving that without a file puts 1 back.
    const std::uint32_t before = mSettings.logo;
    Choose(static_cast<std::uint32_t>(Index));
    // A logo file needs a file: without one chosen, the choice goes back.
    if (mSettings.logo == SaverSettings::kLogoFile && mSettings.file.empty()) {
        cmdBrowse_Click();
        if (mSettings.file.empty()) Choose(before);
    }
}

void SaverOptionsForm::cmdBrowse_Click() {
    forms::FileDialogDesign design;
    design.title = L"ロゴ ファイルを選ぶ";
    // The filter has null characters between its parts, so its length is given; without it the
    // text would end at the first. The 1 taken off is the literal's own terminator.
    design.filter.assign(kLogoFilter, std::size(kLogoFilter) - 1);
    design.fileName = mSettings.file;
    const auto file = forms::ChooseFileToOpen(Handle(), design);
    // File, caption and choice stay as they were, and optLogo_Click relies on the unchanged empty
    // file to go back.
    if (!file) return;
    mSettings.file = *file;
    lblFile.SetCaption(FileCaption(mSettings.file));
    // Browsing also selects the logo file button, whichever was on before.
    Choose(SaverSettings::kLogoFile);
}

void SaverOptionsForm::hsbTime_Change(std::int16_t Index) {
    (void)Index;
    lblTimeValue.SetCaption(L" " + base::DecimalText(hsbTime.Value()));
}

void SaverOptionsForm::cmdOK_Click() {
    // A failed save leaves the dialog open with its choices, to be tried again or cancelled.
    if (!mSave(Chosen())) {
        forms::MsgBox(L"設定を保存できませんでした。");
        return;
    }
    Hide();
}

} // namespace zentrova
