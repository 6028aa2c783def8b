#pragma once
// Command lines: a line of the message box whose first character is "/" changes
// settings instead of being sent. Commands are case-sensitive substrings found
// anywhere in the line, looked for in a fixed order, and every one found acts; the
// interpreter turns a line into the steps to take, in that order.
#include <cstdint>
#include <string>
#include <vector>

#include "chat/logic/chat_tables.h"

namespace chat {

struct CommandStep {
    enum Kind {
        TogglePmTarget,  // value: the chat slot, 1..7
        SetLinesMax,     // value: the overlay's new line limit, 5..20
        ClickMark,       // value: the option mark, as a click on mich<value>
        SetFontSize,     // value: the overlay's new font size in points
        SetFontBold,     // value: the new FontBold (0 plain, anything else bold)
    };
    Kind kind;
    int value;
    bool operator==(const CommandStep&) const = default;
};

// The settings a command line reads before it acts.
struct CommandStart {
    int coloredText = 1;
    int fontSize = 8;
    std::uint8_t fontBold = 1;
};

// The steps of `line` (its first character is "/"), in the order the commands are
// looked for: "/pm" or "/PM" (each occupied slot whose name occurs in the line),
// "/lines" (the first of 20, 19, ... 5 whose digits occur), "/aside", one of "/color0",
// "/color1", "/color", "/sound", "/flash", "/time0", "/time1", "/time2", "/size",
// "/size0", "/size1", "/bold", "/bold0", "/bold1". Text that is no command gives no step.
std::vector<CommandStep> InterpretCommandLine(const std::string& line, const ChatState& chat,
                                              const CommandStart& start);

// "/size" switches 8 and 10 points: (5 - r) * 2 + 8, r being the size / 2 rounded to
// the nearest whole number, ties to even.
int ToggledFontSize(int points);

// Toggles slot k as a private-message target: a slot not yet a target gets its digit
// appended and "*" put before its row; a target loses every copy of its digit and
// every "*" of its row.
void TogglePmTarget(ChatState& chat, std::string& row, int slot);

}  // namespace chat
