// The real GameAccess against the stand-in game, a separate process with a window of
// class "Marti" and memory at the game's fixed addresses.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gamelink/game_access_win.h"
#include "gamelink/logic/game_memory_map.h"
#include "forms/standin.h"

namespace {

using namespace gamelink;
using forms_testing::kStandinMove;
using forms_testing::StandinGame;
using forms_testing::WaitFor;

// Whether a handle is open in this process. (GetProcessHandleCount always gives 0
// under Wine, so the handle itself is asked.)
bool HandleOpen(ProcessHandle h) {
    DWORD flags = 0;
    return GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags) != 0;
}

// The text a 38-byte marker read forms: its bytes up to the first 0 byte.
std::string MarkerAt(GameAccess& game, ProcessHandle process, std::uint32_t address) {
    std::array<char, kMarkerReadSize + 1> buffer{};
    game.Read(process, address, buffer.data(), kMarkerReadSize);
    return std::string(buffer.data());
}

TEST(GameAccessWin, FindsTheGameWindowAndFollowsItsRectangle) {
    WinGameAccess access;
    StandinGame standin("--pos 120 90");
    ASSERT_TRUE(standin.Running());

    const WindowHandle window = access.FindGameWindow();
    EXPECT_EQ(window, reinterpret_cast<WindowHandle>(standin.Window()));
    EXPECT_EQ(access.ProcessOfWindow(window), standin.Pid());

    WindowRect rect;
    ASSERT_TRUE(access.WindowRectangle(window, rect));
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 90);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.bottom - rect.top, 480);

    PostMessageA(standin.Window(), kStandinMove, 300, 200);
    EXPECT_TRUE(WaitFor([&] { return access.WindowRectangle(window, rect) && rect.left == 300; }));
    EXPECT_EQ(rect.top, 200);

    WindowRect unchanged{1, 2, 3, 4};
    EXPECT_FALSE(access.WindowRectangle(0, unchanged));
    EXPECT_EQ(unchanged.left, 1);
    EXPECT_EQ(unchanged.bottom, 4);
}

TEST(GameAccessWin, NoWindowNoProcess) {
    WinGameAccess access;
    EXPECT_EQ(access.FindGameWindow(), 0u);
    EXPECT_EQ(access.ProcessOfWindow(0), 0u);
    EXPECT_EQ(access.OpenGameProcess(0), 0u);
    std::uint8_t b = 9;
    EXPECT_FALSE(access.Read(0, GmKeyTable, &b, 1));
    EXPECT_EQ(b, 9);
    EXPECT_FALSE(access.WriteByte(0, GmKeyTable, 1));
    access.Close(0);  // harmless
}

TEST(GameAccessWin, ReadsTheMarkerOfEachVersionAtItsAddress) {
    const std::string marker(kVersionMarker);
    struct Case {
        const char* version;
        bool at20a, at20, at19c;
    };
    const Case cases[] = {
        {"2.0a", true, false, false},
        {"1.9c", false, false, true},
        {"unknown", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        WinGameAccess access;
        StandinGame standin(std::string("--version ") + c.version);
        ASSERT_TRUE(standin.Running());
        ScopedProcess process(access, access.ProcessOfWindow(access.FindGameWindow()));
        ASSERT_NE(process.Get(), 0u);
        EXPECT_EQ(MarkerAt(access, process.Get(), GmMarker20a) == marker, c.at20a);
        EXPECT_EQ(MarkerAt(access, process.Get(), GmMarker20) == marker, c.at20);
        EXPECT_EQ(MarkerAt(access, process.Get(), GmMarker19c) == marker, c.at19c);
    }
}

TEST(GameAccessWin, ReadsWritesAndLeavesNoHandleOpen) {
    WinGameAccess access;
    StandinGame standin("");
    ASSERT_TRUE(standin.Running());
    ProcessHandle h = 0;
    {
        ScopedProcess process(access, access.ProcessOfWindow(access.FindGameWindow()));
        h = process.Get();
        ASSERT_NE(h, 0u);
        EXPECT_TRUE(HandleOpen(h));
        EXPECT_EQ(GetProcessId(reinterpret_cast<HANDLE>(h)), standin.Pid());

        // The idle stand-in: every key up, player 1 in the fight with hit points left.
        std::array<std::uint8_t, kKeyTableSize> keys{};
        EXPECT_TRUE(access.Read(h, GmKeyTable, keys.data(), keys.size()));
        for (std::uint8_t k : keys) ASSERT_EQ(k, kKeyUp);
        std::uint8_t used = 0;
        EXPECT_TRUE(ReadByte(access, h, SlotUsedAddress(1), used));
        EXPECT_EQ(used, 1);
        std::int32_t object = 0;
        std::int32_t hp = 0;
        EXPECT_TRUE(ReadInt32(access, h, PlayerObjAddress(1), object));
        EXPECT_TRUE(ReadInt32(access, h, static_cast<std::uint32_t>(object) + kObjHitPoints, hp));
        EXPECT_GT(hp, 0);

        // One byte written lands there and nowhere else.
        EXPECT_TRUE(access.WriteByte(h, PlayerCtlAddress(2), kCtlTyping));
        std::array<std::uint8_t, 3> around{};
        EXPECT_TRUE(access.Read(h, PlayerCtlAddress(2) - 1, around.data(), around.size()));
        EXPECT_EQ(around[0], 0);
        EXPECT_EQ(around[1], kCtlTyping);
        EXPECT_EQ(around[2], 0);

        // Failed reads leave the destination as it was. (Wine reads any page it has
        // reserved, so a read that fails half-way cannot be made here; the simulated
        // game's tests cover that contract.)
        struct Failing {
            const char* what;
            std::uint32_t address;
        };
        const Failing failing[] = {{"nothing mapped", 0x10}, {"past 4 GB", 0xFFFFFFFC}};
        for (const Failing& f : failing) {
            std::array<std::uint8_t, 8> dest;
            dest.fill(0xAB);
            EXPECT_FALSE(access.Read(h, f.address, dest.data(), dest.size())) << f.what;
            for (std::uint8_t b : dest) ASSERT_EQ(b, 0xAB) << f.what;
        }
        EXPECT_FALSE(access.WriteByte(h, 0x10, 1));
    }
    EXPECT_FALSE(HandleOpen(h));
}

}  // namespace
