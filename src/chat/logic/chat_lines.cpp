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
    // Built by appending: GCC 12 warns falsely on chains of operator+ with literals.
    std::string game;
    if (gameClock) game.append("[").append(*gameClock).append("] ");
    std::string stamp = "[";
    stamp.append(FourDigits(now.year)).append(".").append(TwoDigits(now.month)).append(".");
    stamp.append(TwoDigits(now.day)).append(" ").append(TimeOfDay(now)).append("] ");
    std::string core = name;
    core.append(": ").append(text);

    ChatLineTexts line;
    switch (showTime) {
    case 1: line.display.append("[").append(TimeOfDay(now)).append("] ").append(core); break;
    case 2: line.display = game + core; break;
    default: line.display = core; break;
    }
    line.log = stamp + game + core;
    return line;
}

}  // namespace chat
