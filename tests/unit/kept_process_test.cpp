// The game's process kept open from one use to the next while it is the same run of
// the game, and opened anew, with the old handle closed, when it is not.
#include <gtest/gtest.h>

#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/kept_process.h"
#include "support/simulated_game.h"

namespace gamelink {
namespace {

class Kept : public ::testing::Test {
protected:
    void SetUp() override { game.LayOutGame(GameVersion::V20a); }
    // One use as a tick makes it: find, process of the window, open, close.
    ProcessHandle Use() {
        const WindowHandle window = kept.FindGameWindow();
        ScopedProcess process(kept, kept.ProcessOfWindow(window));
        return process.Get();
    }

    SimulatedGame game;
    KeptProcess kept{game};
};

TEST_F(Kept, TheSameRunIsOpenedOnceAndClosedOnRelease) {
    const ProcessHandle first = Use();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(Use(), first);
    EXPECT_EQ(Use(), first);
    EXPECT_EQ(game.OpenCalls(), 1);
    EXPECT_EQ(game.OpenHandleCount(), 1) << "held between uses";
    kept.Release();
    EXPECT_EQ(game.OpenHandleCount(), 0);
    EXPECT_EQ(game.StrayCloses(), 0);

    // The link is made again: a fresh handle.
    const ProcessHandle again = Use();
    EXPECT_NE(again, 0u);
    EXPECT_EQ(game.OpenCalls(), 2);
}

// A game closed and started again between two ticks: a new process (another id and
// start time) under a window of the same class and title. The next use opens the new
// run, the old handle is closed, and what is written goes into the new run.
TEST_F(Kept, ARestartedGameIsReopenedAndTheOldHandleClosed) {
    const ProcessHandle old = Use();
    ASSERT_NE(old, 0u);
    game.SetProcessId(5151);
    game.SetStartTime(2000);
    game.LayOutGame(GameVersion::V20a);

    const WindowHandle window = kept.FindGameWindow();
    ScopedProcess process(kept, kept.ProcessOfWindow(window));
    ASSERT_NE(process.Get(), 0u);
    EXPECT_NE(process.Get(), old);
    EXPECT_EQ(game.OpenHandleCount(), 1) << "the old run's handle is closed";
    std::uint64_t start = 0;
    EXPECT_TRUE(kept.ProcessStartTime(process.Get(), start));
    EXPECT_EQ(start, 2000u);
    EXPECT_TRUE(kept.WriteByte(process.Get(), PlayerCtlAddress(1), kCtlTyping));
    EXPECT_FALSE(kept.WriteByte(old, PlayerCtlAddress(1), kCtlTyping)) << "the old handle reaches nothing";
    const std::vector<SimulatedGame::WriteRecord> writes = {{PlayerCtlAddress(1), kCtlTyping, true},
                                                            {PlayerCtlAddress(1), kCtlTyping, false}};
    EXPECT_EQ(game.Writes(), writes);
}

// Another window naming the same process id is not taken on trust either.
TEST_F(Kept, AnotherWindowOrAnIdNotAskedForOpensAnew) {
    const ProcessHandle first = Use();
    const ProcessHandle other = kept.OpenGameProcess(game.Pid() + 1);  // no window named it
    kept.Close(other);
    EXPECT_EQ(game.OpenCalls(), 2);
    const ProcessHandle back = Use();
    EXPECT_NE(back, first);
    EXPECT_EQ(game.OpenCalls(), 3);
    EXPECT_EQ(game.OpenHandleCount(), 1);
}

// A process that cannot be opened holds nothing; a later use tries again.
TEST_F(Kept, AFailedOpenIsTriedAgain) {
    game.SetOpenFails(true);
    EXPECT_EQ(Use(), 0u);
    EXPECT_EQ(Use(), 0u);
    game.SetOpenFails(false);
    EXPECT_NE(Use(), 0u);
    EXPECT_EQ(game.OpenCalls(), 3);
    EXPECT_EQ(game.StrayCloses(), 0);
}

// The link ending during a tick (the unlink runs inside it) closes the handle when the
// tick lets go of it, not under it.
TEST_F(Kept, AReleaseDuringAUseClosesWhenTheUseEnds) {
    const WindowHandle window = kept.FindGameWindow();
    {
        ScopedProcess process(kept, kept.ProcessOfWindow(window));
        kept.Release();
        std::int32_t flag = -1;
        EXPECT_TRUE(ReadInt32(kept, process.Get(), GmFightFlag, flag)) << "still open for the rest of the tick";
        EXPECT_EQ(game.OpenHandleCount(), 1);
    }
    EXPECT_EQ(game.OpenHandleCount(), 0);
    EXPECT_EQ(kept.Held(), 0u);
    EXPECT_EQ(game.StrayCloses(), 0);
}

TEST(KeptProcessLifetime, ClosesWhatItHoldsWhenItEnds) {
    SimulatedGame game;
    game.LayOutGame(GameVersion::V20a);
    {
        KeptProcess kept(game);
        ScopedProcess process(kept, kept.ProcessOfWindow(kept.FindGameWindow()));
        EXPECT_EQ(game.OpenHandleCount(), 1);
    }
    EXPECT_EQ(game.OpenHandleCount(), 0);
}

}  // namespace
}  // namespace gamelink
