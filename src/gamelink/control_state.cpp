/*
 * Holds the process-wide control state; ResetGameControl restores its declared defaults.
 */
#include "gamelink/control_state.h"

GameControlState GameControl;

void ResetGameControl() { GameControl = {}; }
