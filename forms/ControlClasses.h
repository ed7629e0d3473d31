// The window classes of the common controls that the program's dialogs use,
// registered once before the first window that holds one.
#pragma once

namespace forms {

void RegisterControlClasses();

} // namespace forms
