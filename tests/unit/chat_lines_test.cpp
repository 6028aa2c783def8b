/*
 * Checks FormatChatLine, which builds the on-screen text and the log text of one chat line, and
 * ShouldNotify, which decides whether a new line calls for a notification. The display prefix
 * follows showTime: 1 adds the clock time, 2 adds the in-game time when one is given, and any
 * other value adds nothing. The log always starts with the full date and time and adds the in-game
 * time whenever one is given.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chat/logic/chat_lines.h"
#include "chat/logic/notification.h"

namespace {

// The three-digit year shows that the log pads the year to four digits: 987 becomes 0987.
const ui::LocalTime kNow{2024, 5, 1, 18, 30, 5};
const ui::LocalTime kEarly{987, 1, 2, 3, 4, 9};

struct Case {
    int showTime;
    ui::LocalTime now;
    std::optional<std::string> game;
    std::string name, text;
    std::string display, log;
};

// In names, CR, LF, tab and the zero byte each become one blank, while the message text keeps its
// line breaks as given.
TEST(ChatLines, DisplayAndLogLineByShowTime) {
    const Case cases[] = {
        {0, kNow, std::nullopt, "Me", "hi", "Me: hi", "[2024.05.01 18:30:05] Me: hi"},
        {1, kNow, std::nullopt, "Me", "hi", "[18:30:05] Me: hi", "[2024.05.01 18:30:05] Me: hi"},
        {2, kNow, std::nullopt, "Me", "hi", "Me: hi", "[2024.05.01 18:30:05] Me: hi"},
        {2, kNow, "00:01:23", "Me", "hi", "[00:01:23] Me: hi", "[2024.05.01 18:30:05] [00:01:23] Me: hi"},
        {1, kNow, "00:01:23", "Me", "hi", "[18:30:05] Me: hi", "[2024.05.01 18:30:05] [00:01:23] Me: hi"},
        {0, kNow, "00:01:23", "Me", "hi", "Me: hi", "[2024.05.01 18:30:05] [00:01:23] Me: hi"},
        {1, kEarly, std::nullopt, "Me to Bob, Ann", " ", "[03:04:09] Me to Bob, Ann:  ",
         "[0987.01.02 03:04:09] Me to Bob, Ann:  "},
        {0, kNow, std::nullopt, "", "x", ": x", "[2024.05.01 18:30:05] : x"},
        // A value only a hand-edited file can hold: the line still shows, without prefix.
        {3, kNow, "00:01:23", "Me", "hi", "Me: hi", "[2024.05.01 18:30:05] [00:01:23] Me: hi"},
        {-1, kNow, std::nullopt, "10.0.0.7", "a\r\nb", "10.0.0.7: a\r\nb", "[2024.05.01 18:30:05] 10.0.0.7: a\r\nb"},
        // A name from a hand-edited file cannot forge a second line in the view or the log.
        {0, kNow, std::nullopt, "Bob\r\n[2024.05.01 18:30:06] Eve", "hi", "Bob  [2024.05.01 18:30:06] Eve: hi",
         "[2024.05.01 18:30:05] Bob  [2024.05.01 18:30:06] Eve: hi"},
        {2, kNow, "00:01:23", std::string("\tMe\0", 4), "hi", "[00:01:23]  Me : hi",
         "[2024.05.01 18:30:05] [00:01:23]  Me : hi"},
    };
    for (const Case& c : cases) {
        const chat::ChatLineTexts line = chat::FormatChatLine(c.showTime, c.now, c.game, c.name, c.text);
        EXPECT_EQ(line.display, c.display) << c.showTime;
        EXPECT_EQ(line.log, c.log) << c.showTime;
    }
}

// A notification is due unless the game or main window is in front and either the overlay is on or
// the window is not minimized.
TEST(ChatNotification, OnlyWhenTheUserIsUnlikelyToSeeTheLine) {
    struct Case {
        bool gameOrMainInFront, overlayOn, minimized, notify;
    };
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, true}, {false, false, true, true},
        {false, true, true, true},   {true, true, false, false}, {true, true, true, false},
        {true, false, true, true},   {true, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chat::ShouldNotify(c.gameOrMainInFront, c.overlayOn, c.minimized), c.notify)
            << c.gameOrMainInFront << c.overlayOn << c.minimized;
}

}  // namespace
