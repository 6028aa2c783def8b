#pragma once
// Local wall-clock time, behind a seam so tests can set it.
#include <functional>

namespace ui {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

LocalTime Now();
// Tests set a clock; an empty function restores the system clock.
void SetClockForTests(std::function<LocalTime()> clock);

}  // namespace ui
