// The shortcut options dialog: which logos a new shortcut plays, whether full
// screen and with all frames, and the three times. Shown modally, owned by the
// usage window; it hands back the chosen option bits through PlayType.
#pragma once

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/HScrollBar.h"
#include "forms/Label.h"

#include <array>
#include <cstdint>

namespace zentrova {

class CreateForm : public forms::Form {
public:
    CreateForm();
    ~CreateForm() override { DestroyNow(); }

    // Before a showing: the current option bits; they do not reach the boxes
    // once the dialog has been loaded. After it: the chosen bits, 0 for
    // confirmed with nothing chosen, or -1 for cancelled.
    void SetPlayType(std::int16_t iType);
    std::int16_t PlayType() const;

protected:
    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;

private:
    // Box i stands for the option bit 2^i; hsbTime(i) for gTimes(i).
    std::array<forms::CheckBox, 5> chkKind;
    forms::Label Label3;
    std::array<forms::Label, 3> Label1;
    std::array<forms::HScrollBar, 3> hsbTime;
    std::array<forms::Label, 3> Label2;
    forms::CommandButton cmdOK;
    forms::CommandButton cmdNO;

    void chkKind_Click(std::int16_t Index);
    void cmdNO_Click();
    void cmdOK_Click();
    void hsbTime_Change(std::int16_t Index);
    // The focus goes back to the window the dialog was shown over.
    void FocusOwner();

    std::int16_t mPlayType = 0;
};

// The one options dialog, created at its first use.
CreateForm& Create();
void ReleaseCreate();

} // namespace zentrova
