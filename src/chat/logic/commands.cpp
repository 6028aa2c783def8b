/*
 * Turns a command line into CommandSteps by substring tests in a fixed order; the interpreter
 * changes no state itself. The font size and bold value from CommandStart are carried through the
 * line, so a later size or bold command acts on the value an earlier one set. TogglePmTarget
 * applies a target toggle to both ChatState and the slot's chat row.
 */
#include "chat/logic/commands.h"

#include <algorithm>
#include <cmath>

namespace chat {

namespace {
bool Has(const std::string& line, const std::string& word) { return line.find(word) != std::string::npos; }
}  // namespace

int ToggledFontSize(int points) {
    // Example: 8 gives r 4 and 10; 10 gives r 5 and 8; 11 gives 5.5, rounded to 6, and 6.
    const long r = std::lrint(points / 2.0);  // the default rounding: to nearest, ties to even
    return static_cast<int>((5 - r) * 2 + 8);
}

std::vector<CommandStep> InterpretCommandLine(const std::string& line, const ChatState& chat,
                                              const CommandStart& start) {
    std::vector<CommandStep> steps;
    if (Has(line, "/pm") || Has(line, "/PM")) {
        for (int k = 1; k <= kChatSlots; ++k)
            if (!chat.ChatNames[k].empty() && Has(line, chat.ChatNames[k]))
                steps.push_back({CommandStep::TogglePmTarget, k});
    }
    if (Has(line, "/lines")) {
        for (int n = 20; n >= 5; --n) {
            if (Has(line, std::to_string(n))) {
                steps.push_back({CommandStep::SetLinesMax, n});
                break;
            }
        }
    }
    if (Has(line, "/aside")) steps.push_back({CommandStep::ClickMark, 14});
    if (Has(line, "/color0")) steps.push_back({CommandStep::ClickMark, 4});
    else if (Has(line, "/color1")) steps.push_back({CommandStep::ClickMark, 5});
    else if (Has(line, "/color")) steps.push_back({CommandStep::ClickMark, start.coloredText == 1 ? 4 : 5});
    if (Has(line, "/sound")) steps.push_back({CommandStep::ClickMark, 7});
    if (Has(line, "/flash")) steps.push_back({CommandStep::ClickMark, 8});
    if (Has(line, "/time0")) steps.push_back({CommandStep::ClickMark, 9});
    if (Has(line, "/time1")) steps.push_back({CommandStep::ClickMark, 10});
    if (Has(line, "/time2")) steps.push_back({CommandStep::ClickMark, 11});

    int size = start.fontSize;
    if (Has(line, "/size")) steps.push_back({CommandStep::SetFontSize, size = ToggledFontSize(size)});
    // "/size0" also contains "/size", so the toggle step comes first and this step then sets 8.
    if (Has(line, "/size0")) steps.push_back({CommandStep::SetFontSize, size = 8});
    if (Has(line, "/size1")) steps.push_back({CommandStep::SetFontSize, size = 10});

    std::uint8_t bold = start.fontBold;
    if (Has(line, "/bold")) {
        bold = static_cast<std::uint8_t>(1 - bold);
        steps.push_back({CommandStep::SetFontBold, bold});
    }
    // "/bold0" and "/bold1" also contain "/bold", so a toggle step comes before the step that sets
    // the value.
    if (Has(line, "/bold0")) steps.push_back({CommandStep::SetFontBold, 0});
    if (Has(line, "/bold1")) steps.push_back({CommandStep::SetFontBold, 1});
    return steps;
}

void TogglePmTarget(ChatState& chat, std::string& row, int slot) {
    if (IsTarget(chat.PmTargets, slot)) {
        RemoveTargetDigit(chat.PmTargets, slot);
        // Every "*" in the row goes, including any inside the name.
        row.erase(std::remove(row.begin(), row.end(), '*'), row.end());
    } else {
        // Appending keeps the digits in the order the targets were chosen.
        chat.PmTargets += static_cast<char>('0' + slot);
        row = "*" + row;
    }
}

}  // namespace chat
