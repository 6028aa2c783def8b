// The game's process as the program's own game access holds it: open through a run of
// the game, opened anew for a restarted game, and closed when the link ends or the
// program closes. The ticks are the main window's own.
#include <functional>

#include "forms/game_control_fixture.h"
#include "gamelink/control_bytes.h"

namespace {

using namespace gamelink;
using game_control_test::LinkedGame;

using Bytes = std::vector<std::uint8_t>;

class GameProcess : public LinkedGame {
protected:
    void SetUp() override {
        LinkedGame::SetUp();
        SetGameForTests(&game, true);
        StartWith();
        Form1->Image325Click(&Form1->Image325);  // waiting; the ticks below decide
    }
    static void Tick() { Form1->Timer3Timer(nullptr); }
    void PressChatKey() {
        game.SetKey(Cfg.ChatHotkey, true);
        Tick();
        game.SetKey(Cfg.ChatHotkey, false);
        Tick();
    }
};

// A game closed and started again under the same window title while typing was on:
// the program opens the new process, closes the old handle, writes nothing owed to the
// old run into the new one, and sets and gives back the new run's bytes through the
// new handle only.
TEST_F(GameProcess, ARestartedGameIsReopenedAndNeverWrittenWithTheOldHandle) {
    Tick();
    ASSERT_EQ(Link.GameLinked, 1);
    PressChatKey();
    ASSERT_EQ(Link.TypingOn, 1);
    ASSERT_EQ(ControlBytes(), Bytes(8, 3));
    EXPECT_EQ(game.OpenCalls(), 1) << "one open for the whole run";
    EXPECT_EQ(game.OpenHandleCount(), 1);

    game.SetProcessId(5151);
    game.SetStartTime(2000);
    game.LayOutGame(GameVersion::V20a);
    game.ClearWrites();
    Tick();
    EXPECT_EQ(game.OpenCalls(), 2);
    EXPECT_EQ(game.OpenHandleCount(), 1) << "the old run's handle is closed";
    PressChatKey();  // typing off: nothing is owed to this run
    ASSERT_EQ(Link.TypingOn, 0);
    EXPECT_TRUE(game.Writes().empty());
    PressChatKey();  // on again, in the new run
    EXPECT_EQ(ControlBytes(), Bytes(8, 3));
    Form1->Image325Click(&Form1->Image325);  // unlinks, giving them back
    EXPECT_EQ(ControlBytes(), Bytes(8, 0));
    for (const SimulatedGame::WriteRecord& w : game.Writes()) EXPECT_TRUE(w.applied) << "no write through a closed handle";
    EXPECT_EQ(game.Writes().size(), 16u);
    EXPECT_EQ(game.OpenHandleCount(), 0) << "the link ended";
}

TEST_F(GameProcess, ClosedWhenTheLinkEndsOrTheProgramCloses) {
    struct Case {
        const char* what;
        std::function<void(SimulatedGame&)> end;
    };
    const Case cases[] = {
        {"the link button", [](SimulatedGame&) { Form1->Image325Click(&Form1->Image325); }},
        {"the game window gone", [](SimulatedGame& g) { g.SetWindowPresent(false); Tick(); }},
        {"replaced by an unsupported version", [](SimulatedGame& g) { g.LayOutGame(GameVersion::V19c); Tick(); }},
        {"the program closes", [](SimulatedGame&) {
             bool canClose = false;
             Form1->FormCloseQuery(Form1, canClose);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.LayOutGame(GameVersion::V20a);
        game.SetWindowPresent(true);
        Form1->Timer3.SetEnabled(true);
        Tick();
        Tick();
        ASSERT_EQ(Link.GameLinked, 1);
        ASSERT_EQ(game.OpenHandleCount(), 1);
        c.end(game);
        EXPECT_EQ(game.OpenHandleCount(), 0);
        EXPECT_EQ(game.StrayCloses(), 0);
        Link.GameLinked = 0;
    }
}

}  // namespace
