#pragma once
// Local wall-clock time, behind a seam so tests can set it.
#include <functional>

#include "platform/logic/local_time.h"

namespace ui {

LocalTime Now();
// Tests set a clock; an empty function restores the system clock.
void SetClockForTests(std::function<LocalTime()> clock);

}  // namespace ui
