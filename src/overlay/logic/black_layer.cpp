#include "overlay/logic/black_layer.h"

#include <algorithm>
#include <cstdint>

namespace overlay {

namespace {
// numerator / denominator (denominator > 0) rounded to the nearest whole number, a
// half going to the even neighbour. Whole numbers only, so no binary fraction of
// 2.55 can tip a half either way.
std::int64_t DivideRoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {  // floor division for negative numerators
        --quotient;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

int Clamp(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}
}  // namespace

int AlphaToOffset(int alpha) {
    return static_cast<int>(DivideRoundHalfEven(static_cast<std::int64_t>(alpha) * 100, 255));
}

int OffsetToAlpha(int offset) {
    return Clamp(DivideRoundHalfEven(static_cast<std::int64_t>(offset) * 255, 100), kMinAlpha, kMaxAlpha);
}

int WheelAlpha(int currentAlpha, bool wheelDown) {
    const std::int64_t next = static_cast<std::int64_t>(currentAlpha) + (wheelDown ? kWheelStep : -kWheelStep);
    return wheelDown ? static_cast<int>(std::min<std::int64_t>(next, kMaxAlpha))
                     : static_cast<int>(std::max<std::int64_t>(next, kMinAlpha));
}

int DragOffset(int cursorX, int cursorXAtPress, int offsetAtPress) {
    const std::int64_t offset = static_cast<std::int64_t>(cursorX) - cursorXAtPress + offsetAtPress;
    return Clamp(offset, 0, kMaxOffset);
}

}  // namespace overlay
