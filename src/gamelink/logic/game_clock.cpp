#include "gamelink/logic/game_clock.h"

namespace gamelink {

namespace {
std::string Part(std::int64_t value) {
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}
}  // namespace

std::string ClockText(std::int32_t frames) {
    if (frames > kLastClockFrame) return "To long!";
    // 64 bits: frames + 15 must not overflow at the bottom of the 32-bit range either.
    // C++ division truncates towards zero, which is the rounding the clock wants.
    std::int64_t s = (static_cast<std::int64_t>(frames) + 15) / 30;
    std::int64_t m = s / 60;
    const std::int64_t h = m / 60;
    s -= 60 * m;
    m -= 60 * h;
    std::string text = Part(h);
    text.append(":").append(Part(m)).append(":").append(Part(s));
    return text;
}

std::string TimePrefix(const std::string& caption) {
    std::string prefix = "[";
    prefix.append(caption).append("] ");
    return prefix;
}

}  // namespace gamelink
