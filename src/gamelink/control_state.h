#pragma once
// Run state of the hotkeys, the overlay's control and in-game typing: process-wide,
// like the other state of the main window's module. Every run starts from
// ResetGameControl(), which the main window's first show and the tests call.
#include <windows.h>

#include "gamelink/logic/game_control.h"

struct GameControlState : gamelink::ControlRun {
    HWND FgWnd = nullptr;  // the foreground window as the current tick saw it
};

extern GameControlState GameControl;

void ResetGameControl();
