// Handing pending window events to their handlers.
#pragma once

#include <functional>

namespace forms {

// Handles every event that is pending now, then returns. A WM_QUIT among them
// ends the handling and is posted again, for the waits around this one.
void DoEvents();

// Handles events while the condition holds, sleeping until the next event
// arrives whenever none is pending: a wait costs no CPU. False when a WM_QUIT
// ended the wait instead; the WM_QUIT is then posted again, so that every
// wait around this one ends as well.
bool PumpWhile(const std::function<bool()>& condition);

} // namespace forms
