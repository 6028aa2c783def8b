#pragma once
// The in-game clock: the game counts 30 frames per second; the clock shows the running
// fight's time as "hh:mm:ss", rounded to the nearest second.
#include <cstdint>
#include <string>

namespace gamelink {

// The last frame count that still rounds to 23:59:59; above it the clock gives up.
inline constexpr std::int32_t kLastClockFrame = 2591955;

// "hh:mm:ss" for a frame count, each part with a leading "0" when below 10; "To long!"
// above kLastClockFrame. A negative count is not corrected: every part is divided
// towards zero and keeps its sign (-100 frames give "00:00:0-2"). Any frame count
// the game can hold is safe here, the extremes of 32 bits included.
std::string ClockText(std::int32_t frames);

// What event lines and chat lines carry while the clock runs: "[" + caption + "] ".
std::string TimePrefix(const std::string& caption);

}  // namespace gamelink
