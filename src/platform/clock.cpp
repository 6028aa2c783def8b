/*
 * Gives the local wall-clock time read from the system, unless a test has installed a clock
 * function whose answer replaces it.
 */
#include "platform/clock.h"

#include <windows.h>

namespace ui {

namespace {
std::function<LocalTime()>& TestClock() {
    static std::function<LocalTime()> clock;
    return clock;
}
}  // namespace

LocalTime Now() {
    // A non-empty test clock wins; an empty one falls through to GetLocalTime.
    if (TestClock()) return TestClock()();
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

void SetClockForTests(std::function<LocalTime()> clock) { TestClock() = std::move(clock); }

}  // namespace ui
