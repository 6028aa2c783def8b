// Hotkeys, the overlay's following of the game, and in-game typing.
#include "app/form1.h"

// Scaffolding until the hotkeys and typing are built.
void TForm1::GameControlStep() {}
