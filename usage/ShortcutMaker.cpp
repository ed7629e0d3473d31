// The shortcut maker: the members of the usage window behind its button
// "ショートカットを作成".
#include "usage/Custom.h"

namespace zentrova {

void CustomForm::cmdCreate_Click() {}

void CustomForm::MakeShortcut(std::int16_t playType) { (void)playType; }

std::int32_t CustomForm::CreateLinkInFolder(std::wstring folder, std::wstring linkName, std::wstring target,
                                            std::wstring args) {
    (void)folder, (void)linkName, (void)target, (void)args;
    return 0;
}

} // namespace zentrova
