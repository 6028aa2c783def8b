#include "chat/logic/chat_lines.h"

#include "platform/logic/one_line_text.h"

namespace chat {

ChatLineTexts FormatChatLine(int showTime, const ui::LocalTime& now, const std::optional<std::string>& gameClock,
                             const std::string& name, const std::string& text) {
    // Built by appending: GCC 12 warns falsely on chains of operator+ with literals.
    std::string game;
    if (gameClock) game.append("[").append(*gameClock).append("] ");
    // The name may come from a hand-edited configuration file: it shows as one line.
    std::string core = ui::OneLineText(name);
    core.append(": ").append(text);

    ChatLineTexts line;
    switch (showTime) {
    case 1: line.display.append(ui::TimeStamp(now)).append(" ").append(core); break;
    case 2: line.display = game + core; break;
    default: line.display = core; break;
    }
    line.log = ui::LogStamp(now).append(" ").append(game).append(core);
    return line;
}

}  // namespace chat
