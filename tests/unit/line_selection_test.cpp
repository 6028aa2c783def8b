// The chat view's selection in its store: places found from pixels across wrapped rows
// and lines, words as a double click takes them, the text a copy gives, and a selection
// that stays on its text while lines are added and rows deleted.
#include <gtest/gtest.h>

#include "platform/logic/line_store.h"
#include "unit/line_store_fixture.h"

namespace {

using ui::LineStore;
using ui::TextPos;

using line_store_fixture::kCell;
using line_store_fixture::StoreOf;

// Pixel x of the boundary before column `column`, a little to its right.
int At(int column) { return column * kCell + 2; }

// Rows: 0 "hello ", 1 "world", 2 "second ", 3 "line ", 4 "wraps", 5 "", 6 "third".
const std::vector<std::string> kLines = {"hello world", "second line wraps", "", "third"};

TEST(LineSelection, DraggingFromOnePlaceToAnotherSelectsTheTextBetween) {
    struct Case {
        const char* what;
        int fromRow, fromX, toRow, toX;
        std::string text;
    } cases[] = {
        {"inside a row", 1, At(0), 1, At(5), "world"},
        {"backwards", 1, At(5), 1, At(0), "world"},
        {"the nearer boundary of a character", 1, 4, 1, 16, "wo"},
        {"across wrapped rows of one line", 2, At(3), 4, At(2), "ond line wr"},
        {"across lines", 1, At(0), 2, At(6), "world\r\nsecond"},
        {"through an empty line", 4, At(0), 6, At(5), "wraps\r\n\r\nthird"},
        {"right of a row's end", 1, At(0), 1, 400, "world"},
        {"right of a wrapped row takes its hanging blank", 2, At(0), 2, 400, "second "},
        {"below the last row: the end, behind the last break", 6, At(0), 9, At(0), "third\r\n"},
        {"above the first row: the start", 0, At(5), -3, At(4), "hello"},
        {"a click without a drag", 0, At(3), 0, At(3), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineStore store = StoreOf(7, kLines);
        ASSERT_EQ(store.RowCount(), 7);
        ASSERT_EQ(store.RowText(2), "second ");
        store.Select(store.PosAt(c.fromRow, c.fromX), store.PosAt(c.toRow, c.toX));
        EXPECT_EQ(store.SelectedText(), c.text);
        EXPECT_EQ(store.HasSelection(), !c.text.empty());
    }
}

TEST(LineSelection, SelectAllCopiesWhatTheBoxHolds) {
    LineStore store = StoreOf(7, kLines);
    store.SelectAll();
    EXPECT_EQ(store.SelectedText(), store.Text());
    EXPECT_EQ(store.SelectedText(), "hello world\r\nsecond line wraps\r\n\r\nthird\r\n");
    LineStore empty = StoreOf(7, {});
    empty.SelectAll();
    EXPECT_FALSE(empty.HasSelection());
    EXPECT_EQ(empty.SelectedText(), "");
}

TEST(LineSelection, ADoubleClickTakesTheWordAndTheBlanksAfterIt) {
    struct Case {
        const char* what;
        std::string line;
        int column;  // the character under the pointer
        std::string word;
    } cases[] = {
        {"a word with its blank", "[18:30] Bob: hi there", 13, "hi "},
        {"the last word", "[18:30] Bob: hi there", 18, "there"},
        {"a name before punctuation", "[18:30] Bob: hi there", 9, "Bob"},
        {"punctuation and its blank", "[18:30] Bob: hi there", 11, ": "},
        {"digits", "[18:30] Bob: hi there", 2, "18"},
        {"a run of blanks", "a    b", 2, "    "},
        {"right of the line's end", "one two", 40, "two"},
        {"letters of the code page", "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0", 2, "\xcf\xf0\xe8\xe2\xe5\xf2"},
        {"an empty line", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineStore store = StoreOf(0, {c.line});
        const auto [from, to] = store.WordAt(0, c.column * kCell + 5);
        store.Select(from, to);
        EXPECT_EQ(store.SelectedText(), c.word);
    }
    // A word that a narrow view breaks between rows is still one word.
    LineStore narrow = StoreOf(4, {"abcdefgh ij"});
    ASSERT_EQ(narrow.RowText(1), "efgh ");
    const auto [from, to] = narrow.WordAt(1, At(1));
    narrow.Select(from, to);
    EXPECT_EQ(narrow.SelectedText(), "abcdefgh ");
}

TEST(LineSelection, NewLinesAndANewWidthLeaveItOnTheSameText) {
    LineStore store = StoreOf(7, kLines);
    store.Select(store.PosAt(2, At(3)), store.PosAt(4, At(2)));
    ASSERT_EQ(store.SelectedText(), "ond line wr");
    for (int i = 0; i < 50; ++i) store.Add("another line " + std::to_string(i), 1);
    EXPECT_EQ(store.SelectedText(), "ond line wr");
    store.SetMetrics(line_store_fixture::Columns(100));
    EXPECT_EQ(store.SelectedText(), "ond line wr");
    // Rows now run differently: the selection is drawn in row 1 alone.
    const auto inRow = store.SelectedInRow(1);
    EXPECT_EQ(store.RowText(1).substr(inRow.begin, inRow.end - inRow.begin), "ond line wr");
}

// Rows deleted at the top (an overlay box trimmed to its limit) or at the bottom take
// with them only the part of the selection that lay in them.
TEST(LineSelection, DeletedRowsTakeOnlyTheirPartOfTheSelection) {
    struct Case {
        const char* what;
        int deleteTop, deleteBottom;
        std::string left;
    } cases[] = {
        {"nothing deleted", 0, 0, "world\r\nsecond line wr"},
        {"the row above it, of the line it starts in", 1, 0, "world\r\nsecond line wr"},
        {"the line it starts in", 2, 0, "second line wr"},
        {"the top row of the wrapped line it ends in", 3, 0, "line wr"},
        {"two rows of that wrapped line", 4, 0, "wr"},
        {"everything it covered", 5, 0, ""},
        {"all rows", 7, 0, ""},
        {"the rows below it", 0, 2, "world\r\nsecond line wr"},
        {"the bottom row of the line it ends in", 0, 3, "world\r\nsecond line "},
        {"the whole line it ends in", 0, 5, "world\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineStore store = StoreOf(7, kLines);
        store.Select(store.PosAt(1, At(0)), store.PosAt(4, At(2)));
        for (int i = 0; i < c.deleteTop; ++i) store.DeleteFirstRow();
        for (int i = 0; i < c.deleteBottom; ++i) store.DeleteLastRow();
        EXPECT_EQ(store.SelectedText(), c.left);
        // What is drawn agrees with what a copy gives.
        std::string drawn;
        for (int row = 0; row < store.RowCount(); ++row) {
            const auto part = store.SelectedInRow(row);
            drawn += store.Row(row).text->substr(part.begin, part.end - part.begin);  // offsets in the line
            if (part.lineBreak) drawn += "\r\n";
        }
        EXPECT_EQ(drawn, c.left);
    }
}

TEST(LineSelection, AfterTrimmingNewLinesAreNotSelected) {
    // A selection wholly trimmed away must not come back over lines added later, at
    // the top or at the bottom.
    LineStore store = StoreOf(7, {"old one", "old two"});
    store.Select(store.PosAt(1, At(0)), store.End());
    ASSERT_EQ(store.SelectedText(), "old two\r\n");
    store.DeleteLastRow();
    store.Add("new", 1);
    EXPECT_EQ(store.SelectedText(), "");
    store.Clear();
    store.Add("after clear", 1);
    EXPECT_FALSE(store.HasSelection());
    store.Select(store.Start(), store.PosAt(0, At(5)));
    for (int i = 0; i < 3; ++i) store.DeleteFirstRow();
    store.Add("more", 1);
    EXPECT_EQ(store.SelectedText(), "");
}

TEST(LineSelection, TheSelectedPartOfEachRowForDrawing) {
    LineStore store = StoreOf(7, kLines);
    store.Select(store.PosAt(1, At(0)), store.PosAt(3, At(2)));
    struct Row {
        uint32_t begin, end;
        bool lineBreak;
    } expected[] = {{6, 6, false}, {6, 11, true}, {0, 7, false}, {7, 9, false},
                    {0, 0, false}, {0, 0, false}, {0, 0, false}};
    for (int row = 0; row < store.RowCount(); ++row) {
        SCOPED_TRACE(row);
        const auto part = store.SelectedInRow(row);
        if (expected[row].begin == expected[row].end) {
            EXPECT_EQ(part.begin, part.end);
        } else {
            EXPECT_EQ(part.begin, expected[row].begin);
            EXPECT_EQ(part.end, expected[row].end);
        }
        EXPECT_EQ(part.lineBreak, expected[row].lineBreak);
    }
    // A selection that starts at a line's very end still takes its break.
    store.Select(store.PosAt(1, 400), store.PosAt(2, At(3)));
    EXPECT_EQ(store.SelectedText(), "\r\nsec");
    EXPECT_TRUE(store.SelectedInRow(1).lineBreak);
    EXPECT_EQ(store.TextWidth("hello", 1, 4), 3 * kCell);
}

}  // namespace
