// The skinned text field's own rules: its looks by state, the placeholder, and the
// insertion point kept at the end. The look here is the test's, not the program's, so
// that each colour can only come from the state it belongs to.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/form.h"
#include "platform/skinned_field.h"

namespace {

// Each colour differs from the others, so a colour read back can only have come from the one state
// that sets it.
constexpr ui::FieldLook kLook{RGB(1, 2, 3), RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), 4};
// The placeholder text, which withHint also starts out holding.
constexpr char kHint[] = "> type here";

class SkinnedFieldTest : public testing::Test {
protected:
    void SetUp() override {
        form.CreateForm(
            {.className = "SkinnedFieldTestForm", .caption = "test", .clientWidth = 300, .clientHeight = 100});
        // withHint is given kHint both as its text and as its placeholder; plain gets no
        // placeholder argument, so nothing it says ever counts as one.
        withHint.Create(&form, {.bounds = {0, 0, 200, 20}, .text = kHint}, kLook, kHint);
        plain.Create(&form, {.bounds = {0, 40, 200, 20}}, kLook);
    }
    // EM_GETMARGINS packs the left margin into the low word of the result and the right margin
    // into the high word.
    static std::pair<int, int> Margins(const ui::SkinnedField& field) {
        const LRESULT m = SendMessageA(field.Handle(), EM_GETMARGINS, 0, 0);
        return {LOWORD(m), HIWORD(m)};
    }
    // EM_GETSEL writes the selection's start and end into the two DWORDs whose addresses it is
    // passed.
    static std::pair<int, int> Selection(const ui::SkinnedField& field) {
        DWORD start = 0, end = 0;
        SendMessageA(field.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    // Declared before the fields, so it is destroyed after them and outlives the controls it
    // holds.
    ui::Form form;
    ui::SkinnedField withHint, plain;
};

TEST_F(SkinnedFieldTest, StartLookGivesTheBackgroundTheMarginsAndTheColourOfWhatItHolds) {
    withHint.ShowStartLook();
    plain.ShowStartLook();
    EXPECT_EQ(withHint.Color(), kLook.background);
    EXPECT_EQ(plain.Color(), kLook.background);
    EXPECT_EQ(withHint.FontColor(), kLook.hint);
    EXPECT_EQ(plain.FontColor(), kLook.text);
    EXPECT_EQ(Margins(withHint), std::make_pair(4, 4));
    EXPECT_EQ(Margins(plain), std::make_pair(4, 4));
    EXPECT_TRUE(withHint.PlaceholderShown());
}

// Entering and leaving, with and without a placeholder: the text and the colour after.
TEST_F(SkinnedFieldTest, EnteringAndLeavingFollowTheTextAndThePlaceholder) {
    struct Case {
        const char* name;
        bool hasHint;
        const char* text;
        COLORREF colourBefore;
        bool enter;  // else leave
        const char* textAfter;
        COLORREF colourAfter;
    };
    const Case cases[] = {
        {"placeholder entered", true, kHint, kLook.hint, true, "", kLook.editing},
        {"own text equal to the placeholder entered", true, kHint, kLook.text, true, "", kLook.editing},
        {"text entered", true, "hi", kLook.text, true, "hi", kLook.editing},
        {"empty left", true, "", kLook.editing, false, kHint, kLook.hint},
        {"blanks left", true, "  ", kLook.editing, false, "  ", kLook.text},
        {"text left", true, "hi", kLook.editing, false, "hi", kLook.text},
        {"no placeholder, empty left", false, "", kLook.editing, false, "", kLook.text},
        {"no placeholder, entered", false, "> type here", kLook.text, true, "> type here", kLook.editing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are shared by every case, so each case first sets its own text and colour
        // rather than relying on what the case before left behind.
        ui::SkinnedField& field = c.hasHint ? withHint : plain;
        field.SetText(c.text);
        field.SetFontColor(c.colourBefore);
        // The margins are zeroed first, so the (4, 4) check below shows that Enter or Leave put
        // them back.
        SendMessageA(field.Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
        if (c.enter) field.Enter();
        else field.Leave();
        EXPECT_EQ(field.Text(), c.textAfter);
        EXPECT_EQ(field.FontColor(), c.colourAfter);
        EXPECT_EQ(Margins(field), std::make_pair(4, 4));
    }
}

TEST_F(SkinnedFieldTest, ThePlaceholderShowsOnlyInTheHintColourAndCountsAsEmpty) {
    struct Case {
        const char* text;
        COLORREF colour;
        // holds depends on the text alone; shown also needs the hint colour, as the second case,
        // with kLook.text, makes it false.
        bool holds, shown;
    };
    const Case cases[] = {
        {kHint, kLook.hint, true, true},
        {kHint, kLook.text, true, false},  // the user's own words
        {"> type her", kLook.hint, false, false},
        {"", kLook.hint, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        withHint.SetText(c.text);
        withHint.SetFontColor(c.colour);
        EXPECT_EQ(withHint.HoldsPlaceholder(), c.holds);
        EXPECT_EQ(withHint.PlaceholderShown(), c.shown);
    }
    // A field without a placeholder never holds one, whatever it says.
    plain.SetText(kHint);
    plain.SetFontColor(kLook.hint);
    EXPECT_FALSE(plain.HoldsPlaceholder());
    EXPECT_FALSE(plain.PlaceholderShown());
}

TEST_F(SkinnedFieldTest, TakingOutThePlaceholderEmptiesOnlyThePlaceholder) {
    // Counts OnChange calls, to show that emptying the field reaches the owner once.
    int changes = 0;
    withHint.OnChange = [&](ui::Control*) { ++changes; };
    withHint.ShowPlaceholder();
    EXPECT_EQ(withHint.FontColor(), kLook.hint);
    withHint.TakeOutPlaceholder();
    EXPECT_EQ(withHint.Text(), "");
    EXPECT_EQ(withHint.FontColor(), kLook.text);
    EXPECT_EQ(changes, 1);  // the owner's change handler sees the field emptied

    // Real text in the editing colour is not the placeholder, so taking it out leaves both the
    // text and the colour as they were.
    withHint.SetText("hi");
    withHint.SetFontColor(kLook.editing);
    withHint.TakeOutPlaceholder();
    EXPECT_EQ(withHint.Text(), "hi");
    EXPECT_EQ(withHint.FontColor(), kLook.editing);
}

TEST_F(SkinnedFieldTest, TheInsertionPointGoesBackToTheEndWithNothingSelected) {
    plain.SetText("Bobby");
    // A caret at the start, a middle range and the whole text all end as an empty selection at 5,
    // the length of "Bobby".
    for (const auto& [start, end] : {std::make_pair(0, 0), std::make_pair(1, 3), std::make_pair(0, 5)}) {
        SendMessageA(plain.Handle(), EM_SETSEL, start, end);
        plain.KeepInsertionAtEnd();
        EXPECT_EQ(Selection(plain), std::make_pair(5, 5));
    }
}

}  // namespace
