// The chat view's keys on its store: where the arrows, Home, End, PgUp and PgDn put the
// caret across wrapped rows and lines, what Shift with them selects, and where the view
// stands afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/logic/line_keys.h"
#include "unit/line_store_fixture.h"

namespace {

using ui::CaretKey;
using ui::CaretView;
using ui::LineStore;
using ui::TextPos;

using line_store_fixture::kCell;
using line_store_fixture::StoreOf;

// Rows at 8 columns: 0 "hello ", 1 "world", 2 "second ", 3 "line ", 4 "wraps", 5 "",
// 6 "third".
const std::vector<std::string> kLines = {"hello world", "second line wraps", "", "third"};

// Shift is passed to MoveCaret on its own, so a press holds only the key and whether Ctrl is down.
struct Press {
    CaretKey key;
    bool ctrl = false;
};

TEST(LineKeys, EachKeyPutsTheCaretWhereATextBoxPutsIt) {
    const TextPos end{4, 0};  // behind the last line's break
    struct Case {
        const char* what;
        TextPos from;
        Press press;
        TextPos to;
    } cases[] = {
        {"Right crosses a line break", {0, 11}, {CaretKey::Right}, {1, 0}},
        {"Left crosses it back", {1, 0}, {CaretKey::Left}, {0, 11}},
        {"Left stops at the start", {0, 0}, {CaretKey::Left}, {0, 0}},
        {"Right stops at the end", end, {CaretKey::Right}, end},
        {"Ctrl+Right to the next word", {0, 1}, {CaretKey::Right, true}, {0, 6}},
        {"Ctrl+Right from the last word to the line's end", {0, 7}, {CaretKey::Right, true}, {0, 11}},
        {"Ctrl+Left to the word's start", {0, 8}, {CaretKey::Left, true}, {0, 6}},
        {"Ctrl+Left over the blanks to the word before", {0, 6}, {CaretKey::Left, true}, {0, 0}},
        {"Up keeps the column, into the row above", {0, 8}, {CaretKey::Up}, {0, 2}},
        {"Down to the wrapped row below", {0, 2}, {CaretKey::Down}, {0, 8}},
        {"Down into the next line", {0, 8}, {CaretKey::Down}, {1, 2}},
        {"Down into an empty line", {1, 14}, {CaretKey::Down}, {2, 0}},
        {"Up in the first row goes to the start", {0, 3}, {CaretKey::Up}, {0, 0}},
        {"Down in the last row goes to the end", {3, 2}, {CaretKey::Down}, end},
        {"Home to the start of the wrapped row", {1, 10}, {CaretKey::Home}, {1, 7}},
        {"End to the end of the last row of a line", {1, 13}, {CaretKey::End}, {1, 17}},
        {"Ctrl+Home to the start of the text", {3, 2}, {CaretKey::Home, true}, {0, 0}},
        {"Ctrl+End to the end of the text", {0, 2}, {CaretKey::End, true}, end},
        {"Ctrl+Down to the next line's start", {0, 3}, {CaretKey::Down, true}, {1, 0}},
        {"Ctrl+Up to the line's start", {1, 9}, {CaretKey::Up, true}, {1, 0}},
        {"Ctrl+Up from a line's start to the line before", {1, 0}, {CaretKey::Up, true}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case keeps no selection or remembered column from the case
        // before.
        LineStore store = StoreOf(8, kLines);
        store.Select(c.from, c.from);
        // Seven rows in view show all seven rows of the store, so no press has to scroll. The
        // returned view is not needed here.
        MoveCaret(store, {.top = 0, .rowsInView = 7}, c.press.key, false, c.press.ctrl);
        EXPECT_EQ(store.Active(), c.to) << store.Active().line << ":" << store.Active().offset;
        EXPECT_FALSE(store.HasSelection());
    }
}

// {1,7} is both the end of row 2 and the start of row 3. The view returned by End records through
// atRowEnd that the caret stands at the row's end.
TEST(LineKeys, EndOnAWrappedRowStaysOnItAndUpAndDownGoFromThere) {
    LineStore store = StoreOf(8, kLines);
    store.Select({1, 2}, {1, 2});  // "se|cond "
    CaretView view{.top = 0, .rowsInView = 7};
    // The view is carried from press to press so that atRowEnd and the remembered column reach the
    // next key.
    view = MoveCaret(store, view, CaretKey::End, false, false);
    EXPECT_EQ(store.Active(), (TextPos{1, 7}));
    EXPECT_EQ(store.RowOf(store.Active(), view.atRowEnd), 2) << "the end of row 2, not the start of row 3";
    view = MoveCaret(store, view, CaretKey::End, false, false);
    EXPECT_EQ(store.Active(), (TextPos{1, 7})) << "a second End stays";
    // From column 7 of row 2, Down meets row 3 "line ", which is only 5 columns long. It stops at
    // that row's end, offset 7 + 5 = 12.
    view = MoveCaret(store, view, CaretKey::Down, false, false);
    EXPECT_EQ(store.Active(), (TextPos{1, 12})) << "the end of the shorter row 3";
    view = MoveCaret(store, view, CaretKey::Down, false, false);
    EXPECT_EQ(store.Active(), (TextPos{1, 17}));
    // The caret at 17 is in row 4, whose start is offset 12.
    view = MoveCaret(store, view, CaretKey::Home, false, false);
    EXPECT_EQ(store.Active(), (TextPos{1, 12}));
}

TEST(LineKeys, UpAndDownKeepTheirColumnThroughShortRows) {
    LineStore store = StoreOf(8, kLines);
    // Row 4 starts at offset 12, so offset 16 is column 4.
    store.Select({1, 16}, {1, 16});  // "wrap|s", column 4 of row 4
    CaretView view{.top = 0, .rowsInView = 7};
    view = MoveCaret(store, view, CaretKey::Down, false, false);
    EXPECT_EQ(store.Active(), (TextPos{2, 0})) << "the empty line";
    view = MoveCaret(store, view, CaretKey::Down, false, false);
    EXPECT_EQ(store.Active(), (TextPos{3, 4})) << "column 4 again, not 0";
    // Another key ends the run: the column is the caret's own again.
    view = MoveCaret(store, view, CaretKey::Left, false, false);
    // Left made the caret {3,3}, column 3. Up passes the empty line and lands on row 4 column 3,
    // offset 12 + 3 = 15.
    view = MoveCaret(store, view, CaretKey::Up, false, false);
    EXPECT_EQ(store.Active(), (TextPos{2, 0}));
    view = MoveCaret(store, view, CaretKey::Up, false, false);
    EXPECT_EQ(store.Active(), (TextPos{1, 15}));
}

// The anchor stays at {0,6} while Shift moves the active end. Down reaches column 5 of row 2,
// {1,5}. Ctrl+Left goes to that word's start, {1,0}. Ctrl+Home crosses to before the anchor, and
// Ctrl+End runs to the end of the text, past the last break.
TEST(LineKeys, ShiftExtendsTheSelectionAndAPlainArrowCollapsesIt) {
    LineStore store = StoreOf(8, kLines);
    store.Select({0, 6}, {0, 6});
    CaretView view{.top = 0, .rowsInView = 7};
    view = MoveCaret(store, view, CaretKey::End, true, false);
    EXPECT_EQ(store.SelectedText(), "world");
    view = MoveCaret(store, view, CaretKey::Down, true, false);
    EXPECT_EQ(store.SelectedText(), "world\r\nsecon") << "down to the same column";
    view = MoveCaret(store, view, CaretKey::Left, true, true);
    EXPECT_EQ(store.SelectedText(), "world\r\n");
    view = MoveCaret(store, view, CaretKey::Home, true, true);
    EXPECT_EQ(store.SelectedText(), "hello ") << "extended back past where it began";
    view = MoveCaret(store, view, CaretKey::End, true, true);
    EXPECT_EQ(store.SelectedText(), "world\r\nsecond line wraps\r\n\r\nthird\r\n");

    // Without Shift, Left goes to the selection's start and Right to its end.
    store.Select({1, 7}, {0, 6});
    // The selection is given with its later end first. Left still lands on the earlier end, {0,6},
    // and Right on the later end, {1,7}.
    MoveCaret(store, view, CaretKey::Left, false, false);
    EXPECT_EQ(store.Active(), (TextPos{0, 6}));
    EXPECT_FALSE(store.HasSelection());
    store.Select({1, 7}, {0, 6});
    MoveCaret(store, view, CaretKey::Right, false, false);
    EXPECT_EQ(store.Active(), (TextPos{1, 7}));
    EXPECT_FALSE(store.HasSelection());
}

TEST(LineKeys, PagesScrollTheViewAndTheCaretStaysInIt) {
    // Each line is shorter than 20 columns, so each is one row: rows 0 to 29. The view starts on
    // rows 25 to 29.
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i));
    LineStore store = StoreOf(20, lines);
    ASSERT_EQ(store.Active(), store.End()) << "the caret followed the lines";
    CaretView view{.top = 25, .rowsInView = 5};  // the newest lines in view
    struct Step {
        Press press;
        bool shift;
        int top;
        TextPos caret;
    } steps[] = {
        {{CaretKey::PageUp}, false, 20, {24, 7}},   // from the end of "line 30"
        {{CaretKey::PageUp}, false, 15, {19, 7}},
        {{CaretKey::Up}, false, 15, {18, 7}},
        {{CaretKey::PageDown}, false, 20, {23, 7}},
        {{CaretKey::Home, true}, false, 0, {0, 0}},
        {{CaretKey::Up}, false, 0, {0, 0}},
        {{CaretKey::PageUp}, false, 0, {0, 0}},
        {{CaretKey::Down}, false, 0, {1, 0}},
        {{CaretKey::Down}, false, 0, {2, 0}},
        {{CaretKey::Down}, false, 0, {3, 0}},
        {{CaretKey::Down}, false, 0, {4, 0}},
        {{CaretKey::Down}, false, 1, {5, 0}},  // the caret's row comes into view
        {{CaretKey::PageDown}, false, 6, {10, 0}},
        {{CaretKey::PageDown}, true, 11, {15, 0}},
        {{CaretKey::End, true}, false, 25, {30, 0}},
        {{CaretKey::PageDown}, false, 25, {30, 0}},
    };
    // Each step starts from the view the step before returned.
    for (const Step& s : steps) {
        view = MoveCaret(store, view, s.press.key, s.shift, s.press.ctrl);
        EXPECT_EQ(view.top, s.top) << "to " << s.caret.line << ":" << s.caret.offset;
        EXPECT_EQ(store.Active(), s.caret) << store.Active().line << ":" << store.Active().offset;
    }
}

// The caret starts at the end and the view shows rows 7 to 11. Shift+PageUp moves five rows up to
// the end of l7, {6,2}, and selects from there to the end.
TEST(LineKeys, ShiftWithAPageSelectsIt) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 12; ++i) lines.push_back("l" + std::to_string(i));
    LineStore store = StoreOf(20, lines);
    CaretView view{.top = 7, .rowsInView = 5};
    view = MoveCaret(store, view, CaretKey::PageUp, true, false);
    EXPECT_EQ(view.top, 2);
    EXPECT_EQ(store.SelectedText(), "\r\nl8\r\nl9\r\nl10\r\nl11\r\nl12\r\n") << "from the end of l7";
}

TEST(LineKeys, TheCaretFollowsNewLinesOnlyWithoutASelection) {
    LineStore store = StoreOf(8, kLines);
    store.Select({1, 3}, {1, 3});
    // The second argument of Add is the colour, 1 as the fixture uses.
    store.Add("more", 1);
    EXPECT_EQ(store.Active(), store.End()) << "a plain caret goes on to the end";
    store.Select({1, 0}, {1, 6});
    store.Add("again", 1);
    EXPECT_EQ(store.SelectedText(), "second") << "a selection stays on its text";
}

TEST(LineKeys, ATripleClickTakesTheWholeLineWithItsBreak) {
    const LineStore store = StoreOf(8, kLines);
    struct Case {
        int row;
        TextPos from, to;
    } cases[] = {
        {0, {0, 0}, {1, 0}},
        {3, {1, 0}, {2, 0}},  // a wrapped row gives its whole line
        {5, {2, 0}, {3, 0}},
        {6, {3, 0}, {4, 0}},
        {7, {4, 0}, {4, 0}},  // below the last row: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // LineAt is called on a const store, so taking a line changes no selection.
        const auto [from, to] = store.LineAt(c.row);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

}  // namespace
