#pragma once
// The game link's run state that more than one part of the program reads: the
// attachment found by the current tick, whether the link is up, whether in-game typing
// and the overlay are on. Process-wide, like the other state of the main window's
// module; the game link owns and changes it. Each run starts from these values.
#include "gamelink/logic/game_access.h"

struct LinkState {
    gamelink::WindowHandle GameWnd = 0;    // the game's main window, as the current tick found it
    gamelink::ProcessId GamePid = 0;       // its process
    gamelink::ProcessHandle GameProcess = 0;  // open from the start of a tick to its end only
    int GameLinked = 0;  // 1 while a supported game is linked
    int TypingOn = 0;    // 1 while in-game typing is on
    int OverlayOn = 0;   // 1 while the overlay is switched on
};

extern LinkState Link;
