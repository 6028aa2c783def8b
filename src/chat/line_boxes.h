#pragma once
// Row access shared by the chat view, the overlay boxes (rich edits) and the log
// buffer (a plain multi-line edit): both wrap long lines, and rows are counted as the
// box displays them.
#include <windows.h>

#include <string>

namespace chat {

// Displayed rows, not counting the empty row after the last line break.
int RowCount(HWND box);
// Text of displayed row `index` (0-based), without its line break.
std::string RowText(HWND box, int index);
// Removes the bottom displayed row together with its line break.
void DeleteLastRow(HWND box);

}  // namespace chat
