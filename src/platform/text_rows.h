#pragma once
// Row access shared by the line boxes (the chat view, the overlay boxes and the log
// buffer, all rich edits): long lines wrap, and rows are counted as the box displays
// them.
#include <windows.h>

#include <string>

namespace ui {

// Displayed rows, not counting the empty row after the last line break.
int RowCount(HWND box);
// Text of displayed row `index` (0-based), without its line break.
std::string RowText(HWND box, int index);
// Removes the bottom displayed row together with its line break.
void DeleteLastRow(HWND box);
// Puts the caret after the last character, nothing selected.
void CaretToEnd(HWND box);
// Replaces the selection with `text` up to its first NUL (the control holds none),
// followed by `lineBreak`.
void ReplaceSelectionWithLine(HWND box, const std::string& prefix, const std::string& text, const char* lineBreak);

}  // namespace ui
