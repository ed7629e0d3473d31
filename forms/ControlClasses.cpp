/*
 * Registers the standard control classes and the bar classes, such as trackbars.
 */
#include "forms/ControlClasses.h"

#include <windows.h>
#include <commctrl.h>

namespace forms {

void RegisterControlClasses() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

} // namespace forms
