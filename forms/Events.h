// Handing pending window events to their handlers.
#pragma once

#include <functional>

namespace forms {

// Handles every event that is pending now, then returns.
void DoEvents();

// Handles events while the condition holds, sleeping until the next event
// arrives whenever none is pending: a wait costs no CPU. Returns at once once
// the program has been asked to quit.
void PumpWhile(const std::function<bool()>& condition);

// True once a WM_QUIT has been seen; every wait then ends.
bool QuitRequested();

} // namespace forms
