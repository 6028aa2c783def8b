/*
 * Forwards GiveBackFromOutside to gamelink's version with Game(), Link and GameControl.
 */
#include "gamelink/control_bytes.h"

#include "gamelink/control_state.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"

void GiveBackFromOutside() { gamelink::GiveBackFromOutside(Game(), Link, GameControl); }
