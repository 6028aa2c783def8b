// The picture button: its looks under the pointer, the looks that the pointer leaves
// alone, the looks of its second state, and how many presses a double click makes.
// Mouse input goes to the window the button lies on, as the system sends it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/failures.h"
#include "forms/picture_input.h"
#include "platform/form.h"
#include "platform/picture_button.h"

namespace {

using Look = ui::PictureButton::Look;
using testing_support::PointerOff;
using testing_support::PointerOn;

// Six pictures of one colour each, in a list of the program's resources: normal, over,
// disabled, pressed, and the normal and over pictures of the second state.
enum : int { kNormal, kOver, kDisabled, kPressed, kSecondNormal, kSecondOver, kCount };

class PictureButtonTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::Failures().clear();
        list.LoadFromResource("FORM2LIST");
        ASSERT_GE(list.Count(), kCount);
        for (int i = 0; i < kCount; ++i) {
            pixels[i].assign(20 * 10, 0x101010u * static_cast<std::uint32_t>(i + 1));
            list.Assign(i, {20, 10, pixels[i].data()});
        }
        form.CreateForm({.className = "PictureButtonTestForm", .caption = "buttons", .clientWidth = 120,
                         .clientHeight = 60});
    }
    void TearDown() override { EXPECT_TRUE(testing_support::Failures().empty()); }

    // A new button in place of the one before.
    ui::PictureButton& Make(ui::PictureButtonArgs args) {
        args.bounds = {10, 10, 20, 10};
        args.list = &list;
        made = std::make_unique<ui::PictureButton>();
        made->Create(&form, args);
        made->Show(Look::Normal);
        made->OnClick = [this](ui::Control*) { ++presses; };
        return *made;
    }
    bool Shows(int picture) const { return made->Picture() == list[picture]; }

    std::vector<std::uint32_t> pixels[kCount];
    ui::PictureList list;
    ui::Form form;
    std::unique_ptr<ui::PictureButton> made;
    int presses = 0;
};

TEST_F(PictureButtonTest, ThePointerSwitchesTheLooksOfTheCurrentState) {
    int state = 0;
    ui::PictureButton& button =
        Make({.looks = {kNormal, kOver}, .secondLooks = {kSecondNormal, kSecondOver}, .state = [&] { return state; }});
    struct Case {
        int state, over, normal;
    };
    for (const Case& c : {Case{0, kOver, kNormal}, Case{1, kSecondOver, kSecondNormal}, Case{0, kOver, kNormal}}) {
        state = c.state;
        PointerOn(button);
        EXPECT_TRUE(Shows(c.over)) << "state " << c.state;
        PointerOff(button);
        EXPECT_TRUE(Shows(c.normal)) << "state " << c.state;
    }
}

// A disabled or pressed look stays under the pointer while the button says so; once it
// is live again, the pointer gives it the ordinary looks.
TEST_F(PictureButtonTest, TheLooksThatThePointerLeavesAlone) {
    for (Look held : {Look::Disabled, Look::Pressed}) {
        SCOPED_TRACE(held == Look::Disabled ? "disabled" : "pressed");
        bool live = false;
        ui::PictureButton& button = Make({.looks = {kNormal, kOver}, .disabled = kDisabled, .pressed = kPressed,
                                          .hoverWhile = [&] { return live; }});
        button.Show(held);
        const int look = held == Look::Disabled ? kDisabled : kPressed;
        PointerOn(button);
        EXPECT_TRUE(Shows(look));
        PointerOff(button);
        EXPECT_TRUE(Shows(look));
        live = true;
        PointerOn(button);
        EXPECT_TRUE(Shows(kOver));
        PointerOff(button);
        EXPECT_TRUE(Shows(kNormal));
    }
}

TEST_F(PictureButtonTest, ADoubleClickIsTwoPressesOnlyWhereTheButtonSaysSo) {
    for (bool doubleClickPresses : {true, false}) {
        SCOPED_TRACE(doubleClickPresses ? "every press counts" : "clicks only");
        ui::PictureButton& button = Make({.looks = {kNormal, kOver}, .doubleClickPresses = doubleClickPresses});
        int doubles = 0;
        button.OnDblClick = [&](ui::Control*) { ++doubles; };
        presses = 0;
        testing_support::ClickPicture(button, 2, 2);
        testing_support::SecondPress(button, 2, 2);
        EXPECT_EQ(presses, doubleClickPresses ? 2 : 1);
        EXPECT_EQ(doubles, 1);
    }
}

// A key of a keyboard: one list per look, the same number in each.
TEST_F(PictureButtonTest, OverAndPressedLooksFromListsOfTheirOwn) {
    ui::PictureList overs, pressed;
    for (ui::PictureList* other : {&overs, &pressed}) {
        other->LoadFromResource("FORM2LIST");
        other->Assign(kOver, list[other == &overs ? kSecondOver : kPressed]);
    }
    ui::PictureButton& key = Make({.overList = &overs, .pressedList = &pressed, .looks = {kOver, kOver},
                                   .pressed = kOver});
    EXPECT_EQ(key.Picture(), list[kOver]) << "normal, from the button's own list";
    PointerOn(key);
    EXPECT_EQ(key.Picture(), overs[kOver]);
    EXPECT_TRUE(Shows(kSecondOver));
    PointerOff(key);
    EXPECT_TRUE(Shows(kOver));
    key.Show(Look::Pressed);
    EXPECT_TRUE(Shows(kPressed));
}

// Whoever binds the pointer's notices sees the button's new look already.
TEST_F(PictureButtonTest, EnterAndLeaveNoticesFollowTheLook) {
    ui::PictureButton& button = Make({.looks = {kNormal, kOver}});
    std::vector<bool> seenOver;
    button.OnMouseEnter = [&](ui::Control*) { seenOver.push_back(Shows(kOver)); };
    button.OnMouseLeave = [&](ui::Control*) { seenOver.push_back(Shows(kOver)); };
    PointerOn(button);
    PointerOff(button);
    EXPECT_EQ(seenOver, (std::vector<bool>{true, false}));
}

}  // namespace
