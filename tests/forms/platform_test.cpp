// The UI layer's promises that the program's handlers rely on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "forms/failures.h"
#include "forms/picture_input.h"
#include "forms/pump.h"
#include "platform/containers.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/logic/failure.h"
#include "platform/picture.h"
#include "platform/timer.h"

namespace {

using testing_support::PumpFor;

// Each test builds a fresh 300 x 200 form, and SetUp empties the list of shown failures first, so
// the counts and messages checked below come only from that test.
class PlatformTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::Failures().clear();
        form.CreateForm({.className = "PlatformTestForm", .caption = "test", .clientWidth = 300, .clientHeight = 200});
    }
    ui::Form form;
};

// The handler throws on every click; the test expects the picture to keep calling it, two failures
// to be recorded, and each message shown with a full stop added to the thrown text.
TEST_F(PlatformTest, FailureInAClickHandlerIsShownAndTheNextClickRunsAgain) {
    ui::PictureBox button;
    button.Create(&form, {.bounds = {10, 10, 20, 20}});
    int clicks = 0;
    button.OnClick = [&](ui::Control*) {
        ++clicks;
        throw ui::Failure("'x' is not a valid integer value");
    };
    for (int i = 0; i < 2; ++i) {
        // ClickPicture sends a press and a release to the form at picture point (5, 5), which is
        // client point (15, 15) because the picture lies at (10, 10).
        testing_support::ClickPicture(button, 5, 5);
    }
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(testing_support::Failures().size(), 2u);
    EXPECT_EQ(testing_support::Failures()[0], "'x' is not a valid integer value.");
}

TEST_F(PlatformTest, ReleaseOutsideThePictureIsNoClick) {
    ui::PictureBox button;
    button.Create(&form, {.bounds = {10, 10, 20, 20}});
    int clicks = 0;
    button.OnClick = [&](ui::Control*) { ++clicks; };
    testing_support::SendToPicture(button, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    // Picture point (50, 5) is client point (60, 15), past the right edge of a picture that spans
    // client x 10 to 29, so this release must not count as a click.
    testing_support::SendToPicture(button, WM_LBUTTONUP, 0, 50, 5);
    EXPECT_EQ(clicks, 0);
}

// A 10 ms timer pumped for 300 ms should tick more than once even though every tick throws, so a
// failing tick does not stop the timer.
TEST_F(PlatformTest, TimerKeepsRunningAfterAFailingTick) {
    ui::Timer timer(10);
    int ticks = 0;
    timer.OnTimer = [&](ui::Control*) {
        ++ticks;
        throw ui::Failure("tick failed");
    };
    timer.SetEnabled(true);
    PumpFor(300);
    timer.SetEnabled(false);
    EXPECT_GE(ticks, 2);
    EXPECT_TRUE(!testing_support::Failures().empty());
    EXPECT_EQ(testing_support::Failures()[0], "tick failed.");
    // After SetEnabled(false) a further 100 ms of pumping must add no ticks.
    const int stopped = ticks;
    PumpFor(100);
    EXPECT_EQ(ticks, stopped);
}

// The edit starts with the text "Me", so setting "Me" again is no change, while "Bob" runs the
// handler exactly once.
TEST_F(PlatformTest, SettingTheSameTextRunsNoChangeHandler) {
    ui::Edit edit;
    edit.Create(&form, {.bounds = {0, 0, 100, 20}, .text = "Me"});
    int changes = 0;
    edit.OnChange = [&](ui::Control*) { ++changes; };
    edit.SetText("Me");
    EXPECT_EQ(changes, 0);
    edit.SetText("Bob");
    EXPECT_EQ(changes, 1);
}

// Controls of one font share one font object; a control that changes its font takes
// another and leaves the shared one, alive, to the others.
TEST_F(PlatformTest, ControlsOfOneFontShareItAndAChangeOnOneLeavesTheOthers) {
    // WM_GETFONT returns the font handle the control's window draws with, which lets handles be
    // compared between controls.
    const auto fontOf = [](const ui::Control& c) {
        return reinterpret_cast<HFONT>(SendMessageA(c.Handle(), WM_GETFONT, 0, 0));
    };
    // GetObjectA fills the whole LOGFONTA only for a live font object, so a freed handle fails the
    // size check here.
    const auto described = [](HFONT font) {
        LOGFONTA lf{};
        EXPECT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf)) << "not a live font object";
        return lf;
    };
    const ui::FontSpec red{.name = "MS Sans Serif", .pointSize = 8, .bold = true, .color = RGB(255, 0, 0)};
    ui::FontSpec blue = red;
    blue.color = RGB(0, 0, 255);
    ui::Edit a, b;
    a.Create(&form, {.bounds = {10, 10, 80, 20}});
    b.Create(&form, {.bounds = {10, 40, 80, 20}});
    a.SetFont(red);
    b.SetFont(blue);
    const HFONT shared = fontOf(a);
    ASSERT_NE(shared, nullptr);
    // red and blue differ only in colour, so both edits are expected to hold one font object.
    EXPECT_EQ(fontOf(b), shared) << "the text colour is the control's, not the font object's";
    const LOGFONTA small = described(shared);
    EXPECT_EQ(small.lfWeight, FW_BOLD);

    // Changing a's size gives it a larger font of its own, while b keeps the shared object and its
    // height stays unchanged.
    a.SetFontSize(10);
    EXPECT_NE(fontOf(a), shared);
    EXPECT_GT(std::abs(described(fontOf(a)).lfHeight), std::abs(small.lfHeight));
    EXPECT_EQ(fontOf(b), shared) << "the other control keeps its font";
    EXPECT_EQ(described(shared).lfHeight, small.lfHeight);

    b.SetFontBold(false);
    EXPECT_EQ(described(fontOf(b)).lfWeight, FW_NORMAL);
    EXPECT_EQ(described(fontOf(a)).lfWeight, FW_BOLD) << "a change of weight on one leaves the other bold";

    // Going back to 8 points makes a's description equal red's again, and the test expects the
    // very same shared handle rather than a copy.
    a.SetFontSize(8);
    EXPECT_EQ(fontOf(a), shared) << "back to the first description, back to the one object";
    {
        // This control takes the shared font and is destroyed at the end of the block; a's font
        // must still describe the original height afterwards.
        ui::Edit gone;
        gone.Create(&form, {.bounds = {10, 70, 80, 20}});
        gone.SetFont(red);
        EXPECT_EQ(fontOf(gone), shared);
    }
    EXPECT_EQ(described(fontOf(a)).lfHeight, small.lfHeight) << "a destroyed control leaves the shared font alive";
}

// With one item, index 1 and index -1 both lie out of range, and both calls must throw
// ui::Failure.
TEST_F(PlatformTest, ListIndexOutOfRangeFails) {
    ui::ListBox list;
    list.Create(&form, {.bounds = {0, 0, 100, 100}});
    list.Add("a");
    EXPECT_EQ(list.Item(0), "a");
    EXPECT_THROW(list.Item(1), ui::Failure);
    EXPECT_THROW(list.Delete(-1), ui::Failure);
}

// A bare control with the frame it is given, telling whether any of that frame can be seen.
class FrameProbe : public ui::Control {
public:
    // Each probe window uses a class registered under this name, and the using-declaration makes
    // the protected FrameOutOfSight callable from the test.
    void Create(ui::Control* parent, DWORD style, DWORD exStyle, const ui::Bounds& bounds) {
        CreateWindowFor(parent, ui::RegisterOwnClass("PlatformTestFrameProbe"), style, exStyle, bounds);
    }
    using Control::FrameOutOfSight;
};

TEST_F(PlatformTest, AFrameCountsAsUnseenOnlyWhenItsParentCutsOffAllOfIt) {
    // A 100 x 50 frame, as the frames around the lists and the chat view.
    ui::Panel frame;
    frame.Create(&form, {10, 10, 100, 50});
    // bar is the system width of a vertical scroll bar. In the 100-wide panel, a probe 100 + bar
    // wide puts its whole scroll bar past the panel's edge, so it counts as unseen, while 100 +
    // bar / 2 leaves half of it visible.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        const char* what;
        DWORD style, exStyle;
        ui::Bounds bounds;
        bool outOfSight;
    } cases[] = {
        {"no frame at all", WS_VISIBLE, 0, {0, 0, 60, 20}, true},
        {"a scroll bar the frame cuts off", WS_VISIBLE | WS_VSCROLL, 0, {0, 0, 100 + bar, 50}, true},
        {"a scroll bar half cut off", WS_VISIBLE | WS_VSCROLL, 0, {0, 0, 100 + bar / 2, 50}, false},
        {"a scroll bar inside", WS_VISIBLE | WS_VSCROLL, 0, {0, 0, 80, 50}, false},
        {"a sunken edge inside", WS_VISIBLE, WS_EX_CLIENTEDGE, {5, 5, 60, 20}, false},
        {"a sunken edge cut off on the right only", WS_VISIBLE, WS_EX_CLIENTEDGE, {50, 5, 60, 20}, false},
        {"a sunken edge wholly outside the frame", WS_VISIBLE, WS_EX_CLIENTEDGE, {120, 5, 60, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameProbe probe;
        probe.Create(&frame, c.style, c.exStyle, c.bounds);
        EXPECT_EQ(probe.FrameOutOfSight(), c.outOfSight);
    }
    // A top-level probe has no parent to cut off its frame, so its border always stays in sight.
    FrameProbe window;  // a top-level window keeps its own frame
    window.Create(nullptr, WS_POPUP | WS_BORDER, 0, {0, 0, 60, 20});
    EXPECT_FALSE(window.FrameOutOfSight());
}

TEST_F(PlatformTest, FailingCloseQueryKeepsTheWindowOpen) {
    ui::Form dialog;
    dialog.CreateForm({.className = "PlatformTestDialog", .caption = "d", .kind = ui::FormKind::Dialog,
                       .clientWidth = 100, .clientHeight = 100});
    dialog.Show();
    // A close query that throws must leave the dialog visible and show the message with a full
    // stop; once the handler is cleared, Close hides the dialog.
    dialog.OnCloseQuery = [](ui::Control*, bool&) { throw ui::Failure("File access denied"); };
    dialog.Close();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(testing_support::Failures().back(), "File access denied.");
    dialog.OnCloseQuery = nullptr;
    dialog.Close();
    EXPECT_FALSE(dialog.Visible());
}

}  // namespace
