#pragma once
// Text from outside the program shown as one line: what a peer sent, names from the
// game's memory, names from a hand-edited configuration file.
#include <string>

namespace ui {

// `text` as one line: every control character below 32 (CR, LF, TAB, NUL, escape, ...)
// becomes a blank, one blank per byte; every other byte stays as it came. Such text
// never holds a line break of the program's own making, so a break in it could only
// make it look like a notice or a line of somebody else, in the views and in the
// chat-log file.
std::string OneLineText(std::string text);

}  // namespace ui
