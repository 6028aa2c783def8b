// The UI layer's promises that the program's handlers rely on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "forms/failures.h"
#include "forms/picture_input.h"
#include "forms/pump.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/logic/failure.h"
#include "platform/picture.h"
#include "platform/timer.h"

namespace {

using testing_support::PumpFor;

class PlatformTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::Failures().clear();
        form.CreateForm({.className = "PlatformTestForm", .caption = "test", .clientWidth = 300, .clientHeight = 200});
    }
    ui::Form form;
};

TEST_F(PlatformTest, FailureInAClickHandlerIsShownAndTheNextClickRunsAgain) {
    ui::PictureBox button;
    button.Create(&form, {.bounds = {10, 10, 20, 20}});
    int clicks = 0;
    button.OnClick = [&](ui::Control*) {
        ++clicks;
        throw ui::Failure("'x' is not a valid integer value");
    };
    for (int i = 0; i < 2; ++i) {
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
    testing_support::SendToPicture(button, WM_LBUTTONUP, 0, 50, 5);
    EXPECT_EQ(clicks, 0);
}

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
    const int stopped = ticks;
    PumpFor(100);
    EXPECT_EQ(ticks, stopped);
}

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
    const auto fontOf = [](const ui::Control& c) {
        return reinterpret_cast<HFONT>(SendMessageA(c.Handle(), WM_GETFONT, 0, 0));
    };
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
    EXPECT_EQ(fontOf(b), shared) << "the text colour is the control's, not the font object's";
    const LOGFONTA small = described(shared);
    EXPECT_EQ(small.lfWeight, FW_BOLD);

    a.SetFontSize(10);
    EXPECT_NE(fontOf(a), shared);
    EXPECT_GT(std::abs(described(fontOf(a)).lfHeight), std::abs(small.lfHeight));
    EXPECT_EQ(fontOf(b), shared) << "the other control keeps its font";
    EXPECT_EQ(described(shared).lfHeight, small.lfHeight);

    b.SetFontBold(false);
    EXPECT_EQ(described(fontOf(b)).lfWeight, FW_NORMAL);
    EXPECT_EQ(described(fontOf(a)).lfWeight, FW_BOLD) << "a change of weight on one leaves the other bold";

    a.SetFontSize(8);
    EXPECT_EQ(fontOf(a), shared) << "back to the first description, back to the one object";
    {
        ui::Edit gone;
        gone.Create(&form, {.bounds = {10, 70, 80, 20}});
        gone.SetFont(red);
        EXPECT_EQ(fontOf(gone), shared);
    }
    EXPECT_EQ(described(fontOf(a)).lfHeight, small.lfHeight) << "a destroyed control leaves the shared font alive";
}

TEST_F(PlatformTest, ListIndexOutOfRangeFails) {
    ui::ListBox list;
    list.Create(&form, {.bounds = {0, 0, 100, 100}});
    list.Add("a");
    EXPECT_EQ(list.Item(0), "a");
    EXPECT_THROW(list.Item(1), ui::Failure);
    EXPECT_THROW(list.Delete(-1), ui::Failure);
}

TEST_F(PlatformTest, FailingCloseQueryKeepsTheWindowOpen) {
    ui::Form dialog;
    dialog.CreateForm({.className = "PlatformTestDialog", .caption = "d", .kind = ui::FormKind::Dialog,
                       .clientWidth = 100, .clientHeight = 100});
    dialog.Show();
    dialog.OnCloseQuery = [](ui::Control*, bool&) { throw ui::Failure("File access denied"); };
    dialog.Close();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(testing_support::Failures().back(), "File access denied.");
    dialog.OnCloseQuery = nullptr;
    dialog.Close();
    EXPECT_FALSE(dialog.Visible());
}

}  // namespace
