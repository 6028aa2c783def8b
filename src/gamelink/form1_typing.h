#pragma once
// In-game typing, as the linked tick runs it after the overlay's step.
#include <cstdint>

class TForm1;

// Every linked tick while typing is on: the caret blinks, the overlay's input line
// mirrors the message box, and at most one key event of the game's key table is taken.
void TypingStep(TForm1& form1);
// A new press of the chat hotkey (its byte read in this tick) switches typing.
void TypingSwitch(TForm1& form1, std::uint8_t chatKeyByte);
