/*
 * Checks how a typed chat line becomes a list of CommandStep values: clicks on numbered marks,
 * font size and bold settings, the overlay line count, and private-message target toggles. Steps
 * come out in a fixed command order, not the order typed, and a command may stand anywhere in the
 * line. The three-number CommandStart supplies the current values that toggling commands flip
 * from. "/pm" and "/PM" toggle each slot whose name occurs in the line, and an empty slot never
 * matches. ToggledFontSize and TogglePmTarget are also checked on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/logic/commands.h"

namespace {

using chat::CommandStep;
using Steps = std::vector<CommandStep>;

CommandStep Mark(int n) { return {CommandStep::ClickMark, n}; }
CommandStep Size(int points) { return {CommandStep::SetFontSize, points}; }
CommandStep Bold(int value) { return {CommandStep::SetFontBold, value}; }
CommandStep Lines(int n) { return {CommandStep::SetLinesMax, n}; }
CommandStep Pm(int slot) { return {CommandStep::TogglePmTarget, slot}; }

// Fills only the listed slots, giving each the name and the address "10.0.0.<slot>"; all other
// slots stay empty.
ChatState Partners(std::vector<std::pair<int, std::string>> names) {
    ChatState chat;
    for (auto& [slot, name] : names) {
        chat.ChatNames[slot] = name;
        chat.ChatIPs[slot] = "10.0.0." + std::to_string(slot);
    }
    return chat;
}

TEST(ChatCommands, LinesAgainstTheirSteps) {
    const ChatState chat = Partners({{2, "Al"}, {3, "Bob"}, {5, "Alex"}});
    struct Case {
        std::string line;
        chat::CommandStart start;
        Steps steps;
    };
    // Toggling commands depend on the start. /size gives 10 from 8 and 8 from 10, and /bold flips
    // its value. /size0, /size1, /bold0 and /bold1 each yield two steps: the flip from the start
    // value, then a step back to it.
    const Case cases[] = {
        {"/hello", {}, {}},
        {"/sound", {}, {Mark(7)}},
        {"/flash /sound", {}, {Mark(7), Mark(8)}},  // table order, not line order
        {"/aside", {}, {Mark(14)}},
        {"/color0 /color1", {}, {Mark(4)}},
        {"/color1", {}, {Mark(5)}},
        {"/color", {1, 8, 1}, {Mark(4)}},
        {"/color", {0, 8, 1}, {Mark(5)}},
        {"/color", {2, 8, 1}, {Mark(5)}},
        {"/time2 /time0", {}, {Mark(9), Mark(11)}},
        {"/time1", {}, {Mark(10)}},
        {"/size", {1, 8, 1}, {Size(10)}},
        {"/size", {1, 10, 1}, {Size(8)}},
        {"/size0", {1, 8, 1}, {Size(10), Size(8)}},
        {"/size1", {1, 10, 1}, {Size(8), Size(10)}},
        {"/bold", {1, 8, 1}, {Bold(0)}},
        {"/bold", {1, 8, 0}, {Bold(1)}},
        {"/bold1", {1, 8, 1}, {Bold(0), Bold(1)}},
        {"/bold0", {1, 8, 0}, {Bold(1), Bold(0)}},
        {"/Sound /SIZE /Bold", {}, {}},  // case-sensitive
        {"/lines 10", {}, {Lines(10)}},
        {"/lines 25", {}, {Lines(5)}},
        {"/lines 15", {}, {Lines(15)}},
        {"/lines 4", {}, {}},
        {"/lines", {}, {}},
        {"/lines 200", {}, {Lines(20)}},
        {"/pm Bob", {}, {Pm(3)}},
        {"/PM Bob", {}, {Pm(3)}},
        {"/Pm Bob", {}, {}},
        {"/pm Alex", {}, {Pm(2), Pm(5)}},  // Al is in Alex
        {"/pm nobody", {}, {}},
        {"/pm Bob /lines 7 /sound", {}, {Pm(3), Lines(7), Mark(7)}},
        {"say /sound to Bob", {}, {Mark(7)}},  // anywhere in the line
    };
    for (const Case& c : cases) EXPECT_EQ(chat::InterpretCommandLine(c.line, chat, c.start), c.steps) << c.line;
}

TEST(ChatCommands, EmptySlotNeverMatches) {
    ChatState chat;  // every slot free: an empty name would occur in any line
    EXPECT_TRUE(chat::InterpretCommandLine("/pm x", chat, {}).empty());
}

// A name from a hand-edited file may hold a zero byte: the whole name must occur, not
// only its part before the zero (a line from the message box never holds a zero byte).
TEST(ChatCommands, PmMatchesTheWholeNameEvenPastAZeroByte) {
    using namespace std::string_literals;
    // The s suffix keeps all four bytes of "Bo\0b"; a plain literal would end at the zero byte and
    // leave "Bo".
    const ChatState chat = Partners({{1, "Bo\0b"s}, {4, "Bo"}});
    struct Case {
        std::string line;
        Steps steps;
    };
    // "/pm Bob" matches only slot 4, because slot 1's full four-byte name does not occur in that
    // line.
    const Case cases[] = {
        {"/pm Bo", {Pm(4)}},
        {"/pm Bob", {Pm(4)}},
        {"/pm Bo\0b"s, {Pm(1), Pm(4)}},
    };
    for (const Case& c : cases) EXPECT_EQ(chat::InterpretCommandLine(c.line, chat, {}), c.steps) << c.line;
}

// The halves in the comments are the size divided by two under round-half-to-even. 9 gives 4,
// which toggles like 8 does; 11 gives 6, which falls outside the 8/10 pair and yields 6.
TEST(ChatCommands, ToggledFontSizeRoundsHalfToEven) {
    EXPECT_EQ(chat::ToggledFontSize(8), 10);
    EXPECT_EQ(chat::ToggledFontSize(10), 8);
    EXPECT_EQ(chat::ToggledFontSize(9), 10);   // 4.5 rounds to 4
    EXPECT_EQ(chat::ToggledFontSize(11), 6);   // 5.5 rounds to 6
}

// PmTargets holds one digit per chosen slot, in the order chosen. The first toggle of slot 3
// appends "3" and puts "*" before the row; the second removes both.
TEST(ChatCommands, PmToggleMarksAndUnmarksTheRow) {
    ChatState chat = Partners({{3, "Bob"}});
    chat.PmTargets = "5";
    std::string row = "Bob [10.0.0.3]";
    chat::TogglePmTarget(chat, row, 3);
    EXPECT_EQ(chat.PmTargets, "53");
    EXPECT_EQ(row, "*Bob [10.0.0.3]");
    chat::TogglePmTarget(chat, row, 3);
    EXPECT_EQ(chat.PmTargets, "5");
    EXPECT_EQ(row, "Bob [10.0.0.3]");
}

}  // namespace
