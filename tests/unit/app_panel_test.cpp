// The options panel's slide steps and the day picture by date.
#include <gtest/gtest.h>

#include "app/logic/panel.h"

namespace {

// Each case drives NextSlideTick until it reports finished. Every tick before that must report the
// moving state and move the width by exactly the step. The finishing tick must land on the end
// state and width. Opening from 388 in steps of 7 makes 27 moving ticks up to 577, and the 28th
// finishes at 579 instead of 584.
TEST(PanelSlide, OpeningAndClosingTickSequences) {
    struct Case {
        int startState, startWidth;
        int ticks, endState, endWidth;
        int movingState, step;
    };
    const Case cases[] = {
        {app::kPanelShut, 388, 28, app::kPanelOpen, 579, app::kPanelOpening, 7},
        {app::kPanelOpen, 579, 28, app::kPanelShut, 388, app::kPanelClosing, -7},
        // A width changed by something else: the slide still ends on its width.
        {app::kPanelShut, 570, 2, app::kPanelOpen, 579, app::kPanelOpening, 7},
        {app::kPanelOpen, 390, 1, app::kPanelShut, 388, app::kPanelClosing, -7},
    };
    for (const Case& c : cases) {
        int state = c.startState, width = c.startWidth, ticks = 0;
        for (;;) {
            const app::SlideTick t = app::NextSlideTick(state, width);
            ++ticks;
            if (t.finished) {
                EXPECT_EQ(t.optState, c.endState);
                EXPECT_EQ(t.width, c.endWidth);
                break;
            }
            EXPECT_EQ(t.optState, c.movingState);
            EXPECT_EQ(t.width, width + c.step);
            state = t.optState;
            width = t.width;
            // Stops a slide that never finishes instead of letting the test loop forever.
            ASSERT_LT(ticks, 100);
        }
        // The count includes the finishing tick, so starting from 570 gives one move to 577 and
        // then the finish: 2.
        EXPECT_EQ(ticks, c.ticks) << "from " << c.startWidth;
    }
}

TEST(PanelSlide, OpeningPassesTheGivenWidths) {
    // 395, 402, ..., 577, then 584 cut back to 579.
    app::SlideTick t{app::kPanelShut, 388, false};
    // Holds the width after every tick, including the finishing one, which comes last.
    std::vector<int> widths;
    while (!t.finished) {
        t = app::NextSlideTick(t.optState, t.width);
        widths.push_back(t.width);
    }
    EXPECT_EQ(widths.front(), 395);
    EXPECT_EQ(widths[widths.size() - 2], 577);
    EXPECT_EQ(widths.back(), 579);
}

// The sweep below also feeds days that no month has, such as 2/31, and none of them may give
// picture 31.
TEST(DayPicture, ByDate) {
    struct Case {
        int month, day, picture;
    };
    const Case cases[] = {
        {10, 30, 33}, {12, 31, 32}, {1, 1, 32}, {10, 29, 28}, {1, 31, 30}, {3, 31, 30},
        {12, 30, 29}, {1, 2, 1},    {2, 1, 0},  {11, 30, 29}, {10, 31, 30}, {7, 15, 14},
    };
    for (const Case& c : cases) EXPECT_EQ(app::DayPicture(c.month, c.day), c.picture) << c.month << "/" << c.day;
    // Picture 31 never.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) EXPECT_NE(app::DayPicture(m, d), 31);
}

// The first draw, 0, waits 30 s and the last draw, kDayDelayDraws - 1, waits 329 s.
TEST(DayPicture, DelayIs30To329WholeSeconds) {
    EXPECT_EQ(app::DayPictureDelayMs(0), 30000);
    EXPECT_EQ(app::DayPictureDelayMs(app::kDayDelayDraws - 1), 329000);
}

}  // namespace
