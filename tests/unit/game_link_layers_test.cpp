// The game link's tick through the program's own game access (the process kept open
// per run, each tick's reads from a snapshot) against the same tick reading the game
// cell by cell: two games changed alike, tick by tick, must give the same lines, the
// same clock and the same state, and the control step the same keys and control bytes.
#include <functional>
#include <string>
#include <vector>

#include "gamelink/logic/kept_process.h"
#include "gamelink/logic/tick_snapshot.h"
#include "unit/game_link_fixture.h"

namespace gamelink {
namespace {

// One side: a game, its access, the run and the window.
struct Side {
    explicit Side(bool layered) : access(layered ? static_cast<GameAccess&>(snapshot) : game) {
        game.LayOutGame(GameVersion::V20a);
        window.onControlStep = [this] { ControlStep(); };
    }
    // What the hotkeys and typing do with the game: a key byte, and the control bytes
    // set where they hold 0, then read back in the same tick.
    void ControlStep() {
        std::uint8_t key = 0;
        ReadByte(access, run.GameProcess, KeyStateAddress(189), key);
        std::uint8_t table[kKeyTableSize] = {};
        const bool tableRead = access.Read(run.GameProcess, GmKeyTable, table, sizeof table);
        std::string control = std::to_string(key) + (tableRead ? "/" + std::to_string(table[65]) : "/-");
        for (int s = 1; s <= kPlayerSlots; ++s) {
            std::uint8_t ctl = 99;
            ReadByte(access, run.GameProcess, PlayerCtlAddress(s), ctl);
            if (ctl == kCtlFree && key == kKeyDown) access.WriteByte(run.GameProcess, PlayerCtlAddress(s), kCtlTyping);
            std::uint8_t back = 99;
            ReadByte(access, run.GameProcess, PlayerCtlAddress(s), back);
            control += " " + std::to_string(ctl) + ">" + std::to_string(back);
        }
        controls.push_back(control);
    }
    std::vector<EventLine> Tick() {
        window.lines.clear();
        if (window.timerOn) RunLinkTick(access, run, window);
        return window.lines;
    }

    SimulatedGame game;
    KeptProcess kept{game};
    TickSnapshot snapshot{kept};
    GameAccess& access;
    LinkRun run;
    FakeWindow window{run};
    std::vector<std::string> controls;
};

void ExpectSameRun(const LinkRun& a, const LinkRun& b) {
    EXPECT_EQ(a.GameLinked, b.GameLinked);
    EXPECT_EQ(a.ReplayName, b.ReplayName);
    EXPECT_EQ(a.PlayerName, b.PlayerName);
    EXPECT_EQ(a.FightFlag, b.FightFlag);
    EXPECT_EQ(a.Frames, b.Frames);
    EXPECT_EQ(a.ClockText, b.ClockText);
    EXPECT_EQ(a.TimePrefix, b.TimePrefix);
    EXPECT_EQ(a.FightState, b.FightState);
    EXPECT_EQ(a.KillMark, b.KillMark);
    EXPECT_EQ(a.DeathCount, b.DeathCount);
    EXPECT_EQ(a.RecCancelSeen, b.RecCancelSeen);
    EXPECT_EQ(a.LastPhase, b.LastPhase);
    EXPECT_EQ(a.WinnerCount, b.WinnerCount);
}

using Change = std::function<void(SimulatedGame&)>;

TEST(GameLinkLayers, EveryTickSeesWhatReadsCellByCellSee) {
    Side direct(false), layered(true);
    const std::vector<std::pair<const char*, Change>> steps = {
        {"idle", nullptr},
        {"names and replay", [](SimulatedGame& g) { g.SetText(GmReplayName, "duel"); g.AddPlayer(4, "Dee", 2, 300, 0); }},
        {"fight begins", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 40); }},
        {"clock", [](SimulatedGame& g) { g.SetInt32(GmFrames, 1234); }},
        {"a death and a kill mark", [](SimulatedGame& g) { g.SetHitPoints(2, 0); g.SetKills(1, 100); }},
        {"chat key down", [](SimulatedGame& g) { g.SetKey(189, true); g.SetKey(65, true); g.SetByte(PlayerCtlAddress(3), 7); }},
        {"up again, dies again", [](SimulatedGame& g) { g.SetHitPoints(2, 5); g.SetKey(189, false); }},
        {"again", [](SimulatedGame& g) { g.SetHitPoints(2, -1); }},
        {"an unreadable player", [](SimulatedGame& g) { g.SetInt32(PlayerObjAddress(4), 0x00700000); }},
        {"recording cancelled", [](SimulatedGame& g) { g.SetByte(GmRecState, 3); }},
        {"clock gated", [](SimulatedGame& g) { g.SetInt32(GmClockGate2, 1); }},
        {"decided", [](SimulatedGame& g) { g.SetInt32(GmClockGate2, 0); g.SetInt32(GmEndCounter, 1); g.SetInt32(GmWinTeam, 1); }},
        {"over", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 100); }},
        {"phase mark", [](SimulatedGame& g) { g.SetInt32(GmPhase, 31); }},
        {"fight ends", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 0); g.SetInt32(GmEndCounter, 0); }},
        {"a stage decided", [](SimulatedGame& g) {
             for (int s : {1, 2, 5}) g.RemovePlayer(s);
             g.SetInt32(GmFightFlag, 1);
             g.SetInt32(GmModeWord, 1);
             g.SetInt32(GmStageWord, 50);
             g.SetInt32(GmPhase, 44);
         }},
        {"and then decided", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 3); g.SetInt32(GmWinTeam, 9); }},
        {"restarted game", [](SimulatedGame& g) {
             g.SetProcessId(777);
             g.SetStartTime(5000);
             g.LayOutGame(GameVersion::V20);
             g.SetKey(189, true);
         }},
        {"replaced by 1.9c", [](SimulatedGame& g) { g.LayOutGame(GameVersion::V19c); }},
    };
    std::vector<std::string> shown;
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        if (change) {
            change(direct.game);
            change(layered.game);
        }
        const std::vector<EventLine> lines = direct.Tick();
        for (const EventLine& line : lines) shown.push_back(line.text);
        EXPECT_EQ(layered.Tick(), lines);
        ExpectSameRun(layered.run, direct.run);
        EXPECT_EQ(layered.window.clockVisible, direct.window.clockVisible);
        EXPECT_EQ(layered.window.caption, direct.window.caption);
        EXPECT_EQ(layered.window.unlinkCalls, direct.window.unlinkCalls);
        EXPECT_EQ(layered.controls, direct.controls);
        EXPECT_EQ(layered.game.Writes(), direct.game.Writes());
    }
    // The run went through what it was written for.
    const std::vector<std::string> expected = {
        "The fight begins! [duel]", "Alpha get 100 kills!", "Bravo died.", "Bravo died. Again.",
        "Recording canceled! [duel]", "Glory to the winners: Alpha, Echo !", "The fight is over! [duel]",
        "Congratulations! You have passed 30th phase!", "Your result is 44. Not bad!"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(direct.window.unlinkCalls, 1);
    EXPECT_EQ(direct.game.Writes().size(), 7u + 8u) << "the control bytes set in both runs";
}

// The layered tick keeps one handle through a run and opens the restarted game anew:
// the control step of the new run works through a handle of that run.
TEST(GameLinkLayers, ARestartedGameIsReadAndWrittenThroughItsOwnHandle) {
    Side side(true);
    std::vector<std::uint64_t> runs;
    side.window.onControlStep = [&] {
        std::uint64_t start = 0;
        side.access.ProcessStartTime(side.run.GameProcess, start);
        runs.push_back(start);
        side.access.WriteByte(side.run.GameProcess, PlayerCtlAddress(1), kCtlTyping);
    };
    side.Tick();
    side.Tick();
    EXPECT_EQ(side.game.OpenCalls(), 1);
    side.game.SetProcessId(999);
    side.game.SetStartTime(4321);
    side.game.LayOutGame(GameVersion::V20a);
    side.Tick();
    EXPECT_EQ(side.game.OpenCalls(), 2);
    EXPECT_EQ(side.game.OpenHandleCount(), 1) << "the old run's handle is closed";
    EXPECT_EQ(runs, (std::vector<std::uint64_t>{1000, 1000, 4321}));
    for (const SimulatedGame::WriteRecord& w : side.game.Writes()) EXPECT_TRUE(w.applied);
    EXPECT_EQ(side.game.Writes().size(), 3u);
}

}  // namespace
}  // namespace gamelink
