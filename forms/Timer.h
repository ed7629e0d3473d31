// A timer control on a form: an interval in milliseconds, an enabled flag
// and a tick event.
#pragma once

#include <functional>

namespace forms {

class Form;

class Timer {
public:
    Timer(Form& owner, std::function<void()> tick);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    int Interval() const noexcept { return mInterval; }
    void SetInterval(int milliseconds);
    bool Enabled() const noexcept { return mEnabled; }
    void SetEnabled(bool enabled);

private:
    // The interval handed to Windows: an interval of 0 or below is raised to
    // the shortest the platform has, so an enabled timer always ticks.
    static unsigned EffectiveInterval(int milliseconds) noexcept;

    friend class Form;
    void Tick();
    void Apply();

    Form& mOwner;
    std::function<void()> mTick;
    unsigned mId;
    int mInterval = 0;
    bool mEnabled = false;
};

} // namespace forms
