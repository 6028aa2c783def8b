// The chat view as the user sees it through bursts of lines: the newest line in view,
// a line that arrives while the user has scrolled up brings the view back to it, and
// long lines wrap into rows that together give the line. Its text can be selected with
// the mouse and copied with the keys, as in a read-only rich edit.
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
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS | SIF_RANGE;
        GetScrollInfo(view.Handle(), SB_VERT, &info);
        EXPECT_EQ(info.nPos, view.TopRow());
        EXPECT_EQ(info.nMax, last);
    }
};

// Selecting as the user does: real mouse and key messages to the view.
class ChatViewSelection : public ChatView {
protected:
    static HWND View() { return Form1->Memo1.Handle(); }
    // Client x of the place right after `prefix` at the start of a row.
    static int XAfter(const std::string& prefix) {
        HDC dc = GetDC(View());
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(View(), WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32A(dc, prefix.data(), static_cast<int>(prefix.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(View(), dc);
        return 1 + size.cx;  // the rows start 1 px in
    }
    static LPARAM At(int x, int row) {
        const int h = Form1->Memo1.RowHeight();
        return MAKELPARAM(x, (row - Form1->Memo1.TopRow()) * h + h / 2);
    }
    static void Mouse(UINT msg, LPARAM at, WPARAM keys = MK_LBUTTON) { SendMessageA(View(), msg, keys, at); }
    static void Drag(LPARAM from, LPARAM to) {
        Mouse(WM_LBUTTONDOWN, from);
        Mouse(WM_MOUSEMOVE, to);
        Mouse(WM_LBUTTONUP, to, 0);
    }
    // A key pressed with Shift or Ctrl held, as the thread's keyboard state tells it.
    static void KeyWith(WORD key, bool shift, bool ctrl) {
        BYTE keys[256];
        GetKeyboardState(keys);
        const BYTE was[2] = {keys[VK_SHIFT], keys[VK_CONTROL]};
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        PressKey(Form1->Memo1, key);
        keys[VK_SHIFT] = was[0];
        keys[VK_CONTROL] = was[1];
        SetKeyboardState(keys);
    }
    static void CtrlKey(WORD key) { KeyWith(key, false, true); }
    static void EmptyTheClipboard() {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
    static std::string Clipboard() {
        if (!OpenClipboard(nullptr)) return "<clipboard busy>";
        std::string text = "<no text>";
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
};

const std::string kPrivet = "\xcf\xf0\xe8\xe2\xe5\xf2";  // a Russian word in code page 1251

TEST_F(ChatViewSelection, ADragSelectsAndCtrlCCopiesTheBytesWithCrLfBetweenLines) {
    StartWith({{16, "0 //no time"}});
    Send("hello there");
    Send(kPrivet + " world");
    Send("third line");
    ASSERT_EQ(chat_testing::Rows(Form1->Memo1),
              (std::vector<std::string>{"Me: hello there", "Me: " + kPrivet + " world", "Me: third line"}));
    EmptyTheClipboard();

    Drag(At(XAfter("Me: hello "), 0), At(XAfter("Me: " + kPrivet), 1));
    EXPECT_EQ(GetFocus(), View()) << "a click gives the view the keyboard";
    const std::string selected = "there\r\nMe: " + kPrivet;
    EXPECT_EQ(Form1->Memo1.SelectedText(), selected);
    CtrlKey('C');
    EXPECT_EQ(Clipboard(), selected);
    EmptyTheClipboard();
    CtrlKey(VK_INSERT);
    EXPECT_EQ(Clipboard(), selected);

    // Still read-only: a typed key changes nothing, and a C without Ctrl copies nothing.
    EmptyTheClipboard();
    TypeKeys(Form1->Memo1, "x");
    PressKey(Form1->Memo1, 'C');
    EXPECT_EQ(Clipboard(), "<no text>");
    EXPECT_EQ(Form1->Memo1.LineCount(), 3);

    // A new line keeps the selection on its text, and the view still follows the newest.
    Send("fourth line");
    EXPECT_EQ(Form1->Memo1.SelectedText(), selected);
    Pump();
    ExpectNewestInView();

    CtrlKey('A');
    CtrlKey('C');
    EXPECT_EQ(Clipboard(), Form1->Memo1.Text());
    EXPECT_EQ(Clipboard(), "Me: hello there\r\nMe: " + kPrivet + " world\r\nMe: third line\r\nMe: fourth line\r\n");
}

TEST_F(ChatViewSelection, ADoubleClickTakesAWordAndShiftClickExtends) {
    StartWith({{16, "0 //no time"}});
    Send("alpha beta gamma");
    Send("second");
    const LPARAM inBeta = At(XAfter("Me: alpha be"), 0);
    Mouse(WM_LBUTTONDOWN, inBeta);
    Mouse(WM_LBUTTONUP, inBeta, 0);
    Mouse(WM_LBUTTONDBLCLK, inBeta);
    Mouse(WM_LBUTTONUP, inBeta, 0);
    EXPECT_EQ(Form1->Memo1.SelectedText(), "beta ");
    const LPARAM afterSecond = At(300, 1);
    Mouse(WM_LBUTTONDOWN, afterSecond, MK_LBUTTON | MK_SHIFT);
    Mouse(WM_LBUTTONUP, afterSecond, MK_SHIFT);
    EXPECT_EQ(Form1->Memo1.SelectedText(), "beta gamma\r\nMe: second");
    // A plain click drops the selection.
    Mouse(WM_LBUTTONDOWN, inBeta);
    Mouse(WM_LBUTTONUP, inBeta, 0);
    EXPECT_EQ(Form1->Memo1.SelectedText(), "");
}

TEST_F(ChatViewSelection, ATripleClickTakesTheWholeLine) {
    StartWith({{16, "0 //no time"}});
    std::string longText;
    for (int i = 0; i < 20; ++i) longText += "word" + std::to_string(i) + " ";
    Send("alpha beta gamma");
    Send(longText);
    Send("last");
    ASSERT_GT(Form1->Memo1.LineCount(), 3) << "the long line wraps";
    struct Case {
        int row;
        std::string line;
    } cases[] = {{0, "Me: alpha beta gamma\r\n"}, {2, "Me: " + longText + "\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const LPARAM at = At(XAfter("Me: al"), c.row);
        Mouse(WM_LBUTTONDOWN, at);
        Mouse(WM_LBUTTONUP, at, 0);
        Mouse(WM_LBUTTONDBLCLK, at);
        Mouse(WM_LBUTTONUP, at, 0);
        Mouse(WM_LBUTTONDOWN, at);
        Mouse(WM_LBUTTONUP, at, 0);
        EXPECT_EQ(Form1->Memo1.SelectedText(), c.line);
    }
    // A press that comes later than a double click would is a plain click.
    const LPARAM at = At(XAfter("Me: al"), 0);
    Mouse(WM_LBUTTONDBLCLK, at);
    Mouse(WM_LBUTTONUP, at, 0);
    ASSERT_EQ(Form1->Memo1.SelectedText(), "alpha ");
    PumpFor(GetDoubleClickTime() + 50);
    Mouse(WM_LBUTTONDOWN, at);
    Mouse(WM_LBUTTONUP, at, 0);
    EXPECT_EQ(Form1->Memo1.SelectedText(), "");
}

TEST_F(ChatViewSelection, KeysScrollTheViewAndShiftWithThemSelects) {
    StartWith({{16, "0 //no time"}});
    for (int i = 1; i <= 60; ++i) Send("line " + std::to_string(i));
    ui::LineView& view = Form1->Memo1;
    const int page = view.RowsInView();
    const int lastTop = view.LineCount() - page;
    ASSERT_EQ(view.TopRow(), lastTop);

    Form1->Edit4.SetFocus();
    Mouse(WM_RBUTTONDOWN, At(5, lastTop), MK_RBUTTON);
    Mouse(WM_RBUTTONUP, At(5, lastTop), 0);
    EXPECT_EQ(GetFocus(), View()) << "a right click gives the view the keyboard";
    EXPECT_EQ(view.SelectedText(), "");

    // The caret stands at the newest line: a page up shows the page above.
    KeyWith(VK_PRIOR, false, false);
    EXPECT_EQ(view.TopRow(), lastTop - page);
    KeyWith(VK_HOME, false, true);
    EXPECT_EQ(view.TopRow(), 0);
    for (int i = 0; i < page; ++i) KeyWith(VK_DOWN, false, false);
    EXPECT_EQ(view.TopRow(), 1) << "the caret's row comes into view";
    KeyWith(VK_NEXT, false, false);
    EXPECT_EQ(view.TopRow(), 1 + page);

    // The caret is at the start of row 2 * page: Shift selects from there.
    KeyWith(VK_DOWN, true, false);
    KeyWith(VK_DOWN, true, false);
    EXPECT_EQ(view.SelectedText(), view.Line(2 * page) + "\r\n" + view.Line(2 * page + 1) + "\r\n");
    KeyWith(VK_END, true, false);
    EXPECT_EQ(view.SelectedText(),
              view.Line(2 * page) + "\r\n" + view.Line(2 * page + 1) + "\r\n" + view.Line(2 * page + 2));
    KeyWith(VK_UP, false, false);
    EXPECT_EQ(view.SelectedText(), "") << "a plain key drops the selection";
    KeyWith(VK_END, true, true);
    EXPECT_EQ(view.TopRow(), lastTop);
    EXPECT_TRUE(view.SelectedText().ends_with(view.Line(view.LineCount() - 1) + "\r\n"));

    // Still read-only: the keys changed no line.
    EXPECT_EQ(view.LineCount(), 60);
    EXPECT_EQ(view.Line(0), "Me: line 1");
}

TEST_F(ChatViewSelection, DraggingBeyondAnEdgeScrollsTheViewAndSelectsOn) {
    StartWith({{16, "0 //no time"}});
    for (int i = 1; i <= 60; ++i) Send("line " + std::to_string(i));
    for (int notch = 0; notch < 30; ++notch) SendMessageA(View(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    ASSERT_EQ(Form1->Memo1.TopRow(), 0);
    RECT rc;
    GetClientRect(View(), &rc);

    Mouse(WM_LBUTTONDOWN, At(1, 0));
    Mouse(WM_MOUSEMOVE, MAKELPARAM(300, rc.bottom + 30));  // below the bottom edge
    PumpFor(600);
    const int top = Form1->Memo1.TopRow();
    EXPECT_GT(top, 0) << "held beyond the bottom edge, the view scrolls down";
    const std::string selected = Form1->Memo1.SelectedText();
    EXPECT_TRUE(selected.starts_with("Me: line 1\r\nMe: line 2\r\n")) << selected;
    // It reaches the end of the bottom row in view.
    const std::string bottom = Form1->Memo1.Line(top + Form1->Memo1.RowsInView() - 1);
    EXPECT_TRUE(selected.ends_with("\r\n" + bottom)) << selected;

    Mouse(WM_MOUSEMOVE, MAKELPARAM(40, -30));  // above the top edge
    PumpFor(300);
    EXPECT_LT(Form1->Memo1.TopRow(), top) << "and up above the top edge";
    Mouse(WM_LBUTTONUP, MAKELPARAM(40, -30), 0);
    const int released = Form1->Memo1.TopRow();
    PumpFor(200);
    EXPECT_EQ(Form1->Memo1.TopRow(), released) << "the release stops the scrolling";
}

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
        if (i + 1 < rows) {
            EXPECT_EQ(row.back(), ' ') << "rows break after a blank";
        }
        joined += row;
    }
    EXPECT_EQ(joined, "Me: " + text);
    // The log holds it as one line.
    EXPECT_EQ(LogLines().size(), 1u);
}

}  // namespace
