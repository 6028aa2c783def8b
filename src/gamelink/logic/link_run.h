#pragma once
// The run state of the game link's attachment and game events: what the current tick
// found and read, and what earlier ticks saw. Every run starts from these values
// (value-initialised); an unlink keeps them, so a new link carries on from them and
// only the next readings correct them. Nothing here is saved.
#include <array>
#include <cstdint>
#include <string>

#include "gamelink/logic/game_access.h"
#include "gamelink/logic/game_memory_map.h"

namespace gamelink {

// Per player slot, indexed 1..8 as the program numbers the slots; index 0 is unused.
template <class T>
using PerSlot = std::array<T, kPlayerSlots + 1>;

struct LinkRun {
    // The attachment, as the current tick (or the link button, or the exit) found it.
    WindowHandle GameWnd = 0;
    ProcessId GamePid = 0;
    ProcessHandle GameProcess = 0;  // open from the start of a tick to its end only
    int GameLinked = 0;             // 1 while a supported game version is linked

    // Read by every linked tick.
    // Names as shown: control bytes of the game's memory are blanks, as in received text.
    std::string ReplayName;           // the replay name, at most 30 bytes
    PerSlot<std::string> PlayerName;  // at most 10 bytes each
    std::int32_t FightFlag = 0;       // the first reading of the fight flag: 1 while a fight runs
    std::int32_t ClockGate1 = 0;      // 0 and 0: the clock may run
    std::int32_t ClockGate2 = 0;
    std::int32_t Frames = 0;          // the fight's frame count; 0 while the clock does not run
    std::string ClockText;            // the clock text built by the last tick whose clock ran
    std::string TimePrefix;           // "[clock] " while the clock runs, else empty

    // Game events.
    std::int32_t FightState = 0;  // 0 idle, 1 running, 2 decided, 3 over
    PerSlot<std::int32_t> KillMark{};    // the last kill milestone reported in this fight
    PerSlot<std::int32_t> DeathCount{};  // n > 0 down after n deaths, -n up again after n, 0 none
    std::uint8_t RecCancelSeen = 0;      // 1 once a cancelled recording has been reported
    std::int32_t LastPhase = 0;          // the last phase mark reported; follows the phase down
    std::int32_t WinnerCount = 0;        // winners found when the fight was decided
};

}  // namespace gamelink
