// The game link on the main window: the game-link button and its pictures through the
// link states, the unlink, and game-event lines in the chat view, the overlay and the
// log buffer; against the simulated game, and once against the stand-in game.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/logic/skin.h"
#include "forms/chat_fixture.h"
#include "forms/picture_input.h"
#include "forms/standin.h"
#include "gamelink/game.h"
#include "gamelink/game_access_win.h"
#include "gamelink/link_state.h"
#include "gamelink/logic/game_memory_map.h"
#include "overlay/overlay_forms.h"
#include "platform/random.h"
#include "support/simulated_game.h"

namespace {

using chat_testing::RowColor;
using chat_testing::Rows;
using gamelink::GameVersion;

// Each test starts with a supported game laid out in the simulated game and routes the main
// window's game access to it, so no real process is looked for.
class GameLinkTest : public chat_testing::ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        game.LayOutGame(GameVersion::V20a);
        SetGameForTests(&game);
    }
    // Both test hooks are set back to null before the chat fixture tears down, so the random
    // generator swapped in by one test does not reach the next.
    void TearDown() override {
        SetGameForTests(nullptr);
        ui::SetRandomForTests(nullptr);
        ChatFixture::TearDown();
    }

    // A box's rows that hold text.
    static std::vector<std::string> Lines(const ui::LineView& box) {
        // Rows gives every row of the box, blank ones too; only rows with a character other than a
        // space are kept, so the checks below compare text lines alone.
        std::vector<std::string> lines;
        for (const std::string& row : Rows(box))
            if (row.find_first_not_of(' ') != std::string::npos) lines.push_back(row);
        return lines;
    }
    // True when the box shows the skin list entry at that index; the check is by identity with the
    // list entry, not by the picture's contents.
    static bool Shows(ui::PictureBox& box, int picture) { return box.Picture() == Form1->BL1[picture]; }
    // Clicks and ticks call the handlers directly, so a test decides exactly when the link is
    // checked instead of waiting for the timer.
    static void Click() { Form1->Image325Click(&Form1->Image325); }
    static void Tick() { Form1->Timer3Timer(nullptr); }
    // A fight with the clock at `frames`.
    void Fight(std::int32_t frames) {
        // Setting the fight flag and the frame count together makes the next tick see a running
        // fight whose clock is `frames` long.
        game.SetInt32(gamelink::GmFightFlag, 1);
        game.SetInt32(gamelink::GmFrames, frames);
    }

    gamelink::SimulatedGame game;
};

TEST_F(GameLinkTest, ButtonThroughOffWaitingLinkedAndOff) {
    StartWith();
    EXPECT_FALSE(Form1->Timer3.Enabled());
    EXPECT_TRUE(Shows(Form1->Image325, skin::kLinkOff));
    EXPECT_TRUE(Shows(Form1->Image324, skin::kOverlayUnlinked));

    // Off: the pointer over the button shows its hover picture.
    Form1->Image325.Hover(true);
    EXPECT_TRUE(Shows(Form1->Image325, skin::kLinkOffOver));

    // The click only turns the timer on; the game is first looked for on the next tick.
    Click();
    EXPECT_TRUE(Form1->Timer3.Enabled()) << "waiting";
    EXPECT_EQ(game.OpenCalls(), 0) << "the click itself does not look for the game";

    Tick();
    EXPECT_EQ(Link.GameLinked, 1);
    EXPECT_TRUE(Shows(Form1->Image325, skin::kLinkOn));
    EXPECT_TRUE(Shows(Form1->Image324, skin::kBoxOff)) << "linked, overlay off";
    Form1->Image325.Hover(false);
    Form1->Image325.Hover(true);
    EXPECT_TRUE(Shows(Form1->Image325, skin::kLinkOn)) << "hover leaves the linked picture alone";

    // The overlay was on and the clock running: the click unlinks all of it.
    Fight(300);
    Tick();
    ASSERT_TRUE(Form1->LaTime.Visible());
    Link.OverlayOn = 1;
    for (ui::Form* f : std::initializer_list<ui::Form*>{Form4, Form5, Form6}) f->Show();
    Click();
    EXPECT_FALSE(Form1->Timer3.Enabled());
    EXPECT_EQ(Link.GameLinked, 0);
    EXPECT_EQ(Link.OverlayOn, 0);
    EXPECT_TRUE(Shows(Form1->Image325, skin::kLinkOff)) << "even with the pointer over it";
    EXPECT_TRUE(Shows(Form1->Image324, skin::kOverlayUnlinked));
    EXPECT_FALSE(Form1->LaTime.Visible());
    // The unlink hides the clock but leaves its last caption in place.
    EXPECT_EQ(Form1->LaTime.Text(), "00:00:10") << "the caption stays";
    for (ui::Form* f : std::initializer_list<ui::Form*>{Form4, Form5, Form6}) EXPECT_FALSE(f->Visible());
    EXPECT_EQ(game.OpenHandleCount(), 0);
}

TEST_F(GameLinkTest, NoGameRunningIsOffAgainAfterOneTick) {
    StartWith();
    // With no game window the tick turns the link straight off again and never opens a process.
    game.SetWindowPresent(false);
    Click();
    Tick();
    EXPECT_FALSE(Form1->Timer3.Enabled());
    EXPECT_TRUE(Shows(Form1->Image325, skin::kLinkOff));
    EXPECT_EQ(game.OpenCalls(), 0);
}

TEST_F(GameLinkTest, AnUnsupportedVersionWaitsAndClicksDoNotStopIt) {
    StartWith();
    // The game is now laid out as a version the program does not support: each tick opens it,
    // finds it unsupported and closes it again, hence two opens and two closes for two ticks,
    // while the link keeps waiting.
    game.LayOutGame(GameVersion::V19c);
    Click();
    Tick();
    // A second click while still waiting leaves the timer running instead of switching it off.
    Click();
    Tick();
    EXPECT_TRUE(Form1->Timer3.Enabled());
    EXPECT_EQ(Link.GameLinked, 0);
    EXPECT_TRUE(Shows(Form1->Image325, skin::kLinkOff));
    EXPECT_EQ(game.OpenCalls(), 2);
    EXPECT_EQ(game.CloseCalls(), 2);

    // The game is closed while waiting: off.
    game.SetWindowPresent(false);
    Tick();
    EXPECT_FALSE(Form1->Timer3.Enabled());
}

// The button is bound to click and double click: a double click is two presses.
TEST_F(GameLinkTest, DoubleClickIsTwoPresses) {
    StartWith();
    const ui::PictureBox& button = Form1->Image325;
    testing_support::ClickPicture(button, 20, 8);
    EXPECT_TRUE(Form1->Timer3.Enabled());
    Tick();  // links between the two presses
    ASSERT_EQ(Link.GameLinked, 1);
    testing_support::SecondPress(button, 20, 8);
    EXPECT_EQ(Link.GameLinked, 0) << "the second press unlinks";
    EXPECT_FALSE(Form1->Timer3.Enabled());
}

TEST_F(GameLinkTest, TheTimerDrivesTheTick) {
    StartWith();
    Click();
    // No manual ticks here: PumpUntil runs the message loop, so the main window's own timer has to
    // fire for the link to form and later to end.
    EXPECT_TRUE(PumpUntil([] { return Link.GameLinked == 1; }));
    game.SetWindowPresent(false);
    EXPECT_TRUE(PumpUntil([] { return !Form1->Timer3.Enabled(); }));
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(GameLinkTest, EventLinesGoWhereTheEventsSettingSays) {
    StartWith();
    game.SetText(gamelink::GmReplayName, "cup.lfr");
    struct Case {
        int eventsLog, eventsAside;
        bool chatView, main, strip, log;
    };
    // EventsLog 1 sends events to the chat view, 2 to the overlay's main box, 3 to both, and 3
    // with EventsAside moves the overlay lines from the main box into the strip; 1 to 4 also write
    // the log, while 0 and -1 show and log nothing.
    const Case cases[] = {
        {0, 0, false, false, false, false}, {1, 0, true, false, false, true}, {2, 0, false, true, false, true},
        {3, 0, true, true, false, true},    {3, 1, true, false, true, true},  {4, 0, false, false, false, true},
        {-1, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EventsLog " << c.eventsLog << ", EventsAside " << c.eventsAside);
        Form1->Memo1.Clear();
        Form1->Memo2.Clear();
        Form4->Rich.Clear();
        Form4->Rich2.Clear();
        Shell.LogDirty = 0;
        // Each case starts from a cleared link state and no fight, so the fight's start is seen
        // afresh on the tick after linking.
        Link = {};
        game.SetInt32(gamelink::GmFightFlag, 0);
        Cfg.EventsLog = c.eventsLog;
        Cfg.EventsAside = c.eventsAside;
        Click();
        Tick();
        // At 30 frames the clock shows 00:00:01, the time carried by the death line in the log.
        Fight(30);  // 00:00:01
        game.SetHitPoints(2, 0);
        Tick();
        // Deaths come before the fight's start within a tick.
        const std::vector<std::string> shown = {"Bravo died.", "The fight begins! [cup.lfr]"};
        const std::vector<std::string> none;
        EXPECT_EQ(Lines(Form1->Memo1), c.chatView ? shown : none);
        EXPECT_EQ(Lines(Form4->Rich), c.main ? shown : none);
        EXPECT_EQ(Lines(Form4->Rich2), c.strip ? shown : none);
        const std::vector<std::string> logged = {"[2024.05.01 18:30:05] [00:00:01] Bravo died.",
                                                 "[2024.05.01 18:30:05] The fight begins! [cup.lfr]"};
        EXPECT_EQ(LogLines(), c.log ? logged : none);
        // The log is marked dirty even in the cases that show and log nothing.
        EXPECT_EQ(Shell.LogDirty, 1) << "every event marks the log";
        if (c.chatView) {
            EXPECT_EQ(RowColor(Form1->Memo1, 0), skin::kRed);
            EXPECT_EQ(RowColor(Form1->Memo1, 1), skin::kGreen);
        }
        if (c.main) {
            EXPECT_EQ(RowColor(Form4->Rich, Form4->Rich.LineCount() - 1), skin::kGreen);
        }
        if (c.strip) {
            EXPECT_EQ(RowColor(Form4->Rich2, Form4->Rich2.LineCount() - 1), skin::kGreen);
        }
        // Clicking again unlinks, so the next case can link anew from off.
        Click();  // off again
    }
}

TEST_F(GameLinkTest, LogLinesCarryTheClockUnlessShownWithout) {
    StartWith({});
    Cfg.EventsLog = 3;
    game.SetText(gamelink::GmReplayName, "r");
    Click();
    Tick();
    Fight(20);
    Tick();
    // 4830 frames is 161 seconds, 00:02:41 on the clock and in the kill line.
    game.SetInt32(gamelink::GmFrames, 4830);  // 00:02:41
    game.SetKills(1, 100);
    game.SetByte(gamelink::GmRecState, 3);
    Tick();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"[2024.05.01 18:30:05] The fight begins! [r]",
                                                    "[2024.05.01 18:30:05] [00:02:41] Alpha get 100 kills!",
                                                    "[2024.05.01 18:30:05] Recording canceled! [r]"}));
    // The kill line is row 1 of the chat view and is drawn in yellow.
    EXPECT_EQ(RowColor(Form1->Memo1, 1), skin::kYellow);
    EXPECT_EQ(Form1->LaTime.Text(), "00:02:41");
    EXPECT_TRUE(Form1->LaTime.Visible());

    // The note that the marker press asks for while the clock runs.
    Form1->NoteLine();
    EXPECT_EQ(Rows(Form1->Memo1).back(), "New note: time [00:02:41], replay [r]");
    EXPECT_EQ(LogLines().back(), "[2024.05.01 18:30:05] [00:02:41] New note: time [00:02:41], replay [r]");
}

TEST_F(GameLinkTest, PhaseLinesUseTheProcessRandomGenerator) {
    StartWith();
    Cfg.EventsLog = 1;
    // The generator is made to return the top of every range, range minus one, so the phase line
    // chosen is always the same one.
    ui::SetRandomForTests([](int range) { return range - 1; });
    Click();
    Tick();
    game.SetInt32(gamelink::GmPhase, 31);
    Tick();
    EXPECT_EQ(Rows(Form1->Memo1), (std::vector<std::string>{"Awesome! You have finish 30th phase!"}));
}

TEST_F(GameLinkTest, EventsAsideKeepsTheMainBoxLimitForChatOnly) {
    StartWith();
    Cfg.EventsLog = 2;
    Cfg.EventsAside = 1;
    // The limit of two lines is set for the main box; the strip here takes all five event lines,
    // showing the limit does not apply to it.
    Cfg.OverlayLinesMax = 2;
    Click();
    Tick();
    game.SetInt32(gamelink::GmFightFlag, 1);
    for (int phase : {11, 21, 31, 41}) {
        game.SetInt32(gamelink::GmPhase, phase);
        Tick();
    }
    EXPECT_EQ(Lines(Form4->Rich2).size(), 5u) << "the fight's start and four phases: the strip has no limit";
    EXPECT_TRUE(Lines(Form4->Rich).empty());
}

// Against the stand-in game, a separate process, through the real game access: the
// stand-in's own addresses must be the program's.
class GameLinkStandin : public chat_testing::ChatFixture {};

TEST_F(GameLinkStandin, LinksAndReportsAFightThenUnlinksWhenTheGameEnds) {
    // A separate game process is started here, and the program reaches it through its real game
    // access rather than the simulated game.
    forms_testing::StandinGame standin("--replay cup.lfr");
    ASSERT_TRUE(standin.Running());
    StartWith();
    Cfg.EventsLog = 3;
    Form1->Image325Click(&Form1->Image325);
    ASSERT_TRUE(PumpUntil([] { return Link.GameLinked == 1; })) << Shown();

    // The clock is set before the fight flag, so a tick that sees the fight already reads 30
    // frames and shows 00:00:01.
    standin.SetInt32(gamelink::GmFrames, 30);
    standin.SetInt32(gamelink::GmFightFlag, 1);
    EXPECT_TRUE(PumpUntil([] { return Contains(Rows(Form1->Memo1), "The fight begins! [cup.lfr]"); })) << Shown();
    EXPECT_TRUE(PumpUntil([] { return Form1->LaTime.Visible() && Form1->LaTime.Text() == "00:00:01"; }));

    // Echo (slot 5, team 1) falls; then team 1 wins: Alpha and Echo.
    const std::uint32_t echo = 0x45A000 + 4 * 0x400;
    standin.SetInt32(echo + gamelink::kObjHitPoints, 0);
    EXPECT_TRUE(PumpUntil([] { return Contains(Rows(Form1->Memo1), "Echo died."); })) << Shown();
    standin.SetInt32(gamelink::GmWinTeam, 1);
    standin.SetInt32(gamelink::GmEndCounter, 1);
    EXPECT_TRUE(PumpUntil([] { return Contains(Rows(Form1->Memo1), "Glory to the winners: Alpha, Echo !"); }))
        << Shown();

    // Killing the process makes the timer's next tick find no game, which ends the link and hides
    // the clock.
    standin.Kill();
    EXPECT_TRUE(PumpUntil([] { return !Form1->Timer3.Enabled(); }));
    EXPECT_EQ(Link.GameLinked, 0);
    EXPECT_FALSE(Form1->LaTime.Visible());
    EXPECT_TRUE(testing_support::Failures().empty());
}

}  // namespace
