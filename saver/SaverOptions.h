// The screen saver's settings dialog: which logo (one of the three, or a
// logo file), the time per frame, and full screen or a quarter of it.
#pragma once

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/HScrollBar.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "saver/SaverSettings.h"

#include <array>
#include <cstdint>
#include <functional>

namespace zentrova {

class SaverOptionsForm : public forms::Form {
public:
    // owner: the window of any program the dialog belongs to, or none.
    // save: keeps the chosen settings; false when it could not.
    SaverOptionsForm(SaverSettings settings, HWND owner, std::function<bool(const SaverSettings&)> save);
    ~SaverOptionsForm() override { DestroyNow(); }

    // The settings as the boxes show them.
    SaverSettings Chosen() const;

protected:
    void Form_Load() override;

private:
    // optLogo(i) for SaverSettings::logo i.
    forms::Label lblLogo;
    std::array<forms::OptionButton, 4> optLogo;
    forms::CommandButton cmdBrowse;
    forms::Label lblFile;
    forms::Label lblTime;
    forms::HScrollBar hsbTime;
    forms::Label lblTimeValue;
    forms::Label lblUnit;
    forms::CheckBox chkFullScreen;
    forms::CommandButton cmdOK;
    forms::CommandButton cmdCancel;

    void optLogo_Click(std::int16_t Index);
    void cmdBrowse_Click();
    void hsbTime_Change(std::int16_t Index);
    void cmdOK_Click();
    void Choose(std::uint32_t logo);

    SaverSettings mSettings;
    std::function<bool(const SaverSettings&)> mSave;
};

} // namespace zentrova
