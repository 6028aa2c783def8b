// The main window's picture buttons, the save-logs box, the own colour, the compact
// layout and the sliding options panel with its day picture, in-process.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "app/form1.h"
#include "app/form1_buttons.h"
#include "app/logic/skin.h"
#include "chat/form2.h"
#include "forms/chat_fixture.h"
#include "forms/picture_input.h"
#include "forms/pump.h"
#include "platform/clock.h"
#include "platform/color_dialog.h"
#include "platform/random.h"

namespace {

using chat_testing::ChatFixture;

class ButtonsTest : public ChatFixture {
protected:
    void TearDown() override {
        ui::SetColorDialogForTests(nullptr);
        ui::SetRandomForTests(nullptr);
        ChatFixture::TearDown();
    }
    static bool Shows(ui::PictureBox& box, int picture) { return box.Picture() == Form1->BL1[picture]; }
    static std::string ValueOfLine(int number) {
        const std::vector<std::string> lines = SplitLines(ReadFileBytes(ConfigPath()));
        const std::string& line = lines.at(static_cast<size_t>(number - 1));
        return line.substr(0, line.find(' '));
    }
};

// Every button with a rule of the table: the pointer entering and leaving it.
TEST_F(ButtonsTest, HoverPicturesFollowTheTableInEveryState) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    Form1->Edit2.SetText("Ann");
    Form1->Edit3.SetText("10.0.0.9");
    ClickRow(Form1->ListBox1, 0);  // a friend selected: the list buttons take part
    struct Case {
        ui::PictureButton TForm1::*button;
        std::function<void()> state;
        const ui::PictureList* list;
        int over, normal;
    };
    const ui::PictureList* bl1 = &Form1->BL1;
    const ui::PictureList* form2 = &Form2->Bitmap32List1;
    const Case cases[] = {
        {&TForm1::Image1, nullptr, bl1, 1, 0},
        {&TForm1::Image2, nullptr, bl1, 4, 3},
        {&TForm1::Image6, nullptr, bl1, 6, 5},
        {&TForm1::Image3, nullptr, bl1, 8, 7},
        {&TForm1::Image321, nullptr, form2, 1, 0},
        {&TForm1::Image4, [] { Cfg.SaveLogs = true; }, bl1, 15, 14},
        {&TForm1::Image4, [] { Cfg.SaveLogs = false; }, bl1, 13, 12},
        {&TForm1::Image7, nullptr, bl1, 17, 16},
        {&TForm1::Image8, nullptr, bl1, 19, 18},
        {&TForm1::Image9, nullptr, bl1, 21, 20},
        {&TForm1::Image323, [] { Shell.CompactView = 0; }, bl1, 23, 22},
        {&TForm1::Image323, [] { Shell.CompactView = 1; }, bl1, 25, 24},
        {&TForm1::ImOpt, nullptr, bl1, 37, 36},
    };
    for (const Case& c : cases) {
        ui::PictureBox& box = Form1->*c.button;
        const ButtonBinding* row = ButtonRowOf(&box);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->role);
        if (c.state) c.state();
        testing_support::PointerOn(box);
        EXPECT_EQ(box.Picture(), (*c.list)[c.over]);
        testing_support::PointerOff(box);
        EXPECT_EQ(box.Picture(), (*c.list)[c.normal]);
    }
}

TEST_F(ButtonsTest, DisabledLooksStayWhileTheirConditionFails) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    // No friend selected: the list buttons keep 9, 10, 11.
    for (ui::PictureBox* b : {&Form1->Image2, &Form1->Image6, &Form1->Image3}) {
        testing_support::PointerOn(*b);
        testing_support::PointerOff(*b);
    }
    EXPECT_TRUE(Shows(Form1->Image2, 9));
    EXPECT_TRUE(Shows(Form1->Image6, 10));
    EXPECT_TRUE(Shows(Form1->Image3, 11));
    // A friend selected: only the button under the pointer changes.
    ClickRow(Form1->ListBox1, 0);
    testing_support::PointerOn(Form1->Image6);
    EXPECT_TRUE(Shows(Form1->Image6, 6));
    EXPECT_TRUE(Shows(Form1->Image2, 3));
    EXPECT_TRUE(Shows(Form1->Image3, 7));
    // The address field empty: the add button keeps its disabled look.
    Form1->Edit2.SetText("Ann");
    Form1->Edit3.SetText("");
    testing_support::PointerOn(Form1->Image1);
    EXPECT_TRUE(Shows(Form1->Image1, 2));
}

// Buttons that answer the click alone take a double click as one press.
TEST_F(ButtonsTest, ADoubleClickOnAClickOnlyButtonIsOnePress) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    ClickRow(Form1->ListBox1, 0);
    testing_support::ClickPicture(Form1->Image2, 3, 3);
    testing_support::SecondPress(Form1->Image2, 3, 3);
    EXPECT_EQ(Form1->ListBox2.Item(0), "Bob [10.0.0.7]") << "put in once, not put in and taken out";
    testing_support::ClickPicture(Form1->Image323, 3, 3);
    testing_support::SecondPress(Form1->Image323, 3, 3);
    EXPECT_EQ(Shell.CompactView, 1);
}

// A drag that took the pointer out of the window (the capture held, no leave notice)
// must not leave the button believing the pointer is still on it.
TEST_F(ButtonsTest, HoverComesBackAfterADragThatLeftTheControl) {
    StartWith();
    ui::PictureBox& box = Form1->ImOpt;
    int enters = 0, leaves = 0;
    box.OnMouseEnter = [&](ui::Control*) { ++enters; };
    box.OnMouseLeave = [&](ui::Control*) { ++leaves; };
    SetCursorPos(2, 2);  // the real pointer far from the window
    Pump();
    testing_support::SendToPicture(box, WM_MOUSEMOVE, 0, 5, 5);
    EXPECT_EQ(enters, 1);
    testing_support::SendToPicture(box, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    ASSERT_TRUE(box.HasMouseCapture());
    // Dragged outside, then released outside.
    testing_support::SendToPicture(box, WM_MOUSEMOVE, MK_LBUTTON, -300, 400);
    EXPECT_EQ(leaves, 1);
    testing_support::SendToPicture(box, WM_LBUTTONUP, 0, -300, 400);
    EXPECT_FALSE(box.HasMouseCapture());
    EXPECT_EQ(leaves, 1) << "one leave per passage";
    // Back on the button: a new enter.
    testing_support::SendToPicture(box, WM_MOUSEMOVE, 0, 6, 6);
    EXPECT_EQ(enters, 2);
    testing_support::PointerLeft(box);
    EXPECT_EQ(leaves, 2);
}

// The same with the system's own mouse: the knob dragged out of the window and
// released there, then the pointer brought back onto it.
TEST_F(ButtonsTest, KnobShowsItsHoverPictureAgainAfterADragOutOfTheWindow) {
    StartWith();
    Shell.OptState = 2;  // the panel open: the knob in view
    Form1->SetClientSize(579, 465);
    SetForegroundWindow(Form1->Handle());
    PumpFor(200);
    auto mouse = [](DWORD flags) {
        testing_support::InjectMouse(flags);
        PumpFor(80);
    };
    auto moveTo = [](POINT p) {
        SetCursorPos(p.x, p.y);
        PumpFor(80);
    };
    RECT knob, window;
    knob = testing_support::ScreenRectOf(Form1->ImA);
    GetWindowRect(Form1->Handle(), &window);
    const POINT onKnob{(knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2};
    moveTo({onKnob.x, onKnob.y - 30});
    moveTo(onKnob);
    ASSERT_EQ(WindowFromPoint(onKnob), Form1->Handle());
    EXPECT_TRUE(Shows(Form1->ImA, 43));
    mouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(Shows(Form1->ImA, 44)) << "the press reached the knob";
    moveTo({onKnob.x, window.bottom + 40});  // out of the window, below it
    mouse(MOUSEEVENTF_LEFTUP);
    PumpFor(100);
    EXPECT_TRUE(Shows(Form1->ImA, 42));
    knob = testing_support::ScreenRectOf(Form1->ImA);
    const POINT back{(knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2};
    moveTo({back.x, back.y - 30});
    moveTo(back);
    EXPECT_TRUE(Shows(Form1->ImA, 43)) << "hover picture after the drag";
    moveTo({back.x, back.y - 30});
    PumpFor(300);  // the leave notice comes from the system's tracking
    EXPECT_TRUE(Shows(Form1->ImA, 42));
}

// The window draws its background and buttons from their pictures, and the pointer
// over a button shows its over picture on the screen until it leaves.
TEST_F(ButtonsTest, TheWindowShowsTheBackgroundAndTheButtonsPictures) {
    StartWith();
    SetForegroundWindow(Form1->Handle());
    SetCursorPos(2, 2);
    PumpFor(100);
    auto drawn = [](int x, int y) {
        PumpFor(40);
        UpdateWindow(Form1->Handle());
        HDC dc = GetDC(Form1->Handle());
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(Form1->Handle(), dc);
        return c;
    };
    auto pixel = [](const ui::PictureView& p, int x, int y) {
        const auto v = static_cast<const std::uint32_t*>(p.pixels)[static_cast<size_t>(y) * p.width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    };
    const ui::PictureView background = Form1->BL1[skin::kBackgroundExpanded];
    for (POINT p : {POINT{100, 40}, POINT{5, 460}, POINT{300, 280}})
        EXPECT_EQ(drawn(p.x, p.y), pixel(background, p.x, p.y)) << "background at " << p.x << "," << p.y;

    // A pixel where the options button's two pictures differ.
    ui::PictureBox& box = Form1->ImOpt;
    const ui::PictureView normal = Form1->BL1[skin::kOptionsNormal], over = Form1->BL1[skin::kOptionsOver];
    POINT at{-1, -1};
    for (int y = 0; y < normal.height && at.x < 0; ++y)
        for (int x = 0; x < normal.width && at.x < 0; ++x)
            if (pixel(normal, x, y) != pixel(over, x, y)) at = {x, y};
    ASSERT_GE(at.x, 0);
    const POINT o = box.HostOrigin();
    EXPECT_EQ(drawn(o.x + at.x, o.y + at.y), pixel(normal, at.x, at.y));
    const RECT rc = testing_support::ScreenRectOf(box);
    SetCursorPos(rc.left + 3, rc.top + 3);
    PumpFor(80);
    EXPECT_TRUE(Shows(box, skin::kOptionsOver));
    EXPECT_EQ(drawn(o.x + at.x, o.y + at.y), pixel(over, at.x, at.y)) << "over picture on the screen";
    SetCursorPos(rc.left + 3, rc.bottom + 30);  // onto the background
    PumpFor(80);
    EXPECT_TRUE(Shows(box, skin::kOptionsNormal));
    EXPECT_EQ(drawn(o.x + at.x, o.y + at.y), pixel(normal, at.x, at.y)) << "normal picture again";

    // The compact layout hides the contact controls: the background shows there, and a
    // press there is a press on the background.
    Form1->Image323Click(&Form1->Image323);
    const ui::PictureView compact = Form1->BL1[skin::kBackgroundCompact];
    const POINT add = Form1->Image1.HostOrigin();
    EXPECT_EQ(drawn(add.x + 5, add.y + 5), pixel(compact, add.x + 5, add.y + 5));
    Form1->Edit2.SetText("Ann");
    Form1->Edit3.SetText("10.0.0.9");
    Form1->Edit4.SetFocus();
    ASSERT_EQ(GetFocus(), Form1->Edit4.Handle());
    testing_support::ClickPicture(Form1->Image1, 5, 5);
    EXPECT_EQ(Form1->ListBox1.Count(), 0) << "the hidden add button took the click";
    EXPECT_EQ(GetFocus(), Form1->Ed0.Handle()) << "the press reached the background";
}

TEST_F(ButtonsTest, SaveLogsBoxTogglesAndRewritesTheFile) {
    StartWith();
    ASSERT_TRUE(Cfg.SaveLogs);
    ASSERT_EQ(ValueOfLine(17), "1");
    Form1->Image4.OnClick(&Form1->Image4);
    EXPECT_FALSE(Cfg.SaveLogs);
    EXPECT_TRUE(Shows(Form1->Image4, 13));
    EXPECT_EQ(ValueOfLine(17), "0");
    // A double click is two presses: back where it began, the file written again.
    testing_support::ClickPicture(Form1->Image4, 3, 3);
    testing_support::SecondPress(Form1->Image4, 3, 3);
    EXPECT_FALSE(Cfg.SaveLogs);
    EXPECT_TRUE(Shows(Form1->Image4, 13));
    EXPECT_EQ(ValueOfLine(17), "0");
    Form1->Image4.OnClick(&Form1->Image4);
    EXPECT_TRUE(Shows(Form1->Image4, 15));
    EXPECT_EQ(ValueOfLine(17), "1");
}

TEST_F(ButtonsTest, OwnColourIsStoredOnOkAndTheDialogStartsOnTheLastPick) {
    StartWith();
    std::vector<COLORREF> startedOn;
    bool answerOk = true;
    ui::SetColorDialogForTests([&](COLORREF& color) {
        startedOn.push_back(color);
        color = 0xFF9B4F;
        return answerOk;
    });
    Form1->Image321.OnClick(&Form1->Image321);
    EXPECT_EQ(Cfg.UserColor, "4F9BFF");
    EXPECT_EQ(ValueOfLine(5), "4F9BFF");
    // Cancel changes nothing and writes nothing.
    answerOk = false;
    const std::string before = ReadConfig();
    Cfg.UserColor = "00FF00";
    Form1->Image321.OnClick(&Form1->Image321);
    EXPECT_EQ(Cfg.UserColor, "00FF00");
    EXPECT_EQ(ReadConfig(), before);
    ASSERT_EQ(startedOn.size(), 2u);
    EXPECT_EQ(startedOn[0], 0xFFFFFFu) << "white before the first pick";
    EXPECT_EQ(startedOn[1], 0xFF9B4Fu) << "the last confirmed colour, not UserColor";
}

TEST_F(ButtonsTest, CompactLayoutToggledTwiceReturnsTheSameGeometry) {
    StartWith();
    ui::Control* const contacts[] = {&Form1->Edit0, &Form1->Edit2, &Form1->Edit3, &Form1->Image1, &Form1->Image4,
                                     &Form1->Image2, &Form1->Image6, &Form1->Image3, &Form1->Image324,
                                     &Form1->Image325, &Form1->ScrollBox1, &Form1->ScrollBox2, &Form1->ListBox1,
                                     &Form1->ListBox2};
    auto geometry = [] {
        const ui::Bounds p = Form1->Panel1.GetBounds(), m = Form1->Memo1.GetBounds(), t = Form1->Image323.GetBounds();
        return std::vector<int>{p.left, p.top, p.width, p.height, m.left, m.top, m.width, m.height,
                                t.left, t.top, t.width, t.height};
    };
    const std::vector<int> expanded = geometry();
    EXPECT_EQ(expanded, (std::vector<int>{15, 297, 360, 120, 0, 0, 377, 120, 346, 280, 19, 17}));

    Form1->Image323.OnClick(&Form1->Image323);
    EXPECT_EQ(Shell.CompactView, 1);
    EXPECT_EQ(geometry(), (std::vector<int>{15, 70, 360, 347, 0, 0, 377, 347, 346, 53, 19, 17}));
    for (ui::Control* c : contacts) EXPECT_FALSE(c->Visible());
    EXPECT_TRUE(Shows(Form1->Image323, 24));
    EXPECT_TRUE(Shows(Form1->ImBg, 27));
    EXPECT_TRUE(Form1->Edit4.Visible());
    EXPECT_TRUE(Form1->ImOpt.Visible());

    Form1->Image323.OnClick(&Form1->Image323);
    EXPECT_EQ(Shell.CompactView, 0);
    EXPECT_EQ(geometry(), expanded);
    for (ui::Control* c : contacts) EXPECT_TRUE(c->Visible());
    EXPECT_TRUE(Shows(Form1->Image323, 22));
    EXPECT_TRUE(Shows(Form1->ImBg, 26));
}

// The slide, tick by tick as Timer2 runs it.
TEST_F(ButtonsTest, OptionsPanelSlidesOpenAndShutIn28TicksAndEnablesTheWindow) {
    StartWith();
    struct Slide {
        int endWidth, endState, optionsLeft;
    };
    const Slide slides[] = {{579, 2, 523}, {388, 0, 332}};
    for (const Slide& s : slides) {
        const int from = Form1->ClientWidth();
        Form1->ImOpt.OnClick(&Form1->ImOpt);
        EXPECT_TRUE(Form1->Timer2.Enabled());
        EXPECT_FALSE(Form1->Enabled());
        // A second click while it slides changes nothing.
        Form1->ImOptClick(&Form1->ImOpt);
        int ticks = 0;
        int width = from;
        while (Form1->Timer2.Enabled() && ticks < 100) {
            Form1->Timer2Timer(Form1);
            ++ticks;
            if (Form1->Timer2.Enabled()) {
                const int step = s.endState == 2 ? 7 : -7;
                EXPECT_EQ(Form1->ClientWidth(), width + step) << "tick " << ticks;
                EXPECT_EQ(Form1->ImOpt.Top(), -50);
                EXPECT_FALSE(Form1->Enabled());
                EXPECT_EQ(Shell.OptState, s.endState == 2 ? 1 : 3);
                width += step;
            }
        }
        EXPECT_EQ(ticks, 28);
        EXPECT_EQ(Form1->ClientWidth(), s.endWidth);
        EXPECT_EQ(Form1->ClientHeight(), 465);
        EXPECT_EQ(Shell.OptState, s.endState);
        EXPECT_TRUE(Form1->Enabled());
        EXPECT_EQ(Form1->ImOpt.Left(), s.optionsLeft);
        EXPECT_EQ(Form1->ImOpt.Top(), 7);
    }
}

TEST_F(ButtonsTest, BackgroundMoveSetsAStrayWidthBack) {
    StartWith();
    Form1->SetClientSize(450, 465);
    testing_support::SendToPicture(Form1->ImBg, WM_MOUSEMOVE, 0, 10, 10);
    EXPECT_EQ(Form1->ClientWidth(), 388);
    Shell.OptState = 2;
    Form1->SetClientSize(500, 465);
    Form1->Timer2.SetEnabled(true);  // while it slides nothing is corrected
    Form1->ImBgMouseMove(&Form1->ImBg, 10, 10);
    EXPECT_EQ(Form1->ClientWidth(), 500);
    Form1->Timer2.SetEnabled(false);
    Form1->ImBgMouseMove(&Form1->ImBg, 10, 10);
    EXPECT_EQ(Form1->ClientWidth(), 579);
}

TEST_F(ButtonsTest, DayPictureShowsFromTheFirstOpeningAfterTheDelay) {
    ui::SetClockForTests([] { return ui::LocalTime{2026, 10, 30, 12, 0, 0, 0}; });
    std::vector<int> ranges;
    ui::SetRandomForTests([&](int range) {
        ranges.push_back(range);
        return 299;
    });
    StartWith();
    EXPECT_EQ(Form1->Image322.Picture(), Form1->BL2[33]);
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges[0], 300);
    EXPECT_EQ(Form1->Timer1.Interval(), 329000u);
    EXPECT_TRUE(Form1->Timer1.Enabled());
    EXPECT_FALSE(Form1->Image322.Visible());

    auto slide = [] {
        Form1->ImOptClick(&Form1->ImOpt);
        for (int i = 0; i < 100 && Form1->Timer2.Enabled(); ++i) Form1->Timer2Timer(Form1);
    };
    slide();  // open before the delay: no picture
    EXPECT_FALSE(Form1->Image322.Visible());
    Form1->Timer1Timer(Form1);  // the delay passes while the panel is open
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_FALSE(Form1->Image322.Visible());
    slide();  // shut
    EXPECT_FALSE(Form1->Image322.Visible());
    Form1->ImOptClick(&Form1->ImOpt);
    Form1->Timer2Timer(Form1);  // the first opening tick shows it
    EXPECT_TRUE(Form1->Image322.Visible());
}

}  // namespace
