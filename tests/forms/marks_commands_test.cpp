// The option marks as a user meets them (clicks, double clicks, the pointer over them)
// and the command lines typed into the message box, against a running program: the
// settings, the pictures painted, the overlay's layout, line count and fonts, the
// private-message targets and the chat list's rows.
#include <gtest/gtest.h>

#include "app/logic/skin.h"
#include "forms/chat_fixture.h"
#include "forms/picture_input.h"

namespace {

using chat_testing::ChatFixture;
using chat_testing::Rows;

// Configuration lines of the settings the marks show.
constexpr int kLineFontSize = 10, kLineFontBold = 11, kLineColoredText = 15, kLineShowTime = 16,
              kLineReceiveMode = 18, kLineEventsLog = 19, kLineEventsAside = 20, kLineSound = 21,
              kLineFlash = 22;

// The BL1 picture a mark shows (-1: none of the list, as before the first paint).
int PictureOf(ui::PictureBox& box) {
    // Compares the mark's current picture with each entry of BL1 in turn and returns the first
    // index that matches, so a mark never painted, or painted with a picture outside the list,
    // yields -1 and can be checked as such.
    for (int i = 0; i < Form1->BL1.Count(); ++i)
        if (box.Picture() == Form1->BL1[i]) return i;
    return -1;
}

// Only size and weight are compared; the defaulted equality lets EXPECT_EQ check a whole font in
// one step.
struct Font {
    int points;
    bool bold;
    bool operator==(const Font&) const = default;
};
// Prints a font as "10 bold" or "8 plain", so a failed EXPECT_EQ on two fonts shows readable
// values.
std::ostream& operator<<(std::ostream& os, const Font& f) { return os << f.points << (f.bold ? " bold" : " plain"); }

// The font a line box draws every row in.
Font FontOf(ui::Control& box) { return {box.Font().pointSize, box.Font().bold}; }

class OptionMarks : public ChatFixture {
protected:
    // Presses at point 5,5 inside the mark, which also leaves the pointer over it; that is why
    // check marks show their hover pictures after a click in the table below.
    static void Click(ui::PictureBox& mark) {
        testing_support::ClickPicture(mark, 5, 5);
    }
    // A double click arrives as a first click followed by a second press; the test below expects
    // the handler to act on both presses, so a toggle runs twice and ends where it began.
    static void DoubleClick(ui::PictureBox& mark) {
        Click(mark);
        testing_support::SecondPress(mark, 5, 5);
    }
    // Maps a configuration line to the Cfg field it loads into; lines without a mark here, such as
    // font size and bold, give -99 so a case naming them fails visibly instead of matching a real
    // value.
    static int Setting(int line) {
        switch (line) {
        case kLineColoredText: return Cfg.ColoredText;
        case kLineShowTime: return Cfg.ShowTime;
        case kLineReceiveMode: return Cfg.ReceiveMode;
        case kLineEventsLog: return Cfg.EventsLog;
        case kLineEventsAside: return Cfg.EventsAside;
        case kLineSound: return Cfg.SoundNotify;
        case kLineFlash: return Cfg.IconFlash;
        default: return -99;
        }
    }
};

// Each case loads one file value, checks the loaded setting and pictures, clicks one mark, then
// checks the new setting and pictures. The sound rows show that a check click gives one minus the
// value: 0 gives 1, 1 gives 0, a hand-edited 5 gives -4. For the event log, mark 12 stands for 1
// and mark 13 for 2: clicking 12 on 3 leaves 2, clicking 13 on 1 makes 3, while a 7 stays 7.
TEST_F(OptionMarks, ClickTable) {
    using namespace skin;
    // before is the setting as loaded from the file, after is the setting once the mark is
    // clicked; a picture of -1 means the mark shows none of BL1's pictures.
    struct Case {
        int line;
        const char* fileValue;
        int mark;
        int before, after;
        // Pictures of the marks named, at the start and after the click.
        std::vector<std::pair<int, int>> start, painted;
    };
    const Case cases[] = {
        {kLineReceiveMode, "2", 1, 2, 0, {{1, kRadioOff}, {3, kRadioOn}}, {{1, kRadioOn}, {2, kRadioOff}, {3, kRadioOff}}},
        {kLineReceiveMode, "0", 3, 0, 2, {{1, kRadioOn}}, {{1, kRadioOff}, {2, kRadioOff}, {3, kRadioOn}}},
        // Only a hand-edited file holds 2: both colour marks off until a click.
        {kLineColoredText, "2", 4, 2, 0, {{4, kRadioOff}, {5, kRadioOff}}, {{4, kRadioOn}, {5, kRadioOff}}},
        {kLineColoredText, "0", 5, 0, 1, {{4, kRadioOn}}, {{4, kRadioOff}, {5, kRadioOn}}},
        {kLineShowTime, "1", 11, 1, 2, {{10, kRadioOn}}, {{9, kRadioOff}, {10, kRadioOff}, {11, kRadioOn}}},
        {kLineSound, "0", 7, 0, 1, {{7, kCheckOff}}, {{7, kCheckOnOver}}},
        {kLineSound, "1", 7, 1, 0, {{7, kCheckOn}}, {{7, kCheckOffOver}}},
        // A hand-edited 5: painting leaves the mark empty, a click makes -4.
        {kLineSound, "5", 7, 5, -4, {{7, -1}}, {{7, kCheckOffOver}}},
        {kLineFlash, "0", 8, 0, 1, {{8, kCheckOff}}, {{8, kCheckOnOver}}},
        {kLineEventsLog, "3", 12, 3, 2, {{12, kCheckOn}, {13, kCheckOn}}, {{12, kCheckOffOver}, {13, kCheckOn}}},
        {kLineEventsLog, "2", 13, 2, 0, {{12, kCheckOff}, {13, kCheckOn}}, {{12, kCheckOff}, {13, kCheckOffOver}}},
        {kLineEventsLog, "1", 13, 1, 3, {{12, kCheckOn}}, {{12, kCheckOn}, {13, kCheckOnOver}}},
        {kLineEventsLog, "7", 12, 7, 7, {{12, -1}, {13, -1}}, {{12, kCheckOffOver}, {13, -1}}},
        // The file's aside flag is stored inverted.
        {kLineEventsAside, "0", 14, 1, 0, {{14, kCheckOn}}, {{14, kCheckOffOver}}},
        {kLineEventsAside, "1", 14, 0, 1, {{14, kCheckOff}}, {{14, kCheckOnOver}}},
    };
    // Each case starts a fresh program from its own file and destroys the forms at the end, so no
    // setting or picture carries over into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE("mich" + std::to_string(c.mark) + ", file value " + c.fileValue);
        // The value goes first on the line and a comment follows after a blank, the shape the
        // loader reads.
        StartWith({{c.line, std::string(c.fileValue) + " //x"}});
        EXPECT_EQ(Setting(c.line), c.before);
        for (auto [mark, picture] : c.start) EXPECT_EQ(PictureOf(*Form1->MarkBox(mark)), picture) << "start mich" << mark;
        // After the click, check marks show their hover variant because the pointer stays over
        // them, while radio marks show the plain on picture.
        Click(*Form1->MarkBox(c.mark));
        EXPECT_EQ(Setting(c.line), c.after);
        for (auto [mark, picture] : c.painted) EXPECT_EQ(PictureOf(*Form1->MarkBox(mark)), picture) << "mich" << mark;
        DestroyForms();
    }
}

TEST_F(OptionMarks, DoubleClickIsTwoPressesAndHoverFollowsTheSetting) {
    StartWith({{kLineSound, "0 //x"}, {kLineShowTime, "0 //x"}});
    // mich7 starts with sound 0; the two presses toggle it to 1 and back to 0.
    DoubleClick(Form1->mich7);
    EXPECT_EQ(Cfg.SoundNotify, 0);
    // mich10 is the time radio for value 1; pressing it twice selects it twice and leaves time at
    // 1 with the mark on.
    DoubleClick(Form1->mich10);
    EXPECT_EQ(Cfg.ShowTime, 1);
    EXPECT_EQ(PictureOf(Form1->mich10), skin::kRadioOn);

    // The pointer over a mark and away from it.
    testing_support::SendToPicture(Form1->mich9, WM_MOUSEMOVE, 0, 3, 3);
    // A move over an unselected radio shows its hover picture and leaving restores the plain one;
    // the check mark below behaves the same way.
    EXPECT_EQ(PictureOf(Form1->mich9), skin::kRadioOffOver);
    testing_support::PointerLeft(Form1->mich9);
    EXPECT_EQ(PictureOf(Form1->mich9), skin::kRadioOff);
    testing_support::SendToPicture(Form1->mich8, WM_MOUSEMOVE, 0, 3, 3);
    EXPECT_EQ(PictureOf(Form1->mich8), skin::kCheckOffOver);
    testing_support::PointerLeft(Form1->mich8);
    EXPECT_EQ(PictureOf(Form1->mich8), skin::kCheckOff);
}

// With file value 0 the aside setting loads as 1 and the strip shows. The main box's bottom stays
// at 321 in every layout (48+273, 16+305, 56+265); only its top moves.
TEST_F(OptionMarks, StripLayoutAtStartAndWhenSwitched) {
    struct Case {
        const char* fileValue;
        bool stripAtStart;
        ui::Bounds startMain;
        bool stripAfter;
        ui::Bounds mainAfter;
    };
    const Case cases[] = {
        {"0", true, {8, 48, 377, 273}, false, {8, 16, 377, 305}},
        {"1", false, {8, 16, 377, 305}, true, {8, 56, 377, 265}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileValue);
        StartWith({{kLineEventsAside, std::string(c.fileValue) + " //x"}});
        auto same = [](ui::Bounds a, ui::Bounds b) {
            return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
        };
        EXPECT_EQ(Form4->Rich2.Visible(), c.stripAtStart);
        EXPECT_TRUE(same(Form4->Rich.GetBounds(), c.startMain));
        // Clicking mark 14 flips the strip; switching it on while running puts the main box at top
        // 56, below the 48 used at start.
        Click(Form1->mich14);
        EXPECT_EQ(Form4->Rich2.Visible(), c.stripAfter);
        EXPECT_TRUE(same(Form4->Rich.GetBounds(), c.mainAfter));
        // The command does the same as the mark; the strip switched on while running
        // stands lower than at the start.
        Send("/aside");
        // /aside toggles once more, so the strip returns to its starting visibility, but with the
        // running-time layout.
        EXPECT_EQ(Form4->Rich2.Visible(), !c.stripAfter);
        EXPECT_TRUE(same(Form4->Rich.GetBounds(), c.stripAfter ? ui::Bounds{8, 16, 377, 305} : ui::Bounds{8, 56, 377, 265}));
        DestroyForms();
    }
}

// Partners are placed directly into the chat state and the list, without a connection.
class ChatCommands : public ChatFixture {
protected:
    // Partners in slots without connecting to them: the rows and names as the chat list
    // holds them.
    static void Partner(int slot, const std::string& name) {
        // Slots count from 1 and list rows from 0, so slot 2 fills row 1; the row text is the name
        // and the address in brackets, the form the /pm checks compare against.
        Chat.ChatNames[slot] = name;
        Chat.ChatIPs[slot] = "10.0.0." + std::to_string(slot);
        Form1->ListBox2.SetItem(slot - 1, name + " [10.0.0." + std::to_string(slot) + "]");
    }
    static void FillOverlay(int rows) {
        for (int i = 1; i <= rows; ++i) Form4->AddLine(OverlayBox::Main, "line " + std::to_string(i), RGB(255, 255, 255));
    }
};

// Each case starts from a created file, some with font size, bold or coloured text replaced, and
// sends one line. Commands are case sensitive: "/Sound /SIZE" changes nothing. Several commands
// may share a line, and their order there does not decide the result: "/time0 /time2" and "/time2
// /time0" both end at 2. A file size value of 1 loads as 10 points, so /size turns it to 8; /color
// turns a hand-edited 2 into 1.
TEST_F(ChatCommands, SettingsAndFontsTable) {
    struct Case {
        std::string line;
        std::vector<std::pair<int, std::string>> file;
        int coloredText, sound, flash, showTime, fontSize;
        int fontBold;
    };
    // The created file: coloured text 1, sound 0, flash 0, time 1, size 8, bold 1.
    const Case cases[] = {
        {"/hello", {}, 1, 0, 0, 1, 8, 1},
        {"/sound", {}, 1, 1, 0, 1, 8, 1},
        {"/flash /sound", {}, 1, 1, 1, 1, 8, 1},
        {"/color0 /color1", {}, 0, 0, 0, 1, 8, 1},
        {"/color", {}, 0, 0, 0, 1, 8, 1},
        {"/color", {{kLineColoredText, "0"}}, 1, 0, 0, 1, 8, 1},
        {"/color", {{kLineColoredText, "2"}}, 1, 0, 0, 1, 8, 1},
        {"/time0 /time2", {}, 1, 0, 0, 2, 8, 1},
        {"/time2 /time0", {}, 1, 0, 0, 2, 8, 1},
        {"/size", {}, 1, 0, 0, 1, 10, 1},
        {"/size", {{kLineFontSize, "1"}}, 1, 0, 0, 1, 8, 1},
        {"/size0", {}, 1, 0, 0, 1, 8, 1},
        {"/size0", {{kLineFontSize, "1"}}, 1, 0, 0, 1, 8, 1},
        {"/size1", {}, 1, 0, 0, 1, 10, 1},
        {"/bold", {}, 1, 0, 0, 1, 8, 0},
        {"/bold", {{kLineFontBold, "0"}}, 1, 0, 0, 1, 8, 1},
        {"/bold1", {}, 1, 0, 0, 1, 8, 1},
        {"/bold0 /size1", {{kLineFontBold, "0"}}, 1, 0, 0, 1, 10, 0},
        {"/Sound /SIZE", {}, 1, 0, 0, 1, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::pair<int, std::string>> file;
        // Every file value gets the comment suffix the loader expects after the blank.
        for (auto [line, value] : c.file) file.push_back({line, value + " //x"});
        StartWith(file);
        // One old line in each overlay box before the command: afterwards the main box still
        // holding exactly one row proves the command added no echo, and the empty Memo1 and
        // unchanged log size prove it was neither shown nor logged.
        Form4->AddLine(OverlayBox::Main, "old line", RGB(255, 255, 255));
        Form4->AddLine(OverlayBox::Strip, "old strip line", RGB(255, 255, 255));
        const size_t loggedBefore = LogLines().size();

        Send(c.line);
        EXPECT_EQ(Cfg.ColoredText, c.coloredText);
        EXPECT_EQ(Cfg.SoundNotify, c.sound);
        EXPECT_EQ(Cfg.IconFlash, c.flash);
        EXPECT_EQ(Cfg.ShowTime, c.showTime);
        EXPECT_EQ(Cfg.FontSize, c.fontSize);
        EXPECT_EQ(Cfg.FontBold, c.fontBold);
        // All three overlay boxes must take the font the settings now hold, so a size or bold
        // command repaints every box, not only the main one.
        const Font expected{c.fontSize, c.fontBold != 0};
        EXPECT_EQ(FontOf(Form4->Rich), expected);
        EXPECT_EQ(FontOf(Form4->Rich2), expected);
        EXPECT_EQ(FontOf(Form4->OverLab), expected);
        // Never sent, echoed or logged; it stays in the box and the input line.
        EXPECT_EQ(Form1->Edit4.Text(), c.line);
        EXPECT_EQ(Form4->OverLab.Text(), c.line);
        EXPECT_EQ(Form1->Memo1.LineCount(), 0);
        EXPECT_EQ(Form4->Rich.LineCount(), 1);
        EXPECT_EQ(LogLines().size(), loggedBefore);
        DestroyForms();
    }
}

// After Enter the command stays in the input line, so a second Enter with nothing typed runs
// /sound again and turns the sound back off.
TEST_F(ChatCommands, EnterTwiceRunsTheLineTwice) {
    StartWith();
    Form1->Edit4.SetFocus();
    TypeKeys(Form1->Edit4, "/sound\r");
    EXPECT_EQ(Cfg.SoundNotify, 1);
    EXPECT_EQ(Form1->Edit4.Text(), "/sound");
    TypeKeys(Form1->Edit4, "\r");
    EXPECT_EQ(Cfg.SoundNotify, 0);
    // The command left the mark with its hover picture.
    EXPECT_EQ(PictureOf(Form1->mich7), skin::kCheckOffOver);
}

// PmTargets lists target slots as digits in the order added, and each target's row gains a leading
// star. /pm and /PM act, while /Pm changes nothing. "/PM Alex" adds both slot 2 (Al) and slot 5
// (Alex), yet "/pm Al" later removes only slot 2.
TEST_F(ChatCommands, PrivateMessageTargetsAndRows) {
    StartWith();
    Partner(2, "Al");
    Partner(3, "Bob");
    Partner(5, "Alex");
    struct Step {
        std::string line;
        std::string targets;
        std::vector<std::string> rows;  // rows 1, 2 and 4 (slots 2, 3, 5)
    };
    const Step steps[] = {
        {"/pm Bob", "3", {"Al [10.0.0.2]", "*Bob [10.0.0.3]", "Alex [10.0.0.5]"}},
        {"/PM Alex", "325", {"*Al [10.0.0.2]", "*Bob [10.0.0.3]", "*Alex [10.0.0.5]"}},
        {"/Pm Bob", "325", {"*Al [10.0.0.2]", "*Bob [10.0.0.3]", "*Alex [10.0.0.5]"}},
        {"/pm Bob", "25", {"*Al [10.0.0.2]", "Bob [10.0.0.3]", "*Alex [10.0.0.5]"}},
        {"/pm Al", "5", {"Al [10.0.0.2]", "Bob [10.0.0.3]", "*Alex [10.0.0.5]"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        Send(s.line);
        EXPECT_EQ(Chat.PmTargets, s.targets);
        EXPECT_EQ((std::vector<std::string>{Form1->ListBox2.Item(1), Form1->ListBox2.Item(2), Form1->ListBox2.Item(4)}),
                  s.rows);
        // Row 0 belongs to slot 1, which has no partner, and must stay empty through every step.
        EXPECT_EQ(Form1->ListBox2.Item(0), "");
    }
    // The echo of the next line names the one target left.
    Send("psst");
    // With only Alex left, the echo of a plain line names that one target.
    EXPECT_EQ(Form1->Memo1.Line(0), "[18:30:05] Me to Alex: psst");
}

TEST_F(ChatCommands, LinesLimitTrimsTheOverlay) {
    struct Case {
        std::string line;
        int rowsBefore;
        int limit, rowsAfter;
        std::string firstRow;
    };
    const Case cases[] = {
        {"/lines 10", 14, 10, 10, "line 5"},
        {"/lines 10", 6, 10, 6, "line 1"},
        {"/lines 25", 14, 5, 5, "line 10"},
        {"/lines 15", 14, 15, 14, "line 1"},
        {"/lines 4", 14, 20, 14, "line 1"},
        {"/lines", 14, 20, 14, "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " with " + std::to_string(c.rowsBefore));
        StartWith();
        FillOverlay(c.rowsBefore);
        Send(c.line);
        EXPECT_EQ(Cfg.OverlayLinesMax, c.limit);
        EXPECT_EQ(Form4->Rich.LineCount(), c.rowsAfter);
        EXPECT_EQ(Rows(Form4->Rich).front(), c.firstRow);
        DestroyForms();
    }
    // The new limit holds for every line added later.
    StartWith();
    Send("/lines 5");
    FillOverlay(8);
    EXPECT_EQ(Form4->Rich.LineCount(), 5);
    EXPECT_EQ(Rows(Form4->Rich).front(), "line 4");
}

}  // namespace
