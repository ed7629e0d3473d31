// The logo maker: a picture made into a logo of a chosen kind, fit and
// animation, played in a preview exactly as the playback draws it, saved
// where the program finds it or anywhere, and played as a logo plays.
#pragma once

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "base/Files.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "forms/Timer.h"
#include "maker/Picture.h"
#include "maker/Recipe.h"
#include "playback/LogoFrames.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentrova {

class MakerForm : public forms::Form {
public:
    // picturePath names the picture for the user; programFolder is the
    // folder whose logos folder 保存 writes into.
    MakerForm(std::wstring picturePath, maker::Picture picture, std::wstring programFolder);
    ~MakerForm() override { DestroyNow(); }

protected:
    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;

private:
    forms::Label lblPicture;
    forms::Label lblKind;
    std::array<forms::OptionButton, 3> optKind;
    forms::Label lblFit;
    std::array<forms::OptionButton, 2> optFit;
    forms::Label lblAnimation;
    std::array<forms::OptionButton, 3> optAnimation;
    forms::ComboBox cboBand;
    forms::CheckBox chkDither;
    forms::CommandButton cmdSave;
    forms::CommandButton cmdSaveAs;
    forms::CommandButton cmdPlay;
    forms::CommandButton cmdClose;
    forms::Timer tmrPreview;

    void optKind_Click(std::int16_t Index);
    void optFit_Click(std::int16_t Index);
    void optAnimation_Click(std::int16_t Index);
    void cboBand_Change();
    void chkDither_Click(std::int16_t Index);
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdPlay_Click();
    void cmdClose_Click();
    void tmrPreview_Timer();

    // Makes the logo anew from the controls and starts its preview.
    void Remake();
    void ShowChoices();
    // Writes the logo to the path, asking first when a file is there.
    enum class Written { Yes, Kept, Refused };
    Written WriteLogo(const std::wstring& path);

    std::wstring mPicturePath;
    maker::Picture mPicture;
    std::wstring mProgramFolder;
    maker::Recipe mRecipe;
    std::vector<std::uint8_t> mLogo;
    // The logo as the player reads it, for the frames of the preview and the
    // play: gone with the window, however the program ends.
    std::wstring mLogoPath;
    std::unique_ptr<base::TransientFile> mLogoFile;
    LogoFrames mFrames;
    bool mBuilding = false;
    bool mRemakeDue = false;
    std::int16_t mLastFrame = 0;
    std::int16_t mFrameNo = 0;
};

// The maker for a picture file: opens it with the picture, or, for a file
// that gives no picture, says so naming the file. Shown modally, owned by
// the owner when there is one.
void MakeLogoFrom(const std::wstring& picturePath, const forms::Form* owner);
// The usage window's way in: a picture chosen with the system's dialog.
void MakeLogoFromChosenPicture(const forms::Form& owner);
// Whether the file plays as a logo, as the player reads it.
bool PlaysAsLogo(const std::wstring& path);
// Opens the maker with the first named file that does not play as a logo
// but is a picture; the others are skipped without a word, as the player
// skips them. False when none was a picture.
bool MakeLogoFromNamedFiles(const std::vector<std::wstring>& namedFiles);

} // namespace zentrova
