/*
 * Checks the option marks. FindMark finds thirteen marks, numbered 1 to 14 without 6. ClickMark
 * changes the setting a mark stands for, and PaintedPicture, HoverPicture and LeftPicture pick a
 * skin picture from that setting's value. Each case puts a value into a fresh app::Settings,
 * clicks if the test needs it, then reads the pictures from the resulting setting. Values no click
 * produces, such as 5 or -2, show what the marks do with a setting none of them stands for.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/logic/option_marks.h"
#include "app/logic/skin.h"

namespace {

using app::MarkSetting;

// Records a failure naming the mark's number when FindMark finds nothing, so a missing row is
// named in the output.
const app::OptionMark& Mark(int number) {
    const app::OptionMark* mark = app::FindMark(number);
    EXPECT_NE(mark, nullptr) << "mich" << number;
    return *mark;
}

TEST(OptionMarks, TableHoldsThirteenMarksAndNoSix) {
    EXPECT_EQ(app::FindMark(6), nullptr);
    EXPECT_EQ(app::FindMark(15), nullptr);
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(Mark(n).number, n);
}

// A click on a mark: the setting before, after, and the pictures painted then, when
// left and when the pointer is over it. The values include what only a hand-edited
// file can hold.
struct ClickCase {
    int mark;
    // before is written through SetSettingValue ahead of the click; after is what SettingValue
    // reads back.
    int before, after;
    std::optional<int> painted;  // nothing: painting leaves the picture as it was
    int hover, left;
};

TEST(OptionMarks, ClickPaintAndHoverTable) {
    using namespace skin;
    // Radios 1 to 5 and 11 set their own value whatever was there, so mark 3 turns 7 into 2.
    // Checks 7 and 8 store one minus the value, so 5 becomes -4 and -1 becomes 2. Mark 12 swaps 0
    // with 1 and 2 with 3, and mark 13 swaps 0 with 2 and 1 with 3. Values they do not know stay
    // as they were and paint nothing.
    const ClickCase cases[] = {
        {1, 2, 0, kRadioOn, kRadioOn, kRadioOn},
        {2, 1, 1, kRadioOn, kRadioOn, kRadioOn},  // a double click sets the same value twice
        {3, 7, 2, kRadioOn, kRadioOn, kRadioOn},
        {4, 1, 0, kRadioOn, kRadioOn, kRadioOn},
        {5, 2, 1, kRadioOn, kRadioOn, kRadioOn},
        {7, 0, 1, kCheckOn, kCheckOnOver, kCheckOn},
        {7, 1, 0, kCheckOff, kCheckOffOver, kCheckOff},
        {7, 5, -4, std::nullopt, kCheckOffOver, kCheckOff},
        {8, 0, 1, kCheckOn, kCheckOnOver, kCheckOn},
        {8, -1, 2, std::nullopt, kCheckOffOver, kCheckOff},
        {11, 0, 2, kRadioOn, kRadioOn, kRadioOn},
        {12, 0, 1, kCheckOn, kCheckOnOver, kCheckOn},
        {12, 1, 0, kCheckOff, kCheckOffOver, kCheckOff},
        {12, 2, 3, kCheckOn, kCheckOnOver, kCheckOn},
        {12, 3, 2, kCheckOff, kCheckOffOver, kCheckOff},
        {12, 5, 5, std::nullopt, kCheckOffOver, kCheckOff},
        {13, 0, 2, kCheckOn, kCheckOnOver, kCheckOn},
        {13, 1, 3, kCheckOn, kCheckOnOver, kCheckOn},
        {13, 2, 0, kCheckOff, kCheckOffOver, kCheckOff},
        {13, 3, 1, kCheckOff, kCheckOffOver, kCheckOff},
        {13, -2, -2, std::nullopt, kCheckOffOver, kCheckOff},
        {14, 0, 1, kCheckOn, kCheckOnOver, kCheckOn},
        {14, 1, 0, kCheckOff, kCheckOffOver, kCheckOff},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE("mich" + std::to_string(c.mark) + " from " + std::to_string(c.before));
        const app::OptionMark& mark = Mark(c.mark);
        app::Settings settings;
        app::SetSettingValue(settings, mark.setting, c.before);
        app::ClickMark(settings, mark);
        EXPECT_EQ(app::SettingValue(settings, mark.setting), c.after);
        EXPECT_EQ(app::PaintedPicture(settings, mark), c.painted);
        EXPECT_EQ(app::HoverPicture(settings, mark), c.hover);
        EXPECT_EQ(app::LeftPicture(settings, mark), c.left);
    }
}

TEST(OptionMarks, RadioGroupsPaintOneMarkOnAndUnknownValuesLeaveThePictures) {
    using namespace skin;
    struct Case {
        MarkSetting setting;
        int value;
        int marks[3];
        std::optional<int> pictures[3];
    };
    // Each case names three marks; ColoredText has only marks 4 and 5, so 4 fills the third place.
    const Case cases[] = {
        {MarkSetting::ReceiveMode, 1, {1, 2, 3}, {kRadioOff, kRadioOn, kRadioOff}},
        {MarkSetting::ReceiveMode, 3, {1, 2, 3}, {std::nullopt, std::nullopt, std::nullopt}},
        {MarkSetting::ShowTime, 0, {9, 10, 11}, {kRadioOn, kRadioOff, kRadioOff}},
        {MarkSetting::ShowTime, -1, {9, 10, 11}, {std::nullopt, std::nullopt, std::nullopt}},
        // Coloured text 2 shows both of its marks off; 3 leaves them.
        {MarkSetting::ColoredText, 2, {4, 5, 4}, {kRadioOff, kRadioOff, kRadioOff}},
        {MarkSetting::ColoredText, 3, {4, 5, 4}, {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        app::Settings settings;
        app::SetSettingValue(settings, c.setting, c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(app::PaintedPicture(settings, Mark(c.marks[i])), c.pictures[i])
                << "mich" << c.marks[i] << " at " << c.value;
    }
    // Off and not current: the hover picture is the radio's own hover look.
    app::Settings settings;
    // ReceiveMode 0 makes mark 1 the current radio, so hovering over it keeps kRadioOn.
    settings.ReceiveMode = 0;
    EXPECT_EQ(app::HoverPicture(settings, Mark(2)), kRadioOffOver);
    EXPECT_EQ(app::HoverPicture(settings, Mark(1)), kRadioOn);
}

TEST(OptionMarks, EventsLogThreeThenBothEventMarks) {
    app::Settings settings;
    // 3 holds both parts: mark 12 clears the 1 and leaves 2, then mark 13 clears the 2.
    settings.EventsLog = 3;
    EXPECT_TRUE(app::MarkOn(settings, Mark(12)));
    EXPECT_TRUE(app::MarkOn(settings, Mark(13)));
    app::ClickMark(settings, Mark(12));
    EXPECT_EQ(settings.EventsLog, 2);  // overlay only
    app::ClickMark(settings, Mark(13));
    EXPECT_EQ(settings.EventsLog, 0);  // none
}

}  // namespace
