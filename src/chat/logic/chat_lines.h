#pragma once
// The texts of a chat line: the display line of the chat view and the overlay, and the
// log line of the log buffer.
#include <optional>
#include <string>

namespace chat {

// What the message box shows while it holds no text of the user's; it counts as empty.
inline constexpr char kMessagePlaceholder[] = "> enter your text here...";

struct ClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct ChatLineTexts {
    std::string display;
    std::string log;
};

// showTime 0: "name: text"; 1: "[hh:mm:ss] name: text"; 2: "[game clock] name: text"
// while a fight runs (gameClock set), else "name: text". Any other value shows the
// line as 0 does. The log line is "[yyyy.mm.dd hh:mm:ss] " + "[game clock] " while a
// fight runs + "name: text".
ChatLineTexts FormatChatLine(int showTime, const ClockTime& now, const std::optional<std::string>& gameClock,
                             const std::string& name, const std::string& text);

}  // namespace chat
