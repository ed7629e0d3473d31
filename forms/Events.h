// Handing pending window events to their handlers.
#pragma once

#include <functional>

namespace forms {

// Handles every event that is pending now, then returns.
void DoEvents();

// Handles events while the condition holds, sleeping until the next event
// arrives whenever none is pending: a wait costs no CPU. Once a WM_QUIT has
// been seen, every wait ends at once.
void PumpWhile(const std::function<bool()>& condition);

} // namespace forms
