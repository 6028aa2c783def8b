/*
 * Exercises the simulated game that stands in for the real process. It checks memory mapping and
 * bounds, reads and writes through process handles, and the counting of handle opens and closes.
 * It also covers the window lookup and the layout each game version gets. Most tests first lay out
 * version 2.0a and open its process through the same chain the program uses: the window, then its
 * process id, then a handle. Reads go through GameAccess and the ReadInt32/ReadByte helpers.
 * Setters such as SetInt32 and SetBytes write straight into the simulated memory without a handle.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "gamelink/logic/game_access.h"
#include "gamelink/logic/game_memory_map.h"
#include "support/simulated_game.h"

namespace {

using namespace gamelink;

// A laid-out game of version 2.0a with its process open.
class SimGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.LayOutGame(GameVersion::V20a);
        // The handle is reached through the window and its process id, the same path the program
        // takes, so a broken window or pid lookup fails every test here.
        process = game.OpenGameProcess(game.ProcessOfWindow(game.FindGameWindow()));
        // ASSERT in SetUp stops the test, so no test body runs with a 0 handle.
        ASSERT_NE(process, 0u);
    }
    SimulatedGame game;
    ProcessHandle process = 0;
};

// The text formed by a 38-byte marker read: its bytes up to the first 0 byte.
std::string MarkerAt(GameAccess& game, ProcessHandle process, std::uint32_t address) {
    // The buffer has one extra byte, zeroed by the braces, so the string always terminates even
    // when all read bytes are non-zero.
    std::array<char, kMarkerReadSize + 1> buffer{};
    // A failed read leaves the buffer zeroed, and the result is then the empty string.
    game.Read(process, address, buffer.data(), kMarkerReadSize);
    return std::string(buffer.data());
}

TEST_F(SimGame, ReadsThatTouchUnmappedBytesFailAndLeaveTheDestination) {
    game.MapRegion(0x00700000, 16);
    // Byte at offset o holds o + 1, so the expected first and last bytes follow from the address.
    // For example, "inside" at offset 4 with count 4 gives 5 and 8.
    game.SetBytes(0x00700000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    struct Case {
        const char* what;
        std::uint32_t address;
        std::size_t count;
        bool ok;
    };
    const Case cases[] = {
        {"whole region", 0x00700000, 16, true},
        {"inside", 0x00700004, 4, true},
        {"runs past the end", 0x0070000E, 4, false},
        {"starts before the start", 0x006FFFFE, 4, false},
        {"unmapped", 0x00000010, 4, false},
        {"wraps past 4 GB", 0xFFFFFFFE, 4, false},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 16> dest;
        // The 0xAB fill shows any partial copy, since a failed read must leave every byte
        // untouched.
        dest.fill(0xAB);
        EXPECT_EQ(game.Read(process, c.address, dest.data(), c.count), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(dest[0], c.address - 0x00700000 + 1) << c.what;
            EXPECT_EQ(dest[c.count - 1], c.address - 0x00700000 + c.count) << c.what;
        } else {
            for (std::uint8_t b : dest) ASSERT_EQ(b, 0xAB) << c.what;
        }
    }
}

TEST_F(SimGame, ReadsAndWritesNeedAnOpenHandle) {
    const ProcessHandle other = game.OpenGameProcess(game.Pid());
    game.Close(other);
    // The three cases are the 0 handle, a handle already closed, and one more than the open
    // handle.
    for (ProcessHandle h : {ProcessHandle{0}, other, process + 1}) {
        std::int32_t value = 77;
        EXPECT_FALSE(ReadInt32(game, h, GmFightFlag, value));
        // A failed read keeps the caller's value instead of zeroing it.
        EXPECT_EQ(value, 77);
        EXPECT_FALSE(game.WriteByte(h, PlayerCtlAddress(1), 3));
    }
    // The slot control byte stays 0, so none of the refused writes landed.
    EXPECT_EQ(game.Byte(PlayerCtlAddress(1)), 0);
}

TEST_F(SimGame, WritesAreLoggedWhetherOrNotTheyLand) {
    EXPECT_TRUE(game.WriteByte(process, PlayerCtlAddress(2), 3));
    EXPECT_FALSE(game.WriteByte(process, 0x10, 3));
    EXPECT_FALSE(game.WriteByte(0, PlayerCtlAddress(3), 3));
    // Each record holds the address, the byte and whether it landed. A write to unmapped memory
    // and a write with handle 0 are both logged as not landed, in call order.
    const std::vector<SimulatedGame::WriteRecord> expected = {
        {PlayerCtlAddress(2), 3, true}, {0x10, 3, false}, {PlayerCtlAddress(3), 3, false}};
    EXPECT_EQ(game.Writes(), expected);
    EXPECT_EQ(game.Byte(PlayerCtlAddress(2)), 3);
    EXPECT_EQ(game.Byte(PlayerCtlAddress(3)), 0);
}

TEST_F(SimGame, Int32IsLittleEndianAndSigned) {
    // 0xFFFFFB2E stored low byte first is -1234 as a signed 32-bit value.
    game.SetBytes(GmFrames, {0x2E, 0xFB, 0xFF, 0xFF});
    std::int32_t frames = 0;
    EXPECT_TRUE(ReadInt32(game, process, GmFrames, frames));
    EXPECT_EQ(frames, -1234);
    game.SetInt32(GmEndCounter, 0x01020304);
    // SetInt32 stores low byte first, so 0x04 sits at the lowest address and 0x01 at the highest.
    EXPECT_EQ(game.Byte(GmEndCounter), 0x04);
    EXPECT_EQ(game.Byte(GmEndCounter + 3), 0x01);
}

TEST_F(SimGame, MemoryCanChangeBetweenTwoReadsOfOneTick) {
    // The fight ends between the first and the second reading of the flag.
    game.SetInt32(GmFightFlag, 1);
    int flagReads = 0;
    // onRead runs on each read before its bytes are copied. Clearing the flag on the second flag
    // read therefore makes that same read return 0.
    game.onRead = [&](std::uint32_t address, std::size_t) {
        if (address == GmFightFlag && ++flagReads == 2) game.SetInt32(GmFightFlag, 0);
    };
    std::int32_t first = -1;
    std::int32_t second = -1;
    ReadInt32(game, process, GmFightFlag, first);
    ReadInt32(game, process, GmFightFlag, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(game.ReadCalls(), 2);
}

TEST(SimulatedGameHandles, OpenAndCloseAreCounted) {
    SimulatedGame game;
    game.LayOutGame(GameVersion::V20a);
    const ProcessId pid = game.ProcessOfWindow(game.FindGameWindow());
    {
        // ScopedProcess opens in its constructor and closes in its destructor, so leaving the
        // block closes both handles.
        ScopedProcess a(game, pid);
        ScopedProcess b(game, pid);
        EXPECT_NE(a.Get(), 0u);
        // Two opens of one process must give distinct handles.
        EXPECT_NE(a.Get(), b.Get());
        EXPECT_EQ(game.OpenHandleCount(), 2);
    }
    EXPECT_EQ(game.OpenCalls(), 2);
    EXPECT_EQ(game.CloseCalls(), 2);
    EXPECT_EQ(game.OpenHandleCount(), 0);
    EXPECT_EQ(game.StrayCloses(), 0);

    const ProcessHandle h = game.OpenGameProcess(pid);
    game.Close(h);
    // The second close of the same handle counts as a stray close.
    game.Close(h);
    EXPECT_EQ(game.StrayCloses(), 1);

    game.SetOpenFails(true);
    {
        ScopedProcess failed(game, pid);
        EXPECT_EQ(failed.Get(), 0u);
        std::uint8_t b = 9;
        // A read through the 0 handle fails and keeps the caller's byte.
        EXPECT_FALSE(ReadByte(game, failed.Get(), GmKeyTable, b));
        EXPECT_EQ(b, 9);
    }
    // Closing the 0 of a failed open is harmless and not a stray close.
    EXPECT_EQ(game.StrayCloses(), 1);
    EXPECT_EQ(game.OpenHandleCount(), 0);
    game.SetOpenFails(false);
    // Only the laid-out pid opens, so any other id returns 0.
    EXPECT_EQ(game.OpenGameProcess(pid + 1), 0u);  // no such process
}

TEST(SimulatedGameWindow, PresentOrAbsent) {
    SimulatedGame game;
    // The fields are given in the order left, top, right, bottom, which is why the unchanged
    // rect's fourth value is checked as bottom.
    game.SetWindowRect({10, 20, 650, 500});
    game.SetProcessId(77);
    const WindowHandle window = game.FindGameWindow();
    ASSERT_NE(window, 0u);
    WindowRect rect;
    EXPECT_TRUE(game.WindowRectangle(window, rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(game.ProcessOfWindow(window), 77u);

    game.SetWindowPresent(false);
    EXPECT_EQ(game.FindGameWindow(), 0u);
    WindowRect unchanged{1, 2, 3, 4};
    // A failed lookup leaves the rect as it was.
    EXPECT_FALSE(game.WindowRectangle(window, unchanged));
    EXPECT_EQ(unchanged.left, 1);
    EXPECT_EQ(unchanged.bottom, 4);
    EXPECT_EQ(game.ProcessOfWindow(window), 0u);
    // Both FindGameWindow calls count, the one that found nothing included.
    EXPECT_EQ(game.FindCalls(), 2);
}

TEST(SimulatedGameLayout, MarkerSitsWhereTheVersionHasIt) {
    const std::string marker(kVersionMarker);
    struct Case {
        GameVersion version;
        bool at20a, at20, at19c;
    };
    const Case cases[] = {
        {GameVersion::V20a, true, false, false},
        {GameVersion::V20, false, true, false},
        {GameVersion::V19c, false, false, true},
        {GameVersion::Unknown, false, false, false},
    };
    for (const Case& c : cases) {
        SimulatedGame game;
        game.LayOutGame(c.version);
        ScopedProcess p(game, game.Pid());
        // Only the address for the laid-out version holds the marker. Unknown places it at none of
        // the three, so version detection finds nothing.
        EXPECT_EQ(MarkerAt(game, p.Get(), GmMarker20a) == marker, c.at20a);
        EXPECT_EQ(MarkerAt(game, p.Get(), GmMarker20) == marker, c.at20);
        EXPECT_EQ(MarkerAt(game, p.Get(), GmMarker19c) == marker, c.at19c);
    }
}

TEST_F(SimGame, IdleGameHasKeysUpAndThreePlayers) {
    for (int k = 0; k < kKeyTableSize; ++k) {
        std::uint8_t b = 0;
        ASSERT_TRUE(ReadByte(game, process, KeyStateAddress(k), b));
        ASSERT_EQ(b, kKeyUp) << k;
    }
    game.SetKey(65, true);
    EXPECT_EQ(game.Byte(KeyStateAddress(65)), kKeyDown);

    struct Player {
        int slot;
        const char* name;
        std::int32_t team;
    };
    const Player players[] = {{1, "Alpha", 1}, {2, "Bravo", 2}, {5, "Echo", 1}};
    int used = 0;
    // Slot used bytes are 0 or 1, so their sum is the number of occupied slots out of
    // kPlayerSlots.
    for (int s = 1; s <= kPlayerSlots; ++s) used += game.Byte(SlotUsedAddress(s));
    EXPECT_EQ(used, 3);
    for (const Player& p : players) {
        EXPECT_EQ(game.Byte(SlotUsedAddress(p.slot)), 1);
        std::array<char, kPlayerNameSize + 1> name{};
        EXPECT_TRUE(game.Read(process, PlayerNameAddress(p.slot), name.data(), kPlayerNameSize));
        EXPECT_STREQ(name.data(), p.name);
        // Through the object address, as the program reaches the player's cells.
        std::int32_t object = 0, hp = 0, team = 0, kills = -1;
        EXPECT_TRUE(ReadInt32(game, process, PlayerObjAddress(p.slot), object));
        // The object pointer is a signed 32-bit cell and is cast to get the base address for the
        // hit point, team and kill offsets.
        const auto base = static_cast<std::uint32_t>(object);
        EXPECT_TRUE(ReadInt32(game, process, base + kObjHitPoints, hp));
        EXPECT_TRUE(ReadInt32(game, process, base + kObjTeam, team));
        EXPECT_TRUE(ReadInt32(game, process, base + kObjKills, kills));
        EXPECT_GT(hp, 0);
        EXPECT_EQ(team, p.team);
        EXPECT_EQ(kills, 0);
        EXPECT_EQ(game.Byte(PlayerCtlAddress(p.slot)), kCtlFree);
    }
}

TEST(SimulatedGameLayout, MappingRejectsOverlapsAndSettersRejectUnmappedBytes) {
    SimulatedGame game;
    game.MapRegion(0x1000, 0x100);
    // The region covers 0x1000 to 0x10FF. A region starting at 0x10FF overlaps its last byte, and
    // 0x0F00 with length 0x101 reaches its first byte.
    EXPECT_THROW(game.MapRegion(0x10FF, 0x10), std::out_of_range);
    EXPECT_THROW(game.MapRegion(0x0F00, 0x101), std::out_of_range);
    // A region starting right after the end, at 0x1100, touches but does not overlap, so it is
    // accepted.
    EXPECT_NO_THROW(game.MapRegion(0x1100, 0x10));
    // Four bytes at 0x110E reach 0x1111, past the end at 0x110F, so the setter throws instead of
    // writing partly.
    EXPECT_THROW(game.SetInt32(0x110E, 1), std::out_of_range);
    EXPECT_THROW(game.SetByte(0x10, 1), std::out_of_range);
    game.UnmapRegion(0x1100);
    // After unmapping, a two-byte range from 0x10FF reaches into the freed 0x1100 and counts as
    // unmapped, while the single byte 0x10FF stays mapped.
    EXPECT_FALSE(game.IsMapped(0x10FF, 2));
    EXPECT_TRUE(game.IsMapped(0x10FF, 1));
}

}  // namespace
