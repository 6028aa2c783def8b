// The in-game clock and the game events, tick by tick against the simulated game.
#include <functional>
#include <string>
#include <vector>

#include "app/logic/skin.h"
#include "gamelink/logic/game_clock.h"
#include "gamelink/logic/game_events.h"
#include "unit/game_link_fixture.h"

namespace gamelink {
namespace {

// Short names for the line colours, so the expected EventLine rows stay readable.
constexpr std::uint32_t Y = skin::kYellow;
constexpr std::uint32_t R = skin::kRed;
constexpr std::uint32_t G = skin::kGreen;

TEST(GameClock, Table) {
    struct Case {
        std::int32_t frames;
        const char* text;
    };
    // There are 30 frames a second and halves round up: 14 frames give 0 s, and 15 give 1 s. 1234
    // frames are 41.13 s, so they show as 41 s. 2591955 frames is the last count shown, as
    // 23:59:59. Negative counts put a minus sign inside each field, as these rows fix.
    const Case cases[] = {
        {0, "00:00:00"},         {14, "00:00:00"},        {15, "00:00:01"},
        {1234, "00:00:41"},      {30 * 60, "00:01:00"},   {30 * 3600, "01:00:00"},
        {2591955, "23:59:59"},   {2591956, "To long!"},   {INT32_MAX, "To long!"},
        {-15, "00:00:00"},       {-16, "00:00:00"},       {-45, "00:00:0-1"},
        {-1830, "00:0-1:00"}, {-109800, "0-1:00:0-59"},
        {INT32_MIN, "0-19884:0-6:0-27"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockText(c.frames), c.text) << c.frames;
}

TEST(EventRouting, ByEventsLogAndEventsAside) {
    struct Case {
        int eventsLog, eventsAside;
        bool chatView, overlay, strip, log;
    };
    // Values 1 to 3 choose the chat view (1) and the overlay (2). The strip needs both the overlay
    // and eventsAside 1. Any positive value logs. Values above 3 only log, and zero or negative
    // values route nowhere.
    const Case cases[] = {
        {0, 0, false, false, false, false}, {1, 0, true, false, false, true},  {2, 0, false, true, false, true},
        {3, 0, true, true, false, true},    {3, 1, true, true, true, true},    {2, 1, false, true, true, true},
        {1, 1, true, false, false, true},   {4, 0, false, false, false, true}, {7, 1, false, false, false, true},
        {-1, 0, false, false, false, false}, {INT32_MIN, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eventsLog << "/" << c.eventsAside);
        const EventRoute r = RouteEvent(c.eventsLog, c.eventsAside);
        EXPECT_EQ(r.chatView, c.chatView);
        EXPECT_EQ(r.overlay, c.overlay);
        EXPECT_EQ(r.strip, c.strip);
        EXPECT_EQ(r.log, c.log);
    }
}

TEST(EventLogLine, StampPrefixAndText) {
    const ui::LocalTime t{2024, 1, 31, 20, 15, 7};
    // The local time comes first as [yyyy.mm.dd hh:mm:ss]. The bool decides whether the clock
    // prefix follows it, and an empty prefix adds nothing.
    EXPECT_EQ(EventLogLine(t, "[00:02:41] ", true, "Bob get 100 kills!"),
              "[2024.01.31 20:15:07] [00:02:41] Bob get 100 kills!");
    EXPECT_EQ(EventLogLine(t, "[00:02:41] ", false, "The fight begins! [r]"),
              "[2024.01.31 20:15:07] The fight begins! [r]");
    EXPECT_EQ(EventLogLine(t, "", true, "x"), "[2024.01.31 20:15:07] x");
}

TEST(StageResult, RowsAtTheirBounds) {
    struct Case {
        std::int32_t phase;
        const char* line;
    };
    // The bands are above 100, 91 to 100, 81 to 90, 51 to 80, 41 to 50, 31 to 40, 21 to 30, 7 to
    // 20 and 2 to 6. Phase 1 or less, negatives included, gives "Already?!".
    const Case cases[] = {
        {101, "You are godlike player! Your result is 101!"},
        {100, "This is the end. 100 is awesome!"},
        {91, "This is the end. 91 is awesome!"},
        {90, "Wow... 90th phase. Very cool!"},
        {81, "Wow... 81th phase. Very cool!"},
        {80, "Your result is 80. Good!"},
        {51, "Your result is 51. Good!"},
        {50, "Your result is 50. Not bad!"},
        {41, "Your result is 41. Not bad!"},
        {40, "Your result is 40. You can do better."},
        {31, "Your result is 31. You can do better."},
        {30, "30th phase. Is it all you can?"},
        {21, "21th phase. Is it all you can?"},
        {20, "This is the end. 20 is your limit?!"},
        {7, "This is the end. 7 is your limit?!"},
        {6, "Oops... This was by accident?"},
        {2, "Oops... This was by accident?"},
        {1, "Already?!"},
        {0, "Already?!"},
        {-5, "Already?!"},
    };
    for (const Case& c : cases) EXPECT_EQ(StageResultLine(c.phase), c.line) << c.phase;
}

using Events = LinkTickTest;

// __VA_ARGS__ rejoins the commas the preprocessor splits at inside the brace lists, so the whole
// step list reaches Play as one argument.
#define PLAY(...) Play(__VA_ARGS__)

TEST_F(Events, ClockRunsWhileAFightRunsAndStampsTheLines) {
    Tick();
    // Before any fight the clock is hidden and lines carry no time prefix.
    EXPECT_FALSE(window.clockVisible);
    EXPECT_EQ(run.TimePrefix, "");

    Fight(1234);
    Tick();
    EXPECT_TRUE(window.clockVisible);
    EXPECT_EQ(window.caption, "00:00:41");
    EXPECT_EQ(run.TimePrefix, "[00:00:41] ");
    const int sets = window.captionSets;
    // 1236 frames still round to 41 s. The caption is set only when the shown text changes, so
    // captionSets must not grow.
    game.SetInt32(GmFrames, 1236);  // still 41 s: the caption is not set again
    Tick();
    EXPECT_EQ(window.captionSets, sets);

    struct Gate {
        const char* what;
        std::uint32_t address;
        std::int32_t value;
    };
    // Each of these closes the clock even while frames run: gate 1 at 1, gate 2 at 7, or fight
    // flag 2. The prefix and the stored frames are then cleared.
    for (const Gate& g : {Gate{"gate 1", GmClockGate1, 1}, Gate{"gate 2", GmClockGate2, 7},
                          Gate{"fight flag 2", GmFightFlag, 2}}) {
        SCOPED_TRACE(g.what);
        Fight(3000);
        game.SetInt32(g.address, g.value);
        Tick();
        EXPECT_FALSE(window.clockVisible);
        EXPECT_EQ(window.caption, "00:00:41") << "the caption stays while hidden";
        EXPECT_EQ(run.TimePrefix, "");
        EXPECT_EQ(run.Frames, 0);
    }
    EXPECT_GE(window.seeds, 5) << "the random generator is seeded every linked tick";
}

TEST_F(Events, DeathsInOneFight) {
    // 300 frames are 10 s. That is past the 75-frame start window, so this fight gives no begins
    // line.
    const std::string p = "[00:00:10] ";
    PLAY({
        {"fight starts", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 300); }, {}},
        {"Bravo down", [](SimulatedGame& g) { g.SetHitPoints(2, 0); }, {{"Bravo died.", R, true, p}}},
        {"stays down", nullptr, {}},
        {"up again", [](SimulatedGame& g) { g.SetHitPoints(2, 120); }, {}},
        {"down again", [](SimulatedGame& g) { g.SetHitPoints(2, -4); }, {{"Bravo died. Again.", R, true, p}}},
        {"up", [](SimulatedGame& g) { g.SetHitPoints(2, 1); }, {}},
        {"third death", [](SimulatedGame& g) { g.SetHitPoints(2, 0); }, {{"Bravo died x3", R, true, p}}},
        {"up", [](SimulatedGame& g) { g.SetHitPoints(2, 1); }, {}},
        {"fourth, with Alpha", [](SimulatedGame& g) { g.SetHitPoints(2, 0); g.SetHitPoints(1, 0); },
         {{"Alpha died.", R, true, p}, {"Bravo died x4", R, true, p}}},
        {"fight ends: counts start anew", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 0); }, {}},
        {"next fight, Bravo still down", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); },
         {{"Alpha died.", R, true, p}, {"Bravo died.", R, true, p}}},
    });
}

// Names in the game's memory are outside input: a line break or any other control byte
// in them must not split an event line in the views or forge a line in the chat log.
TEST_F(Events, NamesFromTheGameShowAsOneLine) {
    const std::string p = "[00:00:10] ";
    // The name holds a carriage return, a line feed, a 0 byte and a tab. The expected name shows
    // each line break as a space and keeps the text after the 0 byte, while the run name shows a
    // single space between "Eve" and "!".
    game.SetBytes(PlayerNameAddress(2), {'B', 'o', '\r', '\n', 'E', 'v', 'e', 0, '\t', '!'});
    // The run name embeds a fake time stamp and an escape byte. Both end up as plain text on the
    // begins line, with the line breaks and the escape byte turned into spaces.
    game.SetText(GmReplayName, "r1\r\n[2024.01.31 20:15:07] x\x1b");
    PLAY({
        {"fight starts", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 30); },
         {{"The fight begins! [r1  [2024.01.31 20:15:07] x ]", G, false, "[00:00:01] "}}},
        {"Bravo down", [](SimulatedGame& g) { g.SetInt32(GmFrames, 300); g.SetHitPoints(2, 0); },
         {{"Bo  Eve ! died.", R, true, p}}},
    });
    EXPECT_EQ(run.PlayerName[2], "Bo  Eve !");
    EXPECT_EQ(run.ReplayName, "r1  [2024.01.31 20:15:07] x ");
}

TEST_F(Events, KillMilestones) {
    const std::string p = "[00:00:01] ";
    PLAY({
        {"99", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 30); g.SetKills(1, 99); },
         {{"The fight begins! []", G, false, p}}},
        {"100", [](SimulatedGame& g) { g.SetKills(1, 100); }, {{"Alpha get 100 kills!", Y, true, p}}},
        {"still 100", nullptr, {}},
        {"150 to 250 skips 200", [](SimulatedGame& g) { g.SetKills(1, 250); }, {}},
        {"300", [](SimulatedGame& g) { g.SetKills(1, 300); }, {{"Alpha get 300 kills!", Y, true, p}}},
        {"600 to 900: none", [](SimulatedGame& g) { g.SetKills(1, 600); }, {}},
        {"700", [](SimulatedGame& g) { g.SetKills(1, 700); }, {}},
        {"1000", [](SimulatedGame& g) { g.SetKills(1, 1000); }, {{"Alpha get 1000 kills!", Y, true, p}}},
        {"back to 500 in the same fight: below the mark", [](SimulatedGame& g) { g.SetKills(1, 500); }, {}},
        {"kill line before death line, by slot",
         [](SimulatedGame& g) { g.SetKills(5, 200); g.SetHitPoints(5, 0); g.SetKills(2, 100); },
         {{"Bravo get 100 kills!", Y, true, p}, {"Echo get 200 kills!", Y, true, p}, {"Echo died.", R, true, p}}},
        {"slot not taking part", [](SimulatedGame& g) { g.RemovePlayer(1); g.SetKills(1, 100); }, {}},
        {"out of the fight, then back: marks anew", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 0); g.AddPlayer(1, "Alpha", 1, 500, 100); }, {}},
        {"back in", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetKills(5, 0); g.SetHitPoints(5, 9); },
         {{"Alpha get 100 kills!", Y, true, p}, {"Bravo get 100 kills!", Y, true, p},
          {"The fight begins! []", G, false, p}}},
    });
}

TEST_F(Events, RecordingCancelledReportsOncePerDrop) {
    game.SetText(GmReplayName, "duel.lfr");
    const EventLine line{"Recording canceled! [duel.lfr]", R, false, ""};
    PLAY({
        {"3", [](SimulatedGame& g) { g.SetByte(GmRecState, 3); }, {line}},
        {"stays 3", nullptr, {}},
        {"4 neither reports nor re-arms", [](SimulatedGame& g) { g.SetByte(GmRecState, 4); }, {}},
        {"3 again: still armed off", [](SimulatedGame& g) { g.SetByte(GmRecState, 3); }, {}},
        {"2 re-arms", [](SimulatedGame& g) { g.SetByte(GmRecState, 2); }, {}},
        {"3 reports again", [](SimulatedGame& g) { g.SetByte(GmRecState, 3); }, {line}},
    });
}

TEST_F(Events, AFightFromStartToEndWithOneWinner) {
    game.SetText(GmReplayName, "r1");
    // Moving Echo to team 2 leaves Alpha alone on team 1, so the winner line uses the singular
    // form.
    game.SetTeam(5, 2);  // Bravo alone on team 2
    const std::string p = "[00:00:02] ";
    PLAY({
        {"starts", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 74); },
         {{"The fight begins! [r1]", G, false, "[00:00:02] "}}},
        {"runs", [](SimulatedGame& g) { g.SetInt32(GmFrames, 60); }, {}},
        {"decided", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 1); g.SetInt32(GmWinTeam, 1); },
         {{"Glory to the winner: Alpha !", Y, true, p}}},
        {"counting", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 99); }, {}},
        {"over", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 100); }, {{"The fight is over! [r1]", Y, true, p}}},
        {"still over", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 180); }, {}},
        {"flag 0 ends it", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 0); g.SetInt32(GmEndCounter, 0); }, {}},
    });
    EXPECT_EQ(run.FightState, 0);
    // WinnerCount keeps the decided fight's number of winners after the fight has ended.
    EXPECT_EQ(run.WinnerCount, 1);
}

TEST_F(Events, FightStates) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::int32_t finalState;
    };
    // Builds a step action that sets only the fight flag.
    const auto flag = [](std::int32_t v) { return [v](SimulatedGame& g) { g.SetInt32(GmFightFlag, v); }; };
    // The final states are: 0 ended, 1 running, 2 decided, 3 over. Each case runs from a fresh
    // layout and a cleared LinkRun.
    const Case cases[] = {
        {"seen after 75 frames: silent, but followed",
         {{"late", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 75); }, {}},
          {"decided", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 5); g.SetInt32(GmWinTeam, 2); },
           {{"Glory to the winner: Bravo !", Y, true, "[00:00:03] "}}}},
         2},
        {"clock gated: frames count as 0, so it begins",
         {{"gated", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 5000); g.SetInt32(GmClockGate1, 1); },
           {{"The fight begins! []", G, false, ""}}}},
         1},
        {"flag 2 neither starts nor ends", {{"2", flag(2), {}}, {"1", flag(1), {{"The fight begins! []", G, false, "[00:00:00] "}}}, {"2 again", flag(2), {}}}, 1},
        {"decided and over in one jump: over a tick later",
         {{"run", flag(1), {{"The fight begins! []", G, false, "[00:00:00] "}}},
          {"jump", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 150); g.SetInt32(GmWinTeam, 1); },
           {{"Glory to the winners: Alpha, Echo !", Y, true, "[00:00:00] "}}},
          {"next", nullptr, {{"The fight is over! []", Y, true, "[00:00:00] "}}}},
         3},
        {"ends before the over line",
         {{"run", flag(1), {{"The fight begins! []", G, false, "[00:00:00] "}}},
          {"decided", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 1); g.SetInt32(GmWinTeam, 2); },
           {{"Glory to the winner: Bravo !", Y, true, "[00:00:00] "}}},
          {"ends", flag(0), {}}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.LayOutGame(GameVersion::V20a);
        run = LinkRun{};
        window.timerOn = true;
        PLAY(c.steps);
        EXPECT_EQ(run.FightState, c.finalState);
    }
}

TEST_F(Events, DecidedWithoutWinnersStageResultOrNothing) {
    struct Case {
        const char* what;
        std::int32_t mode, stage, phase;
        std::vector<EventLine> lines;
    };
    // With no player on the winning team, a line comes only when the mode word is 1 and the stage
    // word is 50. It then rates the phase, or else the fight stays silent.
    const Case cases[] = {
        {"stage 50, phase 42", 1, 50, 42, {{"Your result is 42. Not bad!", Y, true, "[00:00:00] "}}},
        {"stage 50, phase 0", 1, 50, 0, {{"Already?!", Y, true, "[00:00:00] "}}},
        {"mode not 1", 2, 50, 42, {}},
        {"stage word not 50", 1, 49, 42, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.LayOutGame(GameVersion::V20a);
        run = LinkRun{};
        game.SetInt32(GmFightFlag, 1);
        Tick();
        game.SetInt32(GmEndCounter, 1);
        game.SetInt32(GmWinTeam, 9);  // nobody's team
        game.SetInt32(GmModeWord, c.mode);
        game.SetInt32(GmStageWord, c.stage);
        game.SetInt32(GmPhase, c.phase);
        run.LastPhase = 1000;  // keeps the phase lines out of this case
        window.logDirty = 0;
        EXPECT_EQ(Tick(), c.lines);
        EXPECT_GE(window.logDirty, 1) << "a decided fight marks the log, line or not";
        EXPECT_EQ(run.FightState, 2);
        EXPECT_EQ(run.WinnerCount, 0);
    }
}

TEST_F(Events, PhasesPassed) {
    const auto phase = [](std::int32_t v) { return [v](SimulatedGame& g) { g.SetInt32(GmPhase, v); }; };
    // The five preset draws go with the five phase-mark lines below. Each mark line picks one of
    // its texts, and every draw is checked to have asked for a range of 4.
    window.draws = {0, 1, 2, 3, 0};
    PLAY({
        {"35", phase(35), {}},
        {"41: the 40th", phase(41), {{"Congratulations! You have passed 40th phase!", G, true, ""}}},
        {"41 again", nullptr, {}},
        {"42", phase(42), {}},
        {"51", phase(51), {{"Amazing! 50th phase is completed!", G, true, ""}}},
        {"59 to 62: 61 never read", phase(59), {}},
        {"62", phase(62), {}},
        {"71", phase(71), {{"You passed 70th phase! Keep it up!", G, true, ""}}},
        {"new stage", phase(1), {}},
        {"11 again", phase(11), {{"Awesome! You have finish 10th phase!", G, true, ""}}},
        {"101", phase(101), {{"Congratulations! You have passed 100th phase!", G, true, ""}}},
        {"negative", phase(-3), {}},
        {"111 is no mark", phase(111), {}},
    });
    EXPECT_EQ(window.ranges, (std::vector<int>{4, 4, 4, 4, 4}));
}

TEST_F(Events, LinesInTheirOrderWithinOneTick) {
    game.SetText(GmReplayName, "all");
    // 3000 frames are 100 s, so the lines carry 00:01:40.
    PLAY({{"running", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 3000); }, {}},
          {"everything at once",
           [](SimulatedGame& g) {
               g.SetHitPoints(2, 0);
               g.SetKills(1, 100);
               g.SetByte(GmRecState, 3);
               g.SetInt32(GmEndCounter, 1);
               g.SetInt32(GmWinTeam, 2);
               g.SetInt32(GmPhase, 21);
           },
           {{"Alpha get 100 kills!", Y, true, "[00:01:40] "},
            {"Bravo died.", R, true, "[00:01:40] "},
            {"Recording canceled! [all]", R, false, "[00:01:40] "},
            {"Glory to the winner: Bravo !", Y, true, "[00:01:40] "},
            {"Congratulations! You have passed 20th phase!", G, true, "[00:01:40] "}}}});
}

// A slot in the fight whose object the game names but that cannot be read (its
// address points at nothing): that player gets no lines and is no winner while it
// lasts; everyone else's lines come as ever; once it can be read, his come too.
TEST_F(Events, AnUnreadablePlayerCostsOnlyHisOwnLines) {
    // Ghost joins team 1 with 0 hit points and 100 kills. Both would give lines once the object
    // can be read.
    game.AddPlayer(3, "Ghost", 1, 0, 100);
    // Nothing is mapped at 0x00700000 in this layout, so every read of Ghost's cells fails.
    game.SetInt32(PlayerObjAddress(3), 0x00700000);
    const std::string p = "[00:00:01] ";
    PLAY({
        {"begins", [](SimulatedGame& g) { g.SetInt32(GmFightFlag, 1); g.SetInt32(GmFrames, 30); },
         {{"The fight begins! []", G, false, p}}},
        {"Bravo down", [](SimulatedGame& g) { g.SetHitPoints(2, 0); }, {{"Bravo died.", R, true, p}}},
        {"decided without Ghost", [](SimulatedGame& g) { g.SetInt32(GmEndCounter, 1); g.SetInt32(GmWinTeam, 1); },
         {{"Glory to the winners: Alpha, Echo !", Y, true, p}}},
        {"Ghost can be read", [](SimulatedGame& g) { g.SetInt32(PlayerObjAddress(3), static_cast<std::int32_t>(g.ObjectAddress(3))); },
         {{"Ghost get 100 kills!", Y, true, p}, {"Ghost died.", R, true, p}}},
    });
}

TEST_F(Events, StateSurvivesAnUnlinkAndANewLink) {
    Fight(10);
    Tick();
    ASSERT_EQ(run.FightState, 1);
    game.SetHitPoints(1, 0);
    Tick();
    game.SetWindowPresent(false);
    Tick();
    // Hiding the window unlinks the game on the next tick while the run state stays.
    ASSERT_EQ(run.GameLinked, 0);
    game.SetWindowPresent(true);
    window.timerOn = true;
    // Relinking keeps the fight state and death counts. The fight already begun and the death
    // already reported are not repeated.
    EXPECT_EQ(Tick(), std::vector<EventLine>{}) << "no second begins line and no second death line";
    EXPECT_EQ(window.linkedCalls, 2);
    EXPECT_EQ(run.DeathCount[1], 1);
}

}  // namespace
}  // namespace gamelink
