// The chat view as the user sees it through bursts of lines: the newest line in view,
// a line that arrives while the user has scrolled up brings the view back to it, and
// long lines wrap into rows that together give the line.
#include <gtest/gtest.h>

#include "forms/chat_fixture.h"

namespace {

using chat_testing::ChatFixture;
using chat_testing::RawPeer;
using chat_testing::TestPort;

class ChatView : public ChatFixture {
protected:
    static std::string LastRow() { return Form1->Memo1.Line(Form1->Memo1.LineCount() - 1); }

    static void ExpectNewestInView() {
        const ui::LineView& view = Form1->Memo1;
        const int last = view.LineCount() - 1;
        EXPECT_GE(last, view.TopRow());
        EXPECT_LT(last, view.TopRow() + view.RowsInView()) << "the newest row stands inside the view";
        // The scroll bar, drawn or not, tells the same place.
        SCROLLINFO info{sizeof info, SIF_POS | SIF_RANGE};
        GetScrollInfo(view.Handle(), SB_VERT, &info);
        EXPECT_EQ(info.nPos, view.TopRow());
        EXPECT_EQ(info.nMax, last);
    }
};

TEST_F(ChatView, TheNewestLineIsInViewAfterABurst) {
    StartWith();
    RawPeer stranger("127.0.0.5");
    ASSERT_TRUE(stranger.Connect(TestPort()));
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(stranger.Send("burst line " + std::to_string(i) + " "));
    ASSERT_TRUE(stranger.Send("last of the burst"));
    // Lines written back to back may arrive together, as one line that wraps.
    ASSERT_TRUE(PumpUntil([] {
        const auto log = LogLines();
        return !log.empty() && log.back().ends_with("last of the burst");
    }));
    PumpFor(300);  // the burst's end is drawn once the queue runs empty
    EXPECT_GT(Form1->Memo1.TopRow(), 0);
    ExpectNewestInView();
}

TEST_F(ChatView, ALineAddedWhileScrolledUpBringsTheViewToIt) {
    StartWith();
    for (int i = 1; i <= 60; ++i) Send("line " + std::to_string(i));
    const HWND view = Form1->Memo1.Handle();
    for (int notch = 0; notch < 30; ++notch) SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    ASSERT_EQ(Form1->Memo1.TopRow(), 0) << "the wheel scrolls the view up";
    SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(Form1->Memo1.TopRow(), 3) << "three rows a notch";

    RawPeer stranger("127.0.0.5");
    ASSERT_TRUE(stranger.Connect(TestPort()));
    ASSERT_TRUE(stranger.Send("while you read"));
    ASSERT_TRUE(PumpUntil([] { return LastRow() == "[18:30:05] 127.0.0.5: while you read"; })) << LastRow();
    Pump();
    ExpectNewestInView();
}

TEST_F(ChatView, LongLinesWrapIntoRowsThatGiveTheLine) {
    StartWith({{16, "0 //no time"}});
    std::string text;
    for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
    text += "end";
    Send(text);
    const int rows = Form1->Memo1.LineCount();
    ASSERT_GE(rows, 2) << "a line wider than the view wraps";
    std::string joined;
    for (int i = 0; i < rows; ++i) {
        const std::string row = Form1->Memo1.Line(i);
        if (i + 1 < rows) EXPECT_EQ(row.back(), ' ') << "rows break after a blank";
        joined += row;
    }
    EXPECT_EQ(joined, "Me: " + text);
    // The log holds it as one line.
    EXPECT_EQ(LogLines().size(), 1u);
}

}  // namespace
