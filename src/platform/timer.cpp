/*
 * Each timer uses its own address as the WM_TIMER id on the application window. A set of live
 * timers lets Dispatch drop ticks whose id no longer names one.
 */
#include "platform/timer.h"

#include <unordered_set>

#include "platform/application.h"

namespace ui {

namespace {
// Live timers; a WM_TIMER already queued for a destroyed timer is dropped.
std::unordered_set<Timer*>& LiveTimers() {
    static std::unordered_set<Timer*> timers;
    return timers;
}
}  // namespace

Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void Timer::SetInterval(UINT intervalMs) {
    if (intervalMs == interval_) return;
    interval_ = intervalMs;
    Restart();
}

void Timer::Restart() {
    HWND window = Application::Instance().Handle();
    const auto id = reinterpret_cast<UINT_PTR>(this);
    KillTimer(window, id);
    LiveTimers().erase(this);
    // The timer is killed first in every case, so a changed interval takes effect and a disabled
    // or zero-interval timer stops. None is set while the application window is missing.
    if (enabled_ && interval_ > 0 && window) {
        LiveTimers().insert(this);
        SetTimer(window, id, interval_, nullptr);
    }
}

void Timer::Dispatch(UINT_PTR id) {
    auto* timer = reinterpret_cast<Timer*>(id);
    if (!LiveTimers().count(timer) || !timer->enabled_) return;
    Guarded([timer] {
        if (timer->OnTimer) timer->OnTimer(nullptr);
    });
}

}  // namespace ui
