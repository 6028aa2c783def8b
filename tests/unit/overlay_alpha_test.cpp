// The black layer's alpha and the slider knob's offset: both conversions, the wheel
// steps and the drag arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>

#include "overlay/logic/black_layer.h"

namespace {

struct Pair {
    int from, to;
};

TEST(BlackLayerAlpha, AlphaToOffset) {
    const Pair cases[] = {
        {1, 0},   {2, 1},  {3, 1},    {5, 2},    {50, 20},   {51, 20},   {55, 22},
        {128, 50}, {127, 50}, {126, 49}, {129, 51}, {254, 100}, {255, 100},
        // Just below and above a rounding edge: 6 * 100 / 255 = 2.35, 7 -> 2.75.
        {6, 2},   {7, 3},
    };
    for (const Pair& c : cases) EXPECT_EQ(overlay::AlphaToOffset(c.from), c.to) << "alpha " << c.from;
}

TEST(BlackLayerAlpha, OffsetToAlphaRoundsHalvesToEven) {
    const Pair cases[] = {
        // The products 25.5, 76.5, 127.5, 178.5, 229.5 go to the even neighbour.
        {10, 26}, {30, 76}, {50, 128}, {70, 178}, {90, 230},
        // Bounds: 0 * 2.55 = 0 is lifted to 1; 100 gives 255 exactly.
        {0, 1}, {100, 255},
        // Ordinary rounding: 0.255 * ... 1 -> 2.55, 2 -> 5.1, 20 -> 51, 22 -> 56.1, 99 -> 252.45.
        {1, 3}, {2, 5}, {20, 51}, {22, 56}, {99, 252},
        // Offsets beyond the track still give an alpha within 1..255.
        {-7, 1}, {101, 255}, {1000, 255},
    };
    for (const Pair& c : cases) EXPECT_EQ(overlay::OffsetToAlpha(c.from), c.to) << "offset " << c.from;
}

TEST(BlackLayerAlpha, EveryOffsetGivesAnAlphaInRangeAndTheOrderIsKept) {
    int previous = 0;
    for (int offset = 0; offset <= overlay::kMaxOffset; ++offset) {
        const int alpha = overlay::OffsetToAlpha(offset);
        EXPECT_GE(alpha, overlay::kMinAlpha);
        EXPECT_LE(alpha, overlay::kMaxAlpha);
        EXPECT_GT(alpha, previous) << "offset " << offset;
        previous = alpha;
    }
}

TEST(BlackLayerAlpha, TheConversionsAreNotInverse) {
    EXPECT_EQ(overlay::OffsetToAlpha(overlay::AlphaToOffset(50)), 51);
    // Every alpha comes back within one step of the 101-position track.
    for (int alpha = overlay::kMinAlpha; alpha <= overlay::kMaxAlpha; ++alpha) {
        const int back = overlay::OffsetToAlpha(overlay::AlphaToOffset(alpha));
        EXPECT_LE(std::abs(back - alpha), 2) << "alpha " << alpha;
    }
}

TEST(BlackLayerAlpha, WheelStepsStopAtTheBounds) {
    struct Case {
        int alpha;
        bool down;
        int expected;
    };
    const Case cases[] = {
        {3, false, 1},   {1, false, 1},   {6, false, 1},   {50, false, 45},
        {252, true, 255}, {255, true, 255}, {250, true, 255}, {50, true, 55},
        // A layer at 0 (never set by the program) still ends within 1..255.
        {0, false, 1},   {0, true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlay::WheelAlpha(c.alpha, c.down), c.expected) << c.alpha << (c.down ? " down" : " up");
}

TEST(BlackLayerAlpha, DragOffsetFollowsTheCursorWithinTheTrack) {
    struct Case {
        int x, x0, pos, expected;
    };
    const Case cases[] = {
        {500, 500, 20, 20},  // held without moving
        {510, 500, 20, 30},  {490, 500, 20, 10},
        {100, 500, 20, 0},   // far left
        {900, 500, 20, 100}, // far right
        {580, 500, 20, 100}, {420, 500, 20, 0},   {579, 500, 20, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlay::DragOffset(c.x, c.x0, c.pos), c.expected) << c.x << " " << c.x0 << " " << c.pos;
}

}  // namespace
