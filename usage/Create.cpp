#include "usage/Create.h"

#include "core/Module1.h"
#include "base/Decimal.h"

#include <functional>
#include <string>

namespace zentrova {

namespace {

using forms::CheckBox;

forms::FormDesign CreateDesign() {
    forms::FormDesign design;
    design.caption = L"ショートカットの作成";
    // Sizable, but the controls stay where they are: nothing handles a resize.
    // A popup, as dialogs are: under Wine a window manager then takes the owned
    // window for a dialog of the usage window and makes it the active window.
    design.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    design.clientWidthTwips = 4680;
    design.clientHeightTwips = 3570;
    design.startPosition = forms::StartPosition::CenterOwner;
    return design;
}

// A number with its sign place in front: a blank, or "-" for a negative one.
std::wstring SignedText(std::int16_t value) { return (value >= 0 ? L" " : L"") + base::DecimalText(value); }

} // namespace

CreateForm::CreateForm()
    : forms::Form(CreateDesign()),
      chkKind{{
          {*this, L"Starting-LOGO 「Windowsを起動しています」", {240, 240, 4095, 255}, 0, CheckBox::kUnchecked, 0,
           std::bind_front(&CreateForm::chkKind_Click, this)},
          {*this, L"Waiting-LOGO 「Windowsを終了しています」", {240, 960, 4095, 255}, 1, CheckBox::kUnchecked, 1,
           std::bind_front(&CreateForm::chkKind_Click, this)},
          {*this, L"Shutdown-LOGO 「電源を切る準備ができました」", {240, 1320, 4095, 255}, 2, CheckBox::kUnchecked,
           2, std::bind_front(&CreateForm::chkKind_Click, this)},
          {*this, L"フルスクリーン表示", {240, 1680, 3375, 255}, 3, CheckBox::kUnchecked, 3,
           std::bind_front(&CreateForm::chkKind_Click, this)},
          // Under the starting-logo box, as it belongs to that logo, but fifth in the tab order.
          {*this, L"すべてのフレームを表示", {720, 600, 3735, 255}, 4, CheckBox::kGrayed, 4,
           std::bind_front(&CreateForm::chkKind_Click, this)},
      }},
      Label3(*this, L"(ミリ秒)", {3960, 1800, 615, 255}, forms::Alignment::Right),
      Label1{{
          {*this, L"起動ﾌﾚｰﾑ表示間隔", {240, 2040, 1815, 255}},
          {*this, L"待ちロゴ表示時間", {240, 2400, 1815, 255}},
          {*this, L"終了ロゴ表示時間", {240, 2760, 1815, 255}},
      }},
      hsbTime{{
          {*this, {2160, 2040, 1815, 255}, 7, {50, 500, 10, 50, 200}, 0,
           std::bind_front(&CreateForm::hsbTime_Change, this)},
          {*this, {2160, 2400, 1815, 255}, 9, {1000, 5000, 100, 1000, 1500}, 1,
           std::bind_front(&CreateForm::hsbTime_Change, this)},
          {*this, {2160, 2760, 1815, 255}, 10, {1000, 5000, 100, 1000, 1200}, 2,
           std::bind_front(&CreateForm::hsbTime_Change, this)},
      }},
      Label2{{
          {*this, L" 200", {4080, 2040, 615, 255}},
          {*this, L" 1500", {4080, 2400, 615, 255}},
          {*this, L" 1200", {4080, 2760, 615, 255}},
      }},
      cmdOK(*this, L"作成", {240, 3120, 2175, 375}, 5, forms::ButtonRole::Default, [this] { cmdOK_Click(); }),
      cmdNO(*this, L"キャンセル", {2520, 3120, 1935, 375}, 6, forms::ButtonRole::Cancel, [this] { cmdNO_Click(); }) {}

void CreateForm::SetPlayType(std::int16_t iType) { mPlayType = iType; }

std::int16_t CreateForm::PlayType() const { return mPlayType; }

void CreateForm::chkKind_Click(std::int16_t Index) {
    if (Index != 0) return;
    // The all-frames box belongs to the starting logo: offered with it, greyed without it.
    if (chkKind[0].Value() == CheckBox::kChecked) chkKind[4].SetValue(CheckBox::kChecked);
    else chkKind[4].SetValue(CheckBox::kGrayed);
}

void CreateForm::cmdNO_Click() {
    SetPlayType(-1);
    Hide();
    FocusOwner();
}

void CreateForm::cmdOK_Click() {
    // A greyed box counts as not chosen.
    std::int16_t bits = 0;
    for (std::size_t i = 0; i < chkKind.size(); ++i) {
        if (chkKind[i].Value() == CheckBox::kChecked) bits = static_cast<std::int16_t>(bits + (1 << i));
    }
    SetPlayType(bits);
    for (std::size_t i = 0; i < hsbTime.size(); ++i) gTimes[i] = hsbTime[i].Value();
    Hide();
    FocusOwner();
}

void CreateForm::FocusOwner() {
    if (forms::Form* owner = Owner()) owner->SetFocus();
}

// Runs at the first showing only: later showings keep what the user left.
void CreateForm::Form_Load() {
    // The usage window's icon: the dialog is shown owned by it.
    if (const forms::Form* owner = Owner()) SetIcon(owner->Icon());
    for (std::size_t i = 0; i < chkKind.size(); ++i)
        chkKind[i].SetValue((PlayType() & (1 << i)) != 0 ? CheckBox::kChecked : CheckBox::kUnchecked);
    if (chkKind[0].Value() == CheckBox::kUnchecked) chkKind[4].SetValue(CheckBox::kGrayed);
}

// The close box counts as a cancel: PlayType becomes -1, gTimes stays, and
// the dialog only hides, keeping its boxes and scroll bars for the next showing.
void CreateForm::Form_Unload(std::int16_t& Cancel) {
    Cancel = kTrue;
    cmdNO_Click();
}

void CreateForm::hsbTime_Change(std::int16_t Index) {
    const auto i = static_cast<std::size_t>(Index);
    Label2[i].SetCaption(SignedText(hsbTime[i].Value()));
}

} // namespace zentrova
