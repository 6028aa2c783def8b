#pragma once
// What the program makes of the bytes a peer sent before it shows and logs them.
#include <string>

namespace chat {

// A received message as one line: every control character below 32 (CR, LF, TAB,
// NUL, escape, ...) becomes a blank, one blank per byte; every other byte stays as it
// came. Copies of the program never send a line break, so a break in a message could
// only make a stranger's text look like a notice or a line of somebody else, in the
// views and in the chat-log file.
std::string OneLineText(std::string text);

}  // namespace chat
