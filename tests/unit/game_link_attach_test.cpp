// Attachment, version check and link states of the game link's tick.
#include <array>
#include <string>

#include "unit/game_link_fixture.h"

namespace gamelink {
namespace {

using Attach = LinkTickTest;

// Each case builds its own game, run and window instead of using the fixture's, so no state
// carries from one case to the next. For example, "linked, replaced by 1.9c" finds the window and
// opens the process, but that version is refused: the case expects one Unlink, the timer off, no
// control step, and its one open closed again.
TEST_F(Attach, LinkWaitAndUnlinkTransitions) {
    struct Case {
        const char* what;
        bool linkedBefore;
        bool window;
        bool openFails;
        GameVersion version;
        // after one tick:
        bool timerOn;
        int linked;
        int linkedCalls, unlinkCalls;
        int opens;
        int controlSteps;
    };
    // Only 2.0a and 2.0 link. A missing window unlinks without opening anything, whether the link
    // was waiting or not. A link that is still there does not call Linked again.
    const Case cases[] = {
        {"waiting, no game", false, false, false, GameVersion::V20a, false, 0, 0, 1, 0, 0},
        {"waiting, 2.0a links", false, true, false, GameVersion::V20a, true, 1, 1, 0, 1, 1},
        {"waiting, 2.0 links", false, true, false, GameVersion::V20, true, 1, 1, 0, 1, 1},
        {"waiting, 1.9c waits", false, true, false, GameVersion::V19c, true, 0, 0, 0, 1, 0},
        {"waiting, unknown version waits", false, true, false, GameVersion::Unknown, true, 0, 0, 0, 1, 0},
        {"waiting, process cannot be opened", false, true, true, GameVersion::V20a, true, 0, 0, 0, 1, 0},
        {"linked, still there", true, true, false, GameVersion::V20a, true, 1, 0, 0, 1, 1},
        {"linked, game closed", true, false, false, GameVersion::V20a, false, 0, 0, 1, 0, 0},
        {"linked, replaced by 1.9c", true, true, false, GameVersion::V19c, false, 0, 0, 1, 1, 0},
        {"linked, process no longer opens", true, true, true, GameVersion::V20a, false, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedGame g;
        g.LayOutGame(c.version);
        g.SetWindowPresent(c.window);
        g.SetOpenFails(c.openFails);
        LinkRun r;
        // Sets the link state as if an earlier tick had linked.
        r.GameLinked = c.linkedBefore ? 1 : 0;
        // The window holds a reference to r, so its Unlink clears r.GameLinked, and the linked
        // column sees that.
        FakeWindow w(r);
        RunLinkTick(g, r, w);
        EXPECT_EQ(w.timerOn, c.timerOn);
        EXPECT_EQ(r.GameLinked, c.linked);
        EXPECT_EQ(w.linkedCalls, c.linkedCalls);
        EXPECT_EQ(w.unlinkCalls, c.unlinkCalls);
        EXPECT_EQ(g.OpenCalls(), c.opens);
        // The number of closes is checked against the number of opens, so a handle that a tick
        // opens must not outlive it.
        EXPECT_EQ(g.CloseCalls(), c.opens) << "every open is closed within the tick";
        EXPECT_EQ(g.OpenHandleCount(), 0);
        EXPECT_EQ(r.GameProcess, 0u) << "no handle is kept past the tick";
        EXPECT_EQ(w.controlSteps, c.controlSteps);
        // Only cases without a window are checked for reads, because every other case reads the
        // game at least for its version.
        if (!c.window) {
            EXPECT_EQ(g.ReadCalls(), 0) << "a tick without the game reads nothing";
        }
    }
}

// With the fixture's 2.0a layout, the first tick links and later ticks only keep the link. Linked
// is called once, while the control step runs on each of the three ticks.
TEST_F(Attach, LinksOnceAndStaysLinkedThroughManyTicks) {
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(window.linkedCalls, 1);
    EXPECT_EQ(run.GameLinked, 1);
    EXPECT_EQ(window.controlSteps, 3);
    EXPECT_EQ(run.GameWnd, SimulatedGame::kWindow);
    EXPECT_EQ(run.GamePid, game.Pid());
}

// The hook captures the handle while the tick is still running. It must be nonzero there and 0
// afterwards: the process is open only for the span of a tick.
TEST_F(Attach, TheProcessIsOpenForTheControlStep) {
    ProcessHandle seen = 0;
    window.onControlStep = [&] { seen = run.GameProcess; };
    Tick();
    EXPECT_NE(seen, 0u);
    EXPECT_EQ(run.GameProcess, 0u);
    EXPECT_EQ(game.OpenHandleCount(), 0);
}

// The version check with one 38-byte buffer for the three reads.
TEST(VersionCheck, MarkerCases) {
    // The full marker is 37 characters (the "one letter short" case writes 36), and each text gets
    // a 0 byte after it, so a match needs 38 bytes. The "followed by more text" case puts 'X' at
    // offset 37, where that 0 belongs, so it must not match.
    const std::string marker(kVersionMarker);
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::string>> texts;  // written with a 0 byte after them
        std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;  // written after the texts
        VersionName expected;
    };
    // When more than one marker is present, the last of the three reads decides. 2.0a plus 2.0
    // gives 2.0, and 2.0 plus 1.9c gives 1.9c.
    const Case cases[] = {
        {"2.0a", {{GmMarker20a, marker}}, {}, VersionName::Ver20a},
        {"2.0", {{GmMarker20, marker}}, {}, VersionName::Ver20},
        {"1.9c", {{GmMarker19c, marker}}, {}, VersionName::Ver19c},
        {"nowhere", {}, {}, VersionName::NotFound},
        {"followed by more text", {{GmMarker20a, marker}}, {{GmMarker20a + 37, 'X'}}, VersionName::NotFound},
        {"one letter short", {{GmMarker20a, marker.substr(0, 36)}}, {}, VersionName::NotFound},
        {"one letter wrong", {{GmMarker20, "t" + marker.substr(1)}}, {}, VersionName::NotFound},
        {"at 2.0a and 2.0: the later decides", {{GmMarker20a, marker}, {GmMarker20, marker}}, {}, VersionName::Ver20},
        {"at 2.0 and 1.9c: refused", {{GmMarker20, marker}, {GmMarker19c, marker}}, {}, VersionName::Ver19c},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedGame g;
        // The Unknown layout leaves no marker, so only the texts written below can match.
        g.LayOutGame(GameVersion::Unknown);
        for (const auto& [address, text] : c.texts) g.SetText(address, text);
        for (const auto& [address, byte] : c.bytes) g.SetByte(address, byte);
        ScopedProcess p(g, g.Pid());
        EXPECT_EQ(CheckVersion(g, p.Get()), c.expected);
    }
}

// A match at the first address does not stop the check. All three addresses are read in order,
// each with 38 bytes.
TEST(VersionCheck, ThreeReadsOfThirtyEightBytesEvenAfterAMatch) {
    SimulatedGame g;
    g.LayOutGame(GameVersion::V20a);
    std::vector<std::pair<std::uint32_t, std::size_t>> reads;
    g.onRead = [&](std::uint32_t address, std::size_t count) { reads.push_back({address, count}); };
    ScopedProcess p(g, g.Pid());
    EXPECT_EQ(CheckVersion(g, p.Get()), VersionName::Ver20a);
    const std::vector<std::pair<std::uint32_t, std::size_t>> expected = {
        {GmMarker20a, 38}, {GmMarker20, 38}, {GmMarker19c, 38}};
    EXPECT_EQ(reads, expected);
}

// With handle 0 every read fails, and the result is NotFound rather than an error.
TEST(VersionCheck, NothingReadableIsNotFound) {
    SimulatedGame g;
    g.LayOutGame(GameVersion::V20a);
    EXPECT_EQ(CheckVersion(g, 0), VersionName::NotFound);
}

// TextWithoutZeros drops every 0 byte inside the field, so {'B','o',0,'b',0,0,'y',...} becomes
// "Boby". TextUpToZero stops at the first 0, so "rec" is kept and "xy" ignored. With no 0 byte,
// both take exactly the field's size and nothing past it.
TEST(GameStrings, TakenWithinTheirFields) {
    const std::array<std::uint8_t, 10> name = {'B', 'o', 0, 'b', 0, 0, 'y', 0, 0, 0};
    EXPECT_EQ(TextWithoutZeros(name.data(), name.size()), "Boby");
    std::array<std::uint8_t, 10> full;
    full.fill('z');
    EXPECT_EQ(TextWithoutZeros(full.data(), full.size()), std::string(10, 'z'));
    const std::array<std::uint8_t, 6> replay = {'r', 'e', 'c', 0, 'x', 'y'};
    EXPECT_EQ(TextUpToZero(replay.data(), replay.size()), "rec");
    std::array<std::uint8_t, 30> long30;
    long30.fill(0xE9);  // no 0 byte at all: all 30, and nothing beyond
    EXPECT_EQ(TextUpToZero(long30.data(), long30.size()), std::string(30, '\xE9'));
}

// Name fields are 10 bytes and the replay field is 30. The 'R' and 'y' written just past them must
// not appear in the result. Slot 1's "Alpha" comes from the layout, and slot 4 holds nothing.
TEST_F(Attach, ReadsTheNamesOfAllEightSlotsAndTheReplayEveryTick) {
    game.SetBytes(PlayerNameAddress(3), {'Z', 0, 'o', 'e', 0, 0, 0, 0, 0, 0});
    game.SetBytes(PlayerNameAddress(8), std::vector<std::uint8_t>(10, 'Q'));
    game.SetByte(PlayerNameAddress(8) + 10, 'R');  // the next field's first byte, not this name's
    game.SetBytes(GmReplayName, std::vector<std::uint8_t>(30, 'x'));
    game.SetByte(GmReplayName + 30, 'y');
    Tick();
    EXPECT_EQ(run.PlayerName[1], "Alpha");
    EXPECT_EQ(run.PlayerName[3], "Zoe");
    EXPECT_EQ(run.PlayerName[4], "");
    EXPECT_EQ(run.PlayerName[8], std::string(10, 'Q'));
    EXPECT_EQ(run.ReplayName, std::string(30, 'x'));

    // The second tick shows that both the replay name and the names are read fresh on each tick.
    game.SetText(GmReplayName, "fight1");
    game.SetBytes(PlayerNameAddress(1), std::vector<std::uint8_t>(10, 0));
    Tick();
    EXPECT_EQ(run.ReplayName, "fight1");
    EXPECT_EQ(run.PlayerName[1], "") << "a name is read anew, not kept";
}

// The game ends while a tick reads it: the tick runs to its end without raising,
// closes the process, and the next tick unlinks.
TEST_F(Attach, AGameThatVanishesMidTick) {
    // The game is linked before the loop, so each pass starts from a live link.
    Fight(100);
    Tick();
    ASSERT_EQ(run.GameLinked, 1);
    // Each address is one point where the tick reads. When the tick reaches it, the window
    // disappears and all memory becomes unreadable.
    for (std::uint32_t vanishAt : {GmReplayName, GmFrames, GmRecState, GmEndCounter, GmPhase}) {
        SCOPED_TRACE(vanishAt);
        // Relaying the game restores the memory that the previous pass unmapped.
        game.LayOutGame(GameVersion::V20a);
        game.SetWindowPresent(true);
        Fight(100);
        game.onRead = [&](std::uint32_t address, std::size_t) {
            if (address != vanishAt) return;
            game.SetWindowPresent(false);
            game.UnmapAll();
        };
        // The tick checked the window before the game vanished, so it finishes with the timer
        // still on and its handle closed.
        EXPECT_NO_THROW(Tick());
        game.onRead = nullptr;
        EXPECT_EQ(game.OpenHandleCount(), 0);
        EXPECT_EQ(run.GameProcess, 0u);
        EXPECT_TRUE(window.timerOn);
        EXPECT_NO_THROW(Tick());
        EXPECT_EQ(run.GameLinked, 0);
        EXPECT_FALSE(window.timerOn) << "the tick after it finds no window and unlinks";
        EXPECT_FALSE(window.clockVisible);
        // The timer and link are reset and the window restored, so the next pass links anew.
        window.timerOn = true;  // the user clicks the button again
        run.GameLinked = 0;
        game.SetWindowPresent(true);
    }
}

// A game that ends after a tick has read part of a player's cells: reads that fail
// would hand a 0 on to the hit points, and the name read before was already gone. No
// line comes of such a tick; a whole tick before and after shows what happened.
TEST_F(Attach, ATickWhoseReadsFailShowsNoLines) {
    // A baseline tick with two living players shows no line.
    Fight(100);
    game.AddPlayer(1, "Alpha", 1, 500, 0);
    game.AddPlayer(2, "Bravo", 2, 500, 0);
    ASSERT_EQ(Tick(), std::vector<EventLine>{});
    // The second read of slot 1's object address (for its hit points) fails.
    int objectReads = 0;
    // The second read of slot 1's object address is the one for its hit points. Unmapping there
    // would turn them into a 0.
    game.onRead = [&](std::uint32_t address, std::size_t) {
        if (address == PlayerObjAddress(1) && ++objectReads == 2) game.UnmapAll();
    };
    // Although that read fails, no death line is shown.
    EXPECT_EQ(Tick(), std::vector<EventLine>{});
    EXPECT_EQ(objectReads, 2);
    game.onRead = nullptr;

    // The same fight read whole: a real death still shows.
    game.LayOutGame(GameVersion::V20a);
    // The layout is restored and Bravo really has 0 hit points, so exactly one line is shown.
    Fight(100);
    game.AddPlayer(1, "Alpha", 1, 500, 0);
    game.AddPlayer(2, "Bravo", 2, 0, 0);
    const std::vector<EventLine> lines = Tick();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Bravo died.");
}

}  // namespace
}  // namespace gamelink
