#pragma once
// The game link's run state, in one place: the attachment and what the ticks read and
// remember for the game events (gamelink::LinkRun), and the switches that more than
// one part of the program reads. Process-wide, like the other state of the main
// window's module; the game link owns and changes it. Every run starts from these
// values (the first show resets Link as a whole).
#include "gamelink/logic/link_run.h"

struct LinkState : gamelink::LinkRun {
    int TypingOn = 0;    // 1 while in-game typing is on
    int OverlayOn = 0;   // 1 while the overlay is switched on
};

extern LinkState Link;
