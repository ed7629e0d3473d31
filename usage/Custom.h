// The usage window: explains the switches in Japanese and offers a button
// that writes a shortcut carrying the chosen switches.
#pragma once

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/TextBox.h"

#include <cstdint>
#include <string>

namespace zentrova {

class CustomForm : public forms::Form {
public:
    CustomForm();

    const std::wstring& HelpText() const noexcept { return mHelpText; }

    forms::CommandButton cmdCreate;
    forms::CommandButton Command1;
    forms::TextBox Text1;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // The shortcut maker.
    void MakeShortcut(std::int16_t playType);
    std::int32_t CreateLinkInFolder(std::wstring folder, std::wstring linkName, std::wstring target,
                                    std::wstring args);
    void cmdCreate_Click();

    void Command1_Click();
    void Form_Initialize();

    std::wstring mHelpText;
};

// The one usage window, created at its first use.
CustomForm& Custom();
void ReleaseCustom();

} // namespace zentrova
