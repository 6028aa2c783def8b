#pragma once
// The game link's run state that other parts of the program read: whether in-game
// typing is on and whether the overlay is switched on. Process-wide, like the other
// state of the main window's module; the game link owns and changes it.

struct LinkState {
    int TypingOn = 0;   // 1 while in-game typing is on
    int OverlayOn = 0;  // 1 while the overlay is switched on
};

extern LinkState Link;
