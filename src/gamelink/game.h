#pragma once
// The game as the whole program reaches it: the real game over Win32, or a simulated
// one that a test puts in its place.
//
// The program's own game access keeps the game's process open while it is the same
// run of the game, and serves each use's reads (a tick, a give-back) from a snapshot
// taken in a few reads (KeptProcess under TickSnapshot).
#include "gamelink/logic/game_access.h"

gamelink::GameAccess& Game();
// Closes the game's process if it is kept open: the link has ended or the program
// closes. The next use opens it again.
void ReleaseGame();
// A test's stand-in for the game; nullptr restores the real one. Not owned. By default
// the test's game is reached as it is; with `programLayers` through the same keeping
// and snapshot layers as the real game.
void SetGameForTests(gamelink::GameAccess* game, bool programLayers = false);
