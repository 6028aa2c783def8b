// The message box, the own echo and the display and log lines, with no peer needed:
// a line goes out to nobody but is still echoed and logged.
#include <gtest/gtest.h>

#include "app/logic/skin.h"
#include "chat/logic/colors.h"
#include "forms/chat_fixture.h"

namespace {

using chat_testing::ChatFixture;
using chat_testing::Rows;

// Adds nothing to ChatFixture; the separate name only groups these sending tests.
class ChatSending : public ChatFixture {};

TEST_F(ChatSending, EnterEchoesAndLogsEvenWithNoPartner) {
    // No settings are passed, so the time display shows clock time, which these expectations fix
    // at 18:30:05.
    StartWith();
    Form1->Edit4.SetText("");
    TypeKeys(Form1->Edit4, "hi there\r");
    EXPECT_EQ(Form1->Edit4.Text(), "");
    // The window and the overlay get the same display line, while the log line carries the date as
    // well as the time.
    EXPECT_EQ(Rows(Form1->Memo1), (std::vector<std::string>{"[18:30:05] Me: hi there"}));
    EXPECT_EQ(Rows(Form4->Rich), (std::vector<std::string>{"[18:30:05] Me: hi there"}));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"[2024.05.01 18:30:05] Me: hi there"}));
    // One sent line marks the log dirty once.
    EXPECT_EQ(Shell.LogDirty, 1);

    // Enter on an empty box does nothing; one blank is a line.
    TypeKeys(Form1->Edit4, "\r");
    // An empty box sends nothing, so the window still holds only the first line.
    EXPECT_EQ(Form1->Memo1.LineCount(), 1);
    TypeKeys(Form1->Edit4, " \r");
    // "Me:" is followed by its separating blank and then the one-blank message, so the row ends in
    // two blanks.
    EXPECT_EQ(Form1->Memo1.Line(1), "[18:30:05] Me:  ");
}

// Each case pairs a time setting and game-clock visibility with the expected display and log
// lines: the game clock shows in the display only under setting 2 during a fight, and it is added
// to the log whenever the fight label is visible.
TEST_F(ChatSending, DisplayAndLogLinesFollowShowTimeAndTheGameClock) {
    struct Case {
        const char* showTime;
        bool fight;
        const char* display;
        const char* log;
    } cases[] = {
        {"0 //x", false, "Me: hi", "[2024.05.01 18:30:05] Me: hi"},
        {"1 //x", false, "[18:30:05] Me: hi", "[2024.05.01 18:30:05] Me: hi"},
        {"2 //x", false, "Me: hi", "[2024.05.01 18:30:05] Me: hi"},
        {"2 //x", true, "[00:01:23] Me: hi", "[2024.05.01 18:30:05] [00:01:23] Me: hi"},
        {"1 //x", true, "[18:30:05] Me: hi", "[2024.05.01 18:30:05] [00:01:23] Me: hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.showTime) + (c.fight ? " fight" : ""));
        // The setting at key 16 takes each case's showTime value.
        StartWith({{16, c.showTime}});
        Form1->LaTime.SetText("00:01:23");
        Form1->LaTime.SetVisible(c.fight);
        Send("hi");
        EXPECT_EQ(Rows(Form1->Memo1), (std::vector<std::string>{c.display}));
        EXPECT_EQ(Rows(Form4->Rich), (std::vector<std::string>{c.display}));
        EXPECT_EQ(LogLines(), (std::vector<std::string>{c.log}));
        // Forms are torn down so that the next case starts with empty boxes and a fresh log.
        DestroyForms();
    }
}

TEST_F(ChatSending, MessageBoxKeyRules) {
    StartWith();
    Form1->Edit4.SetText("");
    // The bar and the Escape key are swallowed, so only "ab" remains.
    TypeKeys(Form1->Edit4, "a|b\x1b");
    EXPECT_EQ(Form1->Edit4.Text(), "ab");
    const std::string sixty(60, 'x');
    Form1->Edit4.SetText(sixty);
    // Putting the caret at the end makes the next key an append onto a box that is already at 60
    // characters.
    SendMessageA(Form1->Edit4.Handle(), EM_SETSEL, 60, 60);
    TypeKeys(Form1->Edit4, "y");
    EXPECT_EQ(Form1->Edit4.Text(), sixty);
    // Backspace still works at the limit, and after it one more character fits again.
    TypeKeys(Form1->Edit4, "\b");
    EXPECT_EQ(Form1->Edit4.Text(), std::string(59, 'x'));
    TypeKeys(Form1->Edit4, "z");
    EXPECT_EQ(Form1->Edit4.Text(), std::string(59, 'x') + "z");
    // Enter at 60 characters still sends.
    TypeKeys(Form1->Edit4, "\r");
    EXPECT_EQ(Form1->Edit4.Text(), "");
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(ChatSending, LineStartingWithSlashIsNeitherSentNorEchoed) {
    StartWith();
    Send("/hello");
    // The slash line stays in the box, so the user can edit it.
    EXPECT_EQ(Form1->Edit4.Text(), "/hello");
    EXPECT_EQ(Form1->Memo1.LineCount(), 0);
    EXPECT_EQ(Form1->Memo2.Text(), "");
    EXPECT_EQ(Shell.LogDirty, 0);
    // Only a leading slash holds a line back.
    Send("and/or");
    EXPECT_EQ(Rows(Form1->Memo1), (std::vector<std::string>{"[18:30:05] Me: and/or"}));
}

TEST_F(ChatSending, EchoColourAndABadUserColour) {
    StartWith({{5, "FF0000 //user color"}});
    Send("red");
    EXPECT_EQ(chat_testing::RowColor(Form4->Rich, 0), skin::kRed);
    EXPECT_EQ(chat_testing::RowColor(Form1->Memo1, 0), skin::kRed);
    // With colouring off, the echo is white whatever the user colour is.
    Cfg.ColoredText = 0;
    Send("white");
    EXPECT_EQ(chat_testing::RowColor(Form4->Rich, 1), skin::kWhite);
    // A colour text only a hand-edited file can hold: the line still shows, in white.
    Cfg.ColoredText = 1;
    Cfg.UserColor = "nothex";
    Send("still here");
    EXPECT_EQ(Form4->Rich.Line(2), "[18:30:05] Me: still here");
    EXPECT_EQ(chat_testing::RowColor(Form4->Rich, 2), skin::kWhite);
    EXPECT_EQ(Form1->Memo1.Line(2), "[18:30:05] Me: still here");
    // The bad colour text raised no error box.
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(ChatSending, OverlayKeepsItsLineLimit) {
    // Key 23 caps the overlay at five lines, while the window keeps every line.
    StartWith({{23, "5 //lines"}});
    for (int i = 1; i <= 7; ++i) Send("line " + std::to_string(i));
    EXPECT_EQ(Form1->Memo1.LineCount(), 7);
    const auto overlay = Rows(Form4->Rich);
    ASSERT_EQ(overlay.size(), 5u);
    EXPECT_EQ(overlay.front(), "[18:30:05] Me: line 3");
    EXPECT_EQ(overlay.back(), "[18:30:05] Me: line 7");
    // Chat lines never go to the strip, which keeps its single blank line.
    EXPECT_EQ(Rows(Form4->Rich2), (std::vector<std::string>{" "}));
}

TEST_F(ChatSending, MessageBoxIsMirroredIntoTheOverlayInputLine) {
    StartWith();
    Shell.CaretStr = "|";
    Form1->Edit4.SetText("typing");
    // The overlay shows the box text with the caret string appended.
    EXPECT_EQ(Form4->OverLab.Text(), "typing|");
    Form1->Edit4.SetText("> enter your text here...");
    // The placeholder prompt is mirrored as empty.
    EXPECT_EQ(Form4->OverLab.Text(), "");
    Form1->Edit4.SetText("x");
    Shell.CaretStr = "";
    // SetText ran before the caret string changed, so calling the change handler again refreshes
    // the mirror without the caret.
    Form1->Edit4Change(&Form1->Edit4);
    EXPECT_EQ(Form4->OverLab.Text(), "x");
}

}  // namespace
