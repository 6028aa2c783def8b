#include "chat/logic/chat_lines.h"

#include <cstdio>

namespace chat {

namespace {
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string FourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

std::string TimeOfDay(const ClockTime& t) {
    return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}
}  // namespace

ChatLineTexts FormatChatLine(int showTime, const ClockTime& now, const std::optional<std::string>& gameClock,
                             const std::string& name, const std::string& text) {
    const std::string game = gameClock ? "[" + *gameClock + "] " : std::string();
    const std::string stamp =
        "[" + FourDigits(now.year) + "." + TwoDigits(now.month) + "." + TwoDigits(now.day) + " " + TimeOfDay(now) + "]";
    const std::string core = name + ": " + text;

    ChatLineTexts line;
    switch (showTime) {
    case 1: line.display = "[" + TimeOfDay(now) + "] " + core; break;
    case 2: line.display = game + core; break;
    default: line.display = core; break;
    }
    line.log = stamp + " " + game + core;
    return line;
}

}  // namespace chat
