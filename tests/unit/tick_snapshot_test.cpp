// The snapshot a use of the game process reads from: the same values as reads one by
// one, never a value from an earlier use, and writes that reach the game at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/tick_snapshot.h"
#include "support/simulated_game.h"

namespace gamelink {
namespace {

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override {
        game.LayOutGame(GameVersion::V20a);
        game.onRead = [this](std::uint32_t address, std::size_t count) { gameReads.push_back({address, count}); };
    }
    // One use: open, the body, close.
    void Use(const std::function<void(ProcessHandle)>& body) {
        const ProcessHandle process = snapshot.OpenGameProcess(game.Pid());
        body(process);
        snapshot.Close(process);
    }
    std::int32_t Int(ProcessHandle process, std::uint32_t address) {
        std::int32_t value = -7;
        EXPECT_TRUE(ReadInt32(snapshot, process, address, value)) << std::hex << address;
        return value;
    }

    SimulatedGame game;
    TickSnapshot snapshot{game};
    std::vector<std::pair<std::uint32_t, std::size_t>> gameReads;
};

// Every kind of cell a tick reads, changed in the game between two uses: the second
// use sees each new value, through the snapshot as the game holds it.
TEST_F(Snapshot, NeverServesAValueFromAnEarlierUse) {
    struct Cell {
        const char* what;
        std::uint32_t address;
    };
    const Cell cells[] = {
        {"fight flag", GmFightFlag},
        {"frames", GmFrames},
        {"end counter", GmEndCounter},
        {"phase (lowest fixed cell)", GmPhase},
        {"mode word", GmModeWord},
        {"key table", GmKeyTable + 60},
        {"slot 8's object address (highest fixed cell)", PlayerObjAddress(8) - 0},
        {"control byte of slot 8", PlayerCtlAddress(8)},
        {"slot 2's hit points", game.ObjectAddress(2) + kObjHitPoints},
        {"slot 5's team", game.ObjectAddress(5) + kObjTeam},
    };
    std::int32_t value = 1000;
    for (const Cell& c : cells) game.SetInt32(c.address, ++value);
    Use([&](ProcessHandle p) {
        std::int32_t expected = 1000;
        for (const Cell& c : cells) EXPECT_EQ(Int(p, c.address), ++expected) << c.what;
    });
    for (const Cell& c : cells) game.SetInt32(c.address, ++value);
    Use([&](ProcessHandle p) {
        std::int32_t expected = 1000 + static_cast<std::int32_t>(std::size(cells));
        for (const Cell& c : cells) EXPECT_EQ(Int(p, c.address), ++expected) << c.what;
    });
}

// Within one use the game is read in bulk: the fixed span once, however many cells
// the use asks for, and the players' cells in one read where they lie close together,
// else each player's in one read. A joint read that failed is not tried again.
TEST_F(Snapshot, OneUseReadsTheSpanOnceAndThePlayersTogetherWhereTheyCan) {
    using Reads = std::vector<std::pair<std::uint32_t, std::size_t>>;
    constexpr std::uint32_t kFar = 0x00700000;  // far beyond the other players
    const std::uint32_t cellsSize = kObjCellsEnd - kObjCellsStart;
    const auto cellsOf = [&](std::uint32_t object) { return std::make_pair(object + kObjCellsStart, cellsSize); };
    const std::pair<std::uint32_t, std::size_t> span = {kFixedSpans[0].start,
                                                        kFixedSpans[0].end - kFixedSpans[0].start};
    const std::pair<std::uint32_t, std::size_t> together = {
        game.ObjectAddress(1) + kObjCellsStart, game.ObjectAddress(5) + kObjCellsEnd - game.ObjectAddress(1) - kObjCellsStart};
    struct Case {
        const char* layout;
        std::function<void(SimulatedGame&)> arrange;
        std::vector<int> slots;  // the used slots, whose cells the use asks for
        Reads first, second;     // the game's reads in two uses one after the other
    };
    const Case cases[] = {
        {"close together", [](SimulatedGame&) {}, {1, 2, 5}, {span, together}, {span, together}},
        {"one player far away",
         [&](SimulatedGame& g) {
             g.MapRegion(kFar, SimulatedGame::kObjectSize);
             g.SetInt32(PlayerObjAddress(5), static_cast<std::int32_t>(kFar));
         },
         {1, 2, 5},
         {span, cellsOf(game.ObjectAddress(1)), cellsOf(game.ObjectAddress(2)), cellsOf(kFar)},
         {span, cellsOf(game.ObjectAddress(1)), cellsOf(game.ObjectAddress(2)), cellsOf(kFar)}},
        {"a hole between them",
         [](SimulatedGame& g) {
             g.UnmapRegion(SimulatedGame::kObjectBase);
             g.MapRegion(g.ObjectAddress(1), 2 * SimulatedGame::kObjectSize);
             g.MapRegion(g.ObjectAddress(5), SimulatedGame::kObjectSize);
         },
         {1, 2, 5},
         {span, together, cellsOf(game.ObjectAddress(1)), cellsOf(game.ObjectAddress(2)),
          cellsOf(game.ObjectAddress(5))},
         {span, cellsOf(game.ObjectAddress(1)), cellsOf(game.ObjectAddress(2)), cellsOf(game.ObjectAddress(5))}},
        {"one player only",
         [](SimulatedGame& g) {
             g.RemovePlayer(2);
             g.RemovePlayer(5);
         },
         {1},
         {span, cellsOf(game.ObjectAddress(1))},
         {span, cellsOf(game.ObjectAddress(1))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        game.LayOutGame(GameVersion::V20a);
        c.arrange(game);
        std::int32_t value = 100;
        for (int s : c.slots) {
            std::uint32_t object = static_cast<std::uint32_t>(game.Int32(PlayerObjAddress(s)));
            for (std::uint32_t cell : {kObjHitPoints, kObjKills, kObjTeam}) game.SetInt32(object + cell, ++value);
        }
        for (const Reads* expected : {&c.first, &c.second}) {
            gameReads.clear();
            Use([&](ProcessHandle p) {
                for (int round = 0; round < 2; ++round) {
                    EXPECT_EQ(Int(p, GmFightFlag), 0);
                    std::int32_t seen = 100;
                    for (int s : c.slots) {
                        const auto object = static_cast<std::uint32_t>(Int(p, PlayerObjAddress(s)));
                        for (std::uint32_t cell : {kObjHitPoints, kObjKills, kObjTeam})
                            EXPECT_EQ(Int(p, object + cell), ++seen);
                    }
                    EXPECT_EQ(seen, value);
                }
            });
            EXPECT_EQ(gameReads, *expected);
        }
    }
}

// A control byte written during a use is what a later read in the same use finds; a
// write the game refused leaves the value the game still holds.
TEST_F(Snapshot, AReadAfterAWriteSeesWhatTheGameHolds) {
    game.SetByte(PlayerCtlAddress(2), 0);
    Use([&](ProcessHandle p) {
        std::uint8_t byte = 99;
        ASSERT_TRUE(ReadByte(snapshot, p, PlayerCtlAddress(2), byte));
        EXPECT_EQ(byte, 0);
        EXPECT_TRUE(snapshot.WriteByte(p, PlayerCtlAddress(2), kCtlTyping));
        EXPECT_EQ(game.Byte(PlayerCtlAddress(2)), kCtlTyping) << "the write reached the game at once";
        ASSERT_TRUE(ReadByte(snapshot, p, PlayerCtlAddress(2), byte));
        EXPECT_EQ(byte, kCtlTyping);

        // Through a handle that is not open the game takes nothing.
        EXPECT_FALSE(snapshot.WriteByte(p + 1, PlayerCtlAddress(2), kCtlFree));
        ASSERT_TRUE(ReadByte(snapshot, p, PlayerCtlAddress(2), byte));
        EXPECT_EQ(byte, kCtlTyping);

        // Into a player's cells as well.
        Int(p, game.ObjectAddress(1) + kObjHitPoints);
        EXPECT_TRUE(snapshot.WriteByte(p, game.ObjectAddress(1) + kObjHitPoints, 7));
        EXPECT_EQ(Int(p, game.ObjectAddress(1) + kObjHitPoints), 500 - 500 % 256 + 7);
    });
}

// Where a span cannot be read whole (here the game keeps only the cells, not the
// bytes between them), each cell is read by itself and still found; where a player's
// object cannot be read, only that player's cells fail.
TEST_F(Snapshot, PiecesThatCannotBeReadWholeFallBackToTheCells) {
    game.UnmapAll();
    game.MapRegion(GmFightFlag, 4);
    game.MapRegion(PlayerObjAddress(1), 8);  // slots 1 and 2
    game.MapRegion(game.ObjectAddress(1) + kObjKills, 4);
    game.SetInt32(GmFightFlag, 1);
    game.SetInt32(PlayerObjAddress(1), static_cast<std::int32_t>(game.ObjectAddress(1)));
    game.SetInt32(PlayerObjAddress(2), 0x7000);  // nothing there
    game.SetInt32(game.ObjectAddress(1) + kObjKills, 200);
    Use([&](ProcessHandle p) {
        EXPECT_EQ(Int(p, GmFightFlag), 1);
        EXPECT_EQ(Int(p, game.ObjectAddress(1) + kObjKills), 200);
        std::int32_t hp = -7;
        EXPECT_FALSE(ReadInt32(snapshot, p, game.ObjectAddress(1) + kObjHitPoints, hp));
        EXPECT_FALSE(ReadInt32(snapshot, p, 0x7000 + kObjHitPoints, hp));
        EXPECT_FALSE(ReadInt32(snapshot, p, GmFrames, hp));
        EXPECT_EQ(hp, -7) << "a failed read leaves the destination";
    });
}

// Reads outside a use, or through a handle other than the use's, are the game's own.
TEST_F(Snapshot, OtherHandlesPassStraightThrough) {
    game.SetInt32(GmFrames, 30);
    const ProcessHandle other = game.OpenGameProcess(game.Pid());
    std::int32_t frames = 0;
    EXPECT_TRUE(ReadInt32(snapshot, other, GmFrames, frames));
    EXPECT_EQ(frames, 30);
    Use([&](ProcessHandle p) {
        EXPECT_EQ(Int(p, GmFrames), 30);
        game.SetInt32(GmFrames, 31);
        EXPECT_TRUE(ReadInt32(snapshot, other, GmFrames, frames));
        EXPECT_EQ(frames, 31);
        EXPECT_FALSE(ReadInt32(snapshot, 0, GmFrames, frames));
    });
    game.Close(other);
    EXPECT_EQ(game.OpenHandleCount(), 0);
}

}  // namespace
}  // namespace gamelink
