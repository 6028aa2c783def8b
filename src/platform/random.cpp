#include "platform/random.h"

#include <windows.h>

namespace ui {

namespace {
std::uint32_t seed = 0;

std::function<int(int)>& TestDraw() {
    static std::function<int(int)> draw;
    return draw;
}
}  // namespace

void SeedRandom() {
    LARGE_INTEGER counter{};
    if (QueryPerformanceCounter(&counter))
        seed = static_cast<std::uint32_t>(counter.QuadPart);
    else
        seed = GetTickCount();
}

int RandomBelow(int range) {
    if (TestDraw()) return TestDraw()(range);
    if (range < 1) return 0;
    // A linear congruential step; the high bits of seed x range give an even spread.
    seed = seed * 0x08088405u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(range)) >> 32);
}

void SetRandomForTests(std::function<int(int)> draw) { TestDraw() = std::move(draw); }

}  // namespace ui
