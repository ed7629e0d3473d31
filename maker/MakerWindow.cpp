/*
 * Runs the window in which a picture is made into a logo, previewed, played and saved. Each
 * control changes the recipe and asks for a rebuild, which makes the logo, writes it to a
 * temporary file and loads the animation frames from there; a timer then draws them in turn.
 * Building and playing both handle window events, so handlers can run in the middle of them, and
 * flags and checks that the window is still loaded guard those places. The functions at the end
 * decide whether a path needs the maker and open it.
 */
#include "maker/MakerWindow.h"

#include "core/Module1.h"
#include "core/PlayType.h"
#include "forms/Application.h"
#include "base/Com.h"
#include "base/Decimal.h"
#include "forms/ControlClasses.h"
#include "forms/Events.h"
#include "forms/FileDialog.h"
#include "forms/MessageBox.h"
#include "base/PictureLayout.h"
#include "forms/Screen.h"
#include "maker/MakeLogo.h"
#include "maker/WicPictureDecoder.h"
#include "playback/LogoFile.h"
#include "playback/LogoSource.h"
#include "playback/Splash.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace zentrova {

namespace {

using forms::OptionButton;

// Indexed by the recipe's kind, as are the file names below, the kind options and kDefaultTimes.
// All must keep the same order.
constexpr std::array<std::int16_t, 3> kKindBits = {ptStarting, ptWaiting, ptShutdown};
const std::array<const wchar_t*, 3> kKindFileNames = {L"logo.sys", L"logow.sys", L"logos.sys"};

// Sizes are in twips, 15 to a pixel at 96 DPI, so the client area is 568 x 312 pixels there.
forms::FormDesign MakerDesign() {
    forms::FormDesign design;
    design.caption = L"ロゴの作成";
    design.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    design.clientWidthTwips = 8520;
    design.clientHeightTwips = 4680;
    design.startPosition = forms::StartPosition::CenterOwner;
    // The preview is drawn into the window's backing image, as the playback draws.
    design.autoRedraw = true;
    return design;
}

// The preview at the 4:3 shape in which a logo is shown: 320 x 240 pixels
// at 96 DPI.
constexpr forms::ControlPlace kPreview{120, 120, 4800, 3600};

std::wstring FileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The picture's own colours come first, so a position in the list is the preset number that
// BandColours takes: 0 for the picture, 1 and up for the presets.
std::vector<std::wstring> BandChoices() {
    std::vector<std::wstring> choices{L"画像の色"};
    for (const std::wstring& name : maker::BandPresetNames()) choices.push_back(name);
    return choices;
}

// The settings the player reads, as a run without switches has them, for
// as long as the maker builds or plays a logo: what the program was started
// with (/A, /F, /T1:) is not what the logo will be played with.
class PlainSettings {
public:
    // The initialisers copy the old values before the body replaces them, and the destructor puts
    // them back on every way out of the scope.
    explicit PlainSettings(std::int16_t playType) : mPlayType(gPlayType), mTimes(gTimes) {
        gPlayType = playType;
        gTimes = kDefaultTimes;
    }
    PlainSettings(const PlainSettings&) = delete;
    PlainSettings& operator=(const PlainSettings&) = delete;
    ~PlainSettings() {
        gPlayType = mPlayType;
        gTimes = mTimes;
    }

private:
    std::int16_t mPlayType;
    std::array<std::int16_t, 3> mTimes;
};

std::wstring PreviewLogoPath() {
    std::wstring path = base::TemporaryFolder();
    // The process id keeps two makers running at once from writing to the same file.
    path.append(L"\\~make-").append(base::DecimalText(GetCurrentProcessId())).append(L".tmp");
    return path;
}

// Pairs of label and pattern, separated by null characters. They must be copied by length, since a
// plain string copy would stop at the first null.
const wchar_t kPictureFilter[] =
    L"画像 (*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.bmp;*.ico)\0*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.bmp;*.ico\0"
    L"すべてのファイル (*.*)\0*.*\0";
const wchar_t kLogoFilter[] = L"ロゴ (*.sys)\0*.sys\0ビットマップ (*.bmp)\0*.bmp\0すべてのファイル (*.*)\0*.*\0";

} // namespace

// The options of a group carry the numbers 0, 1, 2 in array order. The click handlers turn that
// number into a kind or an enum value, and ShowChoices compares the array position with the same
// value, so the two must agree. The frames are built from mProgramFolder, which therefore has to
// be declared before mFrames.
MakerForm::MakerForm(std::wstring picturePath, maker::Picture picture, std::wstring programFolder)
    : forms::Form(MakerDesign()),
      lblPicture(*this, L"", {120, 3780, 4800, 255}),
      lblKind(*this, L"ロゴの種類", {5160, 120, 3240, 255}),
      optKind{{
          {*this, L"起動ロゴ (logo.sys)", {5280, 390, 3120, 255}, 0, 0,
           std::bind_front(&MakerForm::optKind_Click, this)},
          {*this, L"待ちロゴ (logow.sys)", {5280, 660, 3120, 255}, 1, 1,
           std::bind_front(&MakerForm::optKind_Click, this)},
          {*this, L"終了ロゴ (logos.sys)", {5280, 930, 3120, 255}, 2, 2,
           std::bind_front(&MakerForm::optKind_Click, this)},
      }},
      lblFit(*this, L"画像の合わせ方", {5160, 1260, 3240, 255}),
      optFit{{
          {*this, L"画像全体 (余白をつける)", {5280, 1530, 3120, 255}, 3, 0,
           std::bind_front(&MakerForm::optFit_Click, this)},
          {*this, L"画面いっぱい (はみ出しを切る)", {5280, 1800, 3120, 255}, 4, 1,
           std::bind_front(&MakerForm::optFit_Click, this)},
      }},
      lblAnimation(*this, L"アニメーション", {5160, 2130, 3240, 255}),
      optAnimation{{
          {*this, L"なし (静止画)", {5280, 2400, 3120, 255}, 5, 0,
           std::bind_front(&MakerForm::optAnimation_Click, this)},
          {*this, L"帯:", {5280, 2700, 1080, 255}, 6, 1, std::bind_front(&MakerForm::optAnimation_Click, this)},
          {*this, L"すべての色", {5280, 3030, 3120, 255}, 8, 2,
           std::bind_front(&MakerForm::optAnimation_Click, this)},
      }},
      cboBand(*this, {6420, 2655, 1980, 2400}, 7, BandChoices(), [this] { cboBand_Change(); }),
      chkDither(*this, L"ディザリング", {5160, 3390, 3240, 255}, 9, forms::CheckBox::kChecked, 0,
                std::bind_front(&MakerForm::chkDither_Click, this)),
      cmdSave(*this, L"保存", {4440, 4140, 1215, 375}, 11, forms::ButtonRole::Default, [this] { cmdSave_Click(); }),
      cmdSaveAs(*this, L"名前を付けて保存...", {5760, 4140, 1815, 375}, 12, forms::ButtonRole::None,
                [this] { cmdSaveAs_Click(); }),
      cmdPlay(*this, L"再生", {120, 4140, 1215, 375}, 10, forms::ButtonRole::None, [this] { cmdPlay_Click(); }),
      cmdClose(*this, L"閉じる", {7680, 4140, 735, 375}, 13, forms::ButtonRole::Cancel, [this] { cmdClose_Click(); }),
      tmrPreview(*this, [this] { tmrPreview_Timer(); }),
      mPicturePath(std::move(picturePath)), mPicture(std::move(picture)), mProgramFolder(std::move(programFolder)),
      mLogoPath(PreviewLogoPath()), mFrames(FrameFilePathIn(mProgramFolder)) {
    // A photograph looks best dithered.
    mRecipe.animation = maker::DefaultAnimation(mRecipe.kind);
    mRecipe.dither = true;
}

void MakerForm::Form_Load() {
    lblPicture.SetCaption(L"画像: " + FileNameOf(mPicturePath));
    ShowChoices();
    // Remake writes through this object, so it must exist before the first build.
    mLogoFile = std::make_unique<base::TransientFile>(mLogoPath);
    Remake();
}

void MakerForm::Form_Unload(std::int16_t& Cancel) {
    (void)Cancel;
    // The timer stops before the preview's file is let go, so no tick draws while the window is
    // being taken down.
    tmrPreview.SetEnabled(false);
    mLogoFile.reset();
}

// The recipe is what counts and the controls follow it. One choice can alter another group, as a
// new kind resets the animation, so all of them are set again.
void MakerForm::ShowChoices() {
    for (std::size_t i = 0; i < optKind.size(); ++i) optKind[i].SetValue(static_cast<int>(i) == mRecipe.kind);
    for (std::size_t i = 0; i < optFit.size(); ++i) optFit[i].SetValue(static_cast<maker::Fit>(i) == mRecipe.fit);
    for (std::size_t i = 0; i < optAnimation.size(); ++i)
        optAnimation[i].SetValue(static_cast<maker::Animation>(i) == mRecipe.animation);
    cboBand.SetListIndex(mRecipe.bandColours);
    chkDither.SetValue(mRecipe.dither ? forms::CheckBox::kChecked : forms::CheckBox::kUnchecked);
}

// Building the frames handles pending events, as the player's build does: a
// choice made meanwhile is made into a logo once this build is done.
void MakerForm::Remake() {
    // A click handled during LoadLogo arrives here while the outer call is still at work. It just
    // leaves a mark, and the outer loop builds again from the recipe as it then stands, so several
    // clicks cost one more pass.
    if (mBuilding) {
        mRemakeDue = true;
        return;
    }
    // The frames are about to be replaced, and a tick during the build would draw from a half-made
    // set.
    tmrPreview.SetEnabled(false);
    mBuilding = true;
    bool built = false;
    do {
        // Cleared before the recipe is read: a choice that comes in later in this pass sets it
        // again and is not lost.
        mRemakeDue = false;
        mLogo = maker::MakeLogo(mPicture, mRecipe);
        // LoadLogo takes a path, so the new bytes have to be in the file first.
        mLogoFile->WriteFromStart(mLogo);
        // The frames as the player builds them: 20 for a rotation, as played without /A.
        const std::optional<std::int16_t> lastFrame = mFrames.LoadLogo(mLogoPath, LogoModuleRecords(), 0, true);
        // The last pass alone decides. When it fails, the timer stays off and the old frame count
        // is kept.
        built = lastFrame.has_value();
        if (built) mLastFrame = *lastFrame;
    } while (mRemakeDue && Loaded());
    mBuilding = false;
    // The window can be closed during the build; nothing may be drawn or timed after that.
    if (!built || !Loaded()) return;
    mFrameNo = 0;
    // Draws the first frame at once instead of after a whole interval.
    tmrPreview_Timer();
    tmrPreview.SetInterval(kDefaultTimes[static_cast<std::size_t>(mRecipe.kind)]);
    tmrPreview.SetEnabled(true);
}

// Draws the current frame and moves on. With 19 as the last frame the count runs 0 to 19 and
// starts over; the test comes before drawing, so the count may rest one past the end between
// ticks.
void MakerForm::tmrPreview_Timer() {
    // The playback's drawing of the frame, over the preview, again and again.
    if (mFrameNo > mLastFrame) mFrameNo = 0;
    const int x = forms::Screen::TwipsToPixelsX(kPreview.left);
    const int y = forms::Screen::TwipsToPixelsY(kPreview.top);
    const int width = forms::Screen::TwipsToPixelsX(kPreview.width);
    const int height = forms::Screen::TwipsToPixelsY(kPreview.height);
    // All 320 x 400 pixels of the frame are squeezed into the preview's 4:3 area, 240 pixels high
    // at 96 DPI.
    PaintPicture(mFrames.Frame(static_cast<std::size_t>(mFrameNo)), x, y, width, height, 0, 0, 320, 400, SRCCOPY);
    ++mFrameNo;
}

// Each kind comes with its usual animation, which the user may change.
void MakerForm::optKind_Click(std::int16_t Index) {
    mRecipe.kind = Index;
    // This replaces an animation picked earlier, and ShowChoices then moves the mark in that
    // group.
    mRecipe.animation = maker::DefaultAnimation(Index);
    ShowChoices();
    Remake();
}

void MakerForm::optFit_Click(std::int16_t Index) {
    mRecipe.fit = static_cast<maker::Fit>(Index);
    ShowChoices();
    Remake();
}

void MakerForm::optAnimation_Click(std::int16_t Index) {
    mRecipe.animation = static_cast<maker::Animation>(Index);
    ShowChoices();
    Remake();
}

// Choosing the band's colours chooses the band.
void MakerForm::cboBand_Change() {
    mRecipe.bandColours = cboBand.ListIndex();
    mRecipe.animation = maker::Animation::Band;
    ShowChoices();
    Remake();
}

void MakerForm::chkDither_Click(std::int16_t Index) {
    (void)Index;
    // No other control depends on dithering, so ShowChoices is not needed here.
    mRecipe.dither = chkDither.Value() == forms::CheckBox::kChecked;
    Remake();
}

// Saves the logo under the given path and tells three outcomes apart: written, kept because the
// user declined to replace a file, or refused by the system. No is the default button, so a hasty
// Enter does not overwrite anything.
MakerForm::Written MakerForm::WriteLogo(const std::wstring& path) {
    if (base::PlainFileExists(path) &&
        forms::MsgBox(L"「" + path + L"」はすでにあります。\r\n置き換えますか?",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return Written::Kept;
    // A choice made while the preview was being built is not in mLogo yet.
    const std::vector<std::uint8_t> logo = mRemakeDue ? maker::MakeLogo(mPicture, mRecipe) : mLogo;
    return base::WriteFileWhole(path, logo) ? Written::Yes : Written::Refused;
}

void MakerForm::cmdSave_Click() {
    const std::wstring folder = mProgramFolder + L"\\logos";
    const std::wstring path = folder + L"\\" + kKindFileNames[static_cast<std::size_t>(mRecipe.kind)];
    // The result is not checked: the call also fails when the folder exists already, and a folder
    // that cannot be made shows up as a refused write.
    CreateDirectoryW(folder.c_str(), nullptr);
    switch (WriteLogo(path)) {
    case Written::Yes:
        forms::MsgBox(L"「" + path + L"」に保存しました。");
        return;
    case Written::Kept:
        return;
    case Written::Refused:
        // A refusal here leads on to the dialog, where another folder can be chosen.
        if (forms::MsgBox(L"「" + path + L"」に保存できませんでした。\r\n別の場所に保存しますか?",
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
            cmdSaveAs_Click();
        return;
    }
}

void MakerForm::cmdSaveAs_Click() {
    forms::FileDialogDesign design;
    design.title = L"名前を付けて保存";
    // The count leaves out the literal's own final null, which the string supplies again; the
    // nulls inside are kept.
    design.filter.assign(kLogoFilter, std::size(kLogoFilter) - 1);
    design.fileName = kKindFileNames[static_cast<std::size_t>(mRecipe.kind)];
    design.extension = L"sys";
    const std::optional<std::wstring> path = forms::ChooseFileToSave(Handle(), design);
    if (!path) return;
    switch (WriteLogo(*path)) {
    case Written::Yes:
        forms::MsgBox(L"「" + *path + L"」に保存しました。");
        return;
    case Written::Kept:
        return;
    case Written::Refused:
        // Unlike cmdSave_Click, this ends with the message, so a refused write does not reopen the
        // dialog.
        forms::MsgBox(L"「" + *path + L"」に保存できませんでした。");
        return;
    }
}

void MakerForm::cmdPlay_Click() {
    // The player would build its frames over the preview's own build.
    if (mBuilding) return;
    // As the playback window plays the kind's logo with the default time,
    // with this window out of reach meanwhile.
    tmrPreview.SetEnabled(false);
    SetEnabled(false);
    {
        // Declared before the player, so it is destroyed after it: the plain settings hold until
        // the player is gone.
        const PlainSettings settings(kKindBits[static_cast<std::size_t>(mRecipe.kind)]);
        // The player reads the preview's temporary file whichever kind it asks for, and works with
        // the preview's own frame store.
        SplashForm player(LogoSource([this](std::int16_t) { return mLogoPath; }, {}), mFrames);
        player.Load();
        forms::PumpWhile([&player] { return player.Playing(); });
        // The player has rebuilt the shared frames, so the preview takes over its last frame
        // number.
        mLastFrame = gLastFrame;
    }
    // Events were handled during playing, so this window may be gone by now; its controls must
    // then be left alone.
    if (!Loaded()) return;
    SetEnabled(true);
    SetFocus();
    mFrameNo = 0;
    tmrPreview.SetEnabled(true);
}

void MakerForm::cmdClose_Click() { Unload(); }

// A path passes if it can be read as a logo file and the result can also be laid out as a picture.
// The records are the ones Remake loads through, so the check overwrites what they held.
bool PlaysAsLogo(const std::wstring& path) {
    const LogoRecords records = LogoModuleRecords();
    return ReadLogoFile(path, base::ReadFileStart, records) &&
           base::LayOutPicture(FrameFileBytes(records), kFrameLayout).has_value();
}

namespace {

void ShowMaker(const std::wstring& path, maker::Picture picture, const forms::Form* owner) {
    MakerForm maker(path, std::move(picture), forms::App::Path());
    if (owner) maker.ShowModal(*owner);
    else maker.ShowModal();
}

} // namespace

// The picture is decoded before any window opens, so a file that cannot be read ends with the
// message alone.
void MakeLogoFrom(const std::wstring& picturePath, const forms::Form* owner) {
    maker::Picture picture;
    if (!maker::WicPictureDecoder().Decode(picturePath, picture)) {
        forms::MsgBox(L"「" + picturePath + L"」は画像として読み込めませんでした。\r\n"
                      L"壊れているか、対応していない形式のファイルです。ロゴは作成していません。");
        return;
    }
    ShowMaker(picturePath, std::move(picture), owner);
}

void MakeLogoFromChosenPicture(const forms::Form& owner) {
    forms::FileDialogDesign design;
    design.title = L"ロゴにする画像を開く";
    design.filter.assign(kPictureFilter, std::size(kPictureFilter) - 1);
    const std::optional<std::wstring> path = forms::ChooseFileToOpen(owner.Handle(), design);
    // Cancelling the dialog gives no path, and nothing happens.
    if (path) MakeLogoFrom(*path, &owner);
}

// Opens the maker for the first named file that is no playable logo but does decode as a picture;
// later ones are not looked at. True means that a maker was shown, false that none of the files
// led to one.
bool MakeLogoFromNamedFiles(const std::vector<std::wstring>& namedFiles) {
    std::vector<std::wstring> candidates;
    for (const std::wstring& path : namedFiles)
        if (!PlaysAsLogo(path)) candidates.push_back(path);
    // A run of logos alone starts neither COM nor the controls.
    if (candidates.empty()) return false;
    // The control classes have to be registered before the form creates its controls.
    forms::RegisterControlClasses();
    // COM must be running before the WIC decoder is used, and this object keeps it so until the
    // function returns, through the whole time the window is open.
    const base::ComApartment apartment;
    for (const std::wstring& path : candidates) {
        maker::Picture picture;
        // A file that does not decode is passed over without the message MakeLogoFrom would show,
        // as a later one may still be a picture.
        if (!maker::WicPictureDecoder().Decode(path, picture)) continue;
        ShowMaker(path, std::move(picture), nullptr);
        return true;
    }
    return false;
}

} // namespace zentrova
