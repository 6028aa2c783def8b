#pragma once
// The texts of a chat line: the display line of the chat view and the overlay, and the
// log line of the log buffer.
#include <optional>
#include <string>

#include "platform/logic/local_time.h"

namespace chat {

struct ChatLineTexts {
    std::string display;
    std::string log;
};

// showTime 0: "name: text"; 1: "[hh:mm:ss] name: text"; 2: "[game clock] name: text"
// while a fight runs (gameClock set), else "name: text". Any other value shows the
// line as 0 does. The name shows with its control characters as blanks, as received
// text does (names come from a hand-edited configuration file). The log line is "[yyyy.mm.dd hh:mm:ss] " + "[game clock] " while a
// fight runs + "name: text".
ChatLineTexts FormatChatLine(int showTime, const ui::LocalTime& now, const std::optional<std::string>& gameClock,
                             const std::string& name, const std::string& text);

}  // namespace chat
