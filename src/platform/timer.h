#pragma once
// A timer that ticks on the user-interface thread. A tick whose handler fails
// shows the error box and the timer keeps running.
#include <windows.h>

#include "platform/control.h"

namespace ui {

class Timer {
public:
    explicit Timer(UINT intervalMs = 1000) : interval_(intervalMs) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT intervalMs);

    NotifyEvent OnTimer;

    // Called by the application window for WM_TIMER; ignores ids of timers that are gone.
    static void Dispatch(UINT_PTR id);

private:
    void Restart();
    bool enabled_ = false;
    UINT interval_;
};

}  // namespace ui
