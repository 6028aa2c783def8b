#pragma once
// The game as the whole program reaches it: the real game over Win32, or a simulated
// one that a test puts in its place.
#include "gamelink/logic/game_access.h"

gamelink::GameAccess& Game();
// A test's stand-in for the game; nullptr restores the real one. Not owned.
void SetGameForTests(gamelink::GameAccess* game);
