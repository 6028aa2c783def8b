// The line boxes' store: wrapping as a text box wraps, rows counted and deleted as the
// box displays them, and the per-line cost that must not grow with the lines held.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/logic/line_store.h"
#include "unit/line_store_fixture.h"

namespace {

using ui::LineStore;
using ui::WrapMetrics;

// Every character one pixel wide: the width is a number of characters.
WrapMetrics Columns(int width) { return line_store_fixture::Columns(width, 1); }

std::vector<std::string> Rows(const LineStore& store) {
    std::vector<std::string> rows;
    for (int i = 0; i < store.RowCount(); ++i) rows.push_back(store.RowText(i));
    return rows;
}

TEST(LineStore, WrapsLikeATextBox) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"short", 10, {"short"}},
        {"exactly 10", 10, {"exactly 10"}},
        {"two words here", 10, {"two words ", "here"}},
        {"blanks     x", 8, {"blanks     ", "x"}},
        {"blanks hang       x", 10, {"blanks ", "hang       ", "x"}},
        {"abcdefghijklmnopqrstuvwxy", 10, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"ab averyveryverylongword", 10, {"ab ", "averyveryv", "erylongwor", "d"}},
        {"", 10, {""}},
        {"no wrapping at all here", 0, {"no wrapping at all here"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LineStore store;
        store.SetMetrics(Columns(c.width));
        store.Add(c.text, 1);
        EXPECT_EQ(Rows(store), c.rows);
    }
}

TEST(LineStore, LineBreaksStartLinesAndNulEndsTheText) {
    LineStore store;
    store.Add("one\r\ntwo\rthree\nfour", 7);
    store.Add(std::string("shown\0hidden", 12), 8);
    store.Add("ends with a break\r\n", 9);
    EXPECT_EQ(Rows(store), (std::vector<std::string>{"one", "two", "three", "four", "shown", "ends with a break"}));
    EXPECT_EQ(store.RowColor(3), 7u);
    EXPECT_EQ(store.RowColor(4), 8u);
    EXPECT_EQ(store.Text(), "one\r\ntwo\r\nthree\r\nfour\r\nshown\r\nends with a break\r\n");
}

TEST(LineStore, DeletingRowsKeepsTheRestOfAWrappedLine) {
    LineStore store;
    store.SetMetrics(Columns(4));
    store.Add("aaaa bbbb cccc", 1);  // three rows
    store.Add("dd", 2);
    ASSERT_EQ(store.RowCount(), 4);
    store.DeleteFirstRow();
    EXPECT_EQ(Rows(store), (std::vector<std::string>{"bbbb ", "cccc", "dd"}));
    EXPECT_EQ(store.RowColor(0), 1u);
    store.DeleteLastRow();
    store.DeleteLastRow();
    EXPECT_EQ(Rows(store), (std::vector<std::string>{"bbbb "}));
    store.Add("ee", 3);
    EXPECT_EQ(Rows(store), (std::vector<std::string>{"bbbb ", "ee"}));
    // A new width wraps the lines held again.
    store.SetMetrics(Columns(2));
    EXPECT_EQ(Rows(store), (std::vector<std::string>{"bb", "bb ", "ee"}));
    store.Clear();
    EXPECT_EQ(store.RowCount(), 0);
    store.DeleteFirstRow();
    store.DeleteLastRow();
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_EQ(store.RowText(0), "");
    EXPECT_EQ(store.RowColor(-1), 0u);
}

// Deleting the bottom row wraps what is left again: here the wide last character pushed
// "cdefghi" onto a row of its own; without it "ab cdefghi" fits one row.
TEST(LineStore, DeletingTheBottomRowJoinsRowsThatNowFit) {
    WrapMetrics metrics = Columns(10);
    metrics.charWidth['W'] = 4;
    LineStore store;
    store.SetMetrics(metrics);
    store.Add("ab cdefghiW", 1);
    ASSERT_EQ(Rows(store), (std::vector<std::string>{"ab ", "cdefghi", "W"}));
    store.DeleteLastRow();
    EXPECT_EQ(Rows(store), (std::vector<std::string>{"ab cdefghi"}));
    store.Add("next", 2);
    EXPECT_EQ(Rows(store), (std::vector<std::string>{"ab cdefghi", "next"}));
    EXPECT_EQ(store.RowColor(1), 2u);
}

// A box trimmed to a row limit stays within it whatever the lines' lengths.
TEST(LineStore, TrimToARowLimitHoldsForWrappedLines) {
    LineStore store;
    store.SetMetrics(Columns(8));
    for (int i = 0; i < 250; ++i) {
        store.Add("line " + std::to_string(i) + " long enough to wrap twice", 1);
        while (store.RowCount() > 20) store.DeleteFirstRow();
        ASSERT_LE(store.RowCount(), 20);
    }
    EXPECT_EQ(store.RowText(19), "twice");
}

// Adding, counting and trimming at 100,000 lines held costs what it costs at the
// start: a cost that grew with the lines would take minutes here.
TEST(LineStore, ManyLinesStayCheap) {
    LineStore store;
    store.SetMetrics(Columns(60));
    for (int i = 0; i < 100000; ++i) {
        store.Add("[12:00:00] 10.0.0.7: a line from a flood number " + std::to_string(i), 1);
        if (store.RowCount() > 2 && store.RowText(store.RowCount() - 1) == store.RowText(store.RowCount() - 2))
            store.DeleteLastRow();
    }
    EXPECT_EQ(store.LineCount(), 100000);
    EXPECT_EQ(store.RowText(store.RowCount() - 1), "[12:00:00] 10.0.0.7: a line from a flood number 99999");
    EXPECT_LT(store.HeldBytes() / 100000, 200u);
}

}  // namespace
