#pragma once
// The players' control bytes in the game: in-game typing sets each that holds 0 to 3
// while it is on, and gives 0 back when it ends (gamelink::TakeCtl, GiveBackCtl). Bytes
// are given back only into the run of the game in which they were set (its process id
// and start time); a game that was closed or restarted in between is never written
// into, and the debt is forgotten.

// The give-back from outside the tick (the link button, the exit): the game is looked
// up and opened for it, and closed again. With no game window nothing is written.
void GiveBackFromOutside();
