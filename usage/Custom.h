// The usage window: explains the switches in Japanese and offers a button
// that writes a shortcut carrying the chosen switches.
#pragma once

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/TextBox.h"

#include <cstdint>
#include <string>

namespace zentrova {

class CreateForm;

class CustomForm : public forms::Form {
public:
    // options: the dialog behind the button, shown owned by this window.
    explicit CustomForm(CreateForm& options);
    ~CustomForm() override { DestroyNow(); }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    forms::CommandButton cmdCreate;
    forms::CommandButton Command1;
    forms::TextBox Text1;

    void cmdCreate_Click();

    void Command1_Click();
    void mnuAbout_Click();
    void Form_Initialize();

    CreateForm& mOptions;
    std::wstring mHelpText;
};

// The one usage window, with the one options dialog behind its button,
// created at its first use.
CustomForm& Custom();
void ReleaseCustom();

} // namespace zentrova
