#pragma once
// Run state of the hotkeys, the overlay's control and in-game typing: process-wide,
// like the other state of the main window's module. Every run starts from
// ResetGameControl(), which the main window's first show and the tests call.
#include <windows.h>

#include <array>
#include <cstdint>

#include "gamelink/logic/game_access.h"
#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/typing_keys.h"

// The run of the game whose control bytes typing set: its process id and start time.
// Bytes are given back only into that same run.
struct GameRun {
    gamelink::ProcessId pid = 0;
    std::uint64_t startTime = 0;
    bool known = false;
};

struct GameControlState {
    // Press latches of the three hotkeys.
    std::uint8_t HideShowKeyHeld = 0;
    std::uint8_t ChatKeyHeld = 0;
    std::uint8_t MarkerKeyHeld = 0;
    // The overlay windows were made visible and raised for the game in front.
    std::uint8_t OverlayRaised = 0;
    HWND FgWnd = nullptr;  // the foreground window as the current tick saw it

    // In-game typing: Shift, the keys acted on, the Enter guard.
    gamelink::TypingKeys Keys;
    // Per player slot 1..8 (index 0 unused): the control byte found when typing was
    // switched on, 3 where the program set it from 0 to 3 and owes a 0 back.
    std::array<std::uint8_t, gamelink::kPlayerSlots + 1> SavedCtl{};
    GameRun CtlRun;  // the game run SavedCtl belongs to
};

extern GameControlState GameControl;

void ResetGameControl();
