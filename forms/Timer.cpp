#include "forms/Timer.h"

#include "forms/Form.h"

#include <windows.h>

namespace forms {

Timer::Timer(Form& owner, std::function<void()> tick)
    : mOwner(owner), mTick(std::move(tick)), mId(owner.AddTimer(*this)) {}

Timer::~Timer() {
    if (mOwner.Handle()) KillTimer(mOwner.Handle(), mId);
    mOwner.RemoveTimer(*this);
}

unsigned Timer::EffectiveInterval(int milliseconds) noexcept {
    return milliseconds < static_cast<int>(USER_TIMER_MINIMUM) ? USER_TIMER_MINIMUM
                                                                 : static_cast<unsigned>(milliseconds);
}

void Timer::SetInterval(int milliseconds) {
    mInterval = milliseconds;
    Apply();
}

void Timer::SetEnabled(bool enabled) {
    mEnabled = enabled;
    Apply();
}

void Timer::Apply() {
    HWND window = mOwner.Handle();
    if (!window) return;
    if (mEnabled) {
        // Setting an existing timer again restarts its interval.
        SetTimer(window, mId, EffectiveInterval(mInterval), nullptr);
    } else {
        KillTimer(window, mId);
    }
}

void Timer::Tick() {
    // A tick already queued when the timer was switched off is dropped.
    if (mEnabled && mTick) mTick();
}

} // namespace forms
