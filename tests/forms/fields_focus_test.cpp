// The skinned text fields and the focus reset, driven by real input: mouse presses and
// keys go through the system's input queue (SendInput), so the focus, the activation
// and the fields' own handling act as they do for a user.
#include <gtest/gtest.h>

#include <string>

#include "app/logic/skin.h"
#include "chat/form2.h"
#include "forms/chat_fixture.h"

namespace {

using skin::kMessagePlaceholder;
using chat_testing::ChatFixture;

constexpr POINT kMessageBox{16 + 60, 431 + 8};
constexpr POINT kNameField{270 + 20, 72 + 7};
constexpr POINT kBackground{100, 40};  // the background picture, no control there

class FieldsAndFocus : public ChatFixture {
protected:
    void StartInFront() {
        StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
        Form1->Edit2.SetText("");  // no pre-filled friend: the file exists
        SetForegroundWindow(Form1->Handle());
        PumpFor(100);
        ASSERT_EQ(GetForegroundWindow(), Form1->Handle());
    }
    static void Settle() { PumpFor(150); }
    static void PointerTo(HWND window, POINT client) {
        POINT p = client;
        ClientToScreen(window, &p);
        SetCursorPos(p.x, p.y);
        Settle();
    }
    static void Press(HWND window, POINT client, bool right = false) {
        PointerTo(window, client);
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof(INPUT));
        Settle();
    }
    static void Press(POINT client, bool right = false) { Press(Form1->Handle(), client, right); }
    static void Key(WORD vk, bool shift = false) {
        INPUT in[4]{};
        int n = 0;
        auto add = [&](WORD key, bool up) {
            in[n].type = INPUT_KEYBOARD;
            in[n].ki.wVk = key;
            in[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            ++n;
        };
        if (shift) add(VK_SHIFT, false);
        add(vk, false);
        add(vk, true);
        if (shift) add(VK_SHIFT, true);
        SendInput(n, in, sizeof(INPUT));
        Settle();
    }
    static void Type(const std::string& text) {
        for (char c : text) {
            const SHORT scan = VkKeyScanA(c);
            Key(LOBYTE(scan), (HIBYTE(scan) & 1) != 0);
        }
    }
    // The system's pointer moved to a point of a window, as a hand moves it; with the
    // button held, the window that has the capture hears of it wherever it is.
    static void MoveTo(HWND window, POINT client) {
        POINT p = client;
        ClientToScreen(window, &p);
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof in);
        PumpFor(40);
    }
    static void Button(bool down) {
        testing_support::InjectMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        Settle();
    }
    static std::pair<int, int> Selection(ui::Edit& field) {
        DWORD start = 0, end = 0;
        SendMessageA(field.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    static int PictureOf(ui::PictureBox& box) {
        for (int i = 0; i < Form1->BL1.Count(); ++i)
            if (box.Picture() == Form1->BL1[i]) return i;
        return -1;
    }
    // The state after the focus reset: no field focused, the name fields white, no list
    // row selected, the list buttons disabled.
    static void ExpectReset() {
        EXPECT_EQ(GetFocus(), Form1->Ed0.Handle());
        for (ui::Edit* field : {&Form1->Edit2, &Form1->Edit3, &Form1->Edit0})
            EXPECT_EQ(field->FontColor(), skin::kFieldText);
        EXPECT_EQ(Form1->ListBox1.ItemIndex(), -1);
        EXPECT_EQ(Form1->ListBox2.ItemIndex(), -1);
        EXPECT_EQ(PictureOf(Form1->Image2), skin::kChatToggleDisabled);
        EXPECT_EQ(PictureOf(Form1->Image6), skin::kEditFriendDisabled);
        EXPECT_EQ(PictureOf(Form1->Image3), skin::kUnchatDisabled);
    }
    static void SelectFriend() {
        ClickRow(Form1->ListBox1, 0);
        ASSERT_EQ(Form1->ListBox1.ItemIndex(), 0);
    }
};

TEST_F(FieldsAndFocus, PlaceholderIsNeverTypedIntoAndComesBackWhenTheBoxIsLeftEmpty) {
    StartInFront();
    EXPECT_EQ(Form1->Edit4.Text(), kMessagePlaceholder);
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kHintText);

    Press(kMessageBox);
    EXPECT_EQ(GetFocus(), Form1->Edit4.Handle());
    EXPECT_EQ(Form1->Edit4.Text(), "");
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kFocusedText);
    Type("hi bob");
    EXPECT_EQ(Form1->Edit4.Text(), "hi bob");
    EXPECT_EQ(Form4->OverLab.Text(), "hi bob");

    // Keys that would move the insertion point or select leave it at the end.
    for (auto [vk, shift] : {std::pair{VK_LEFT, false}, {VK_HOME, false}, {VK_HOME, true}, {VK_LEFT, true}}) {
        Key(vk, shift);
        EXPECT_EQ(Selection(Form1->Edit4), std::make_pair(6, 6)) << "key " << vk << (shift ? " with Shift" : "");
    }
    Type("!");
    EXPECT_EQ(Form1->Edit4.Text(), "hi bob!");

    // A press on the background: the text stays, now white, and the focus is parked.
    Press(kBackground);
    ExpectReset();
    EXPECT_EQ(Form1->Edit4.Text(), "hi bob!");
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kFieldText);

    // Emptied and left: the placeholder is back, and Enter cannot send it.
    Press(kMessageBox);
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kFocusedText);
    for (int i = 0; i < 7; ++i) Key(VK_BACK);
    EXPECT_EQ(Form1->Edit4.Text(), "");
    Press(kBackground, /*right=*/true);  // a right press resets as a left one
    ExpectReset();
    EXPECT_EQ(Form1->Edit4.Text(), kMessagePlaceholder);
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kHintText);
    EXPECT_EQ(Form4->OverLab.Text(), "");
    Form1->Image5Click();  // in-game typing's Enter while the box shows the placeholder
    EXPECT_EQ(Form1->Memo1.LineCount(), 0);
    EXPECT_EQ(LogLines().size(), 0u);
}

TEST_F(FieldsAndFocus, FieldBeingEditedIsLightBlueAndBlanksAreNoPlaceholder) {
    StartInFront();
    Press(kNameField);
    EXPECT_EQ(GetFocus(), Form1->Edit0.Handle());
    EXPECT_EQ(Form1->Edit0.FontColor(), skin::kFocusedText);
    Key(VK_END);
    Type("x");
    EXPECT_EQ(Form1->Edit0.Text(), "Mex");

    Press(kMessageBox);
    EXPECT_EQ(Form1->Edit0.FontColor(), skin::kFieldText);
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kFocusedText);
    Type("  ");
    Press(kBackground);
    EXPECT_EQ(Form1->Edit4.Text(), "  ");
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kFieldText);

    // The user's own text equal to the placeholder is his text: white when left, and
    // emptied when entered again, as the placeholder is.
    Form1->Edit4.SetText(kMessagePlaceholder);
    EXPECT_FALSE(Form1->Edit4.PlaceholderShown());
    Press(kMessageBox);
    EXPECT_EQ(Form1->Edit4.Text(), "");
}

TEST_F(FieldsAndFocus, AnotherWindowInFrontResetsButMinimisingDoesNot) {
    StartInFront();
    SelectFriend();
    EXPECT_EQ(PictureOf(Form1->Image2), skin::kChatToggleNormal);
    Press(kMessageBox);
    Form1->ListBox1.SetItemIndex(0);

    // Minimised: deactivated with the minimised flag, nothing is reset.
    ShowWindow(Form1->Handle(), SW_MINIMIZE);
    Settle();
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), 0);
    EXPECT_EQ(PictureOf(Form1->Image2), skin::kChatToggleNormal);
    ShowWindow(Form1->Handle(), SW_RESTORE);
    SetForegroundWindow(Form1->Handle());
    Settle();
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), 0);

    // Another window comes to the front with the message box focused and empty.
    Press(kMessageBox);
    ASSERT_EQ(GetFocus(), Form1->Edit4.Handle());
    Form1->ListBox1.SetItemIndex(0);
    HWND other = CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    Settle();
    ASSERT_NE(GetForegroundWindow(), Form1->Handle());
    EXPECT_EQ(Form1->Edit4.Text(), kMessagePlaceholder);
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kHintText);
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), -1);
    EXPECT_EQ(PictureOf(Form1->Image2), skin::kChatToggleDisabled);
    EXPECT_EQ(PictureOf(Form1->Image6), skin::kEditFriendDisabled);
    EXPECT_EQ(PictureOf(Form1->Image3), skin::kUnchatDisabled);

    // Back in front, the focus returns to the sink, not to the message box.
    SetForegroundWindow(Form1->Handle());
    Settle();
    EXPECT_EQ(GetFocus(), Form1->Ed0.Handle());
    EXPECT_EQ(Form1->Edit4.Text(), kMessagePlaceholder);
    DestroyWindow(other);
}

TEST_F(FieldsAndFocus, ARestoreGivesTheFocusBackToTheFieldBeingEdited) {
    struct Case {
        const char* name;
        std::string typed;
    };
    for (const Case& c : {Case{"the box holds text", "hi bob"}, Case{"the box is empty", ""}}) {
        SCOPED_TRACE(c.name);
        StartInFront();
        Press(kMessageBox);
        Type(c.typed);
        ASSERT_EQ(GetFocus(), Form1->Edit4.Handle());

        // As the minimise box and the taskbar button do it.
        SendMessageA(Form1->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Settle();
        ASSERT_TRUE(IsIconic(Form1->Handle()));
        SendMessageA(Form1->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        Settle();
        ASSERT_FALSE(IsIconic(Form1->Handle()));

        EXPECT_EQ(GetFocus(), Form1->Edit4.Handle()) << "not the window's frame";
        EXPECT_EQ(Form1->Edit4.Text(), c.typed) << "no placeholder in the box being edited";
        EXPECT_EQ(Form1->Edit4.FontColor(), skin::kFocusedText);
        Type("x");
        EXPECT_EQ(Form1->Edit4.Text(), c.typed + "x") << "typing goes on without a click";
        DestroyForms();
    }
}

TEST_F(FieldsAndFocus, ADragAcrossAFieldLeavesNoSelection) {
    StartInFront();
    Press(kMessageBox);
    Type("hello world");
    const HWND box = Form1->Edit4.Handle();
    MoveTo(box, {60, 8});
    Button(true);
    for (int x = 55; x >= 5; x -= 10) MoveTo(box, {x, 8});
    EXPECT_EQ(Selection(Form1->Edit4), std::make_pair(11, 11)) << "while the button is held";
    MoveTo(box, {-40, 60});  // out of the box, below and to the left
    Button(false);
    EXPECT_EQ(Selection(Form1->Edit4), std::make_pair(11, 11)) << "released outside the box";
    Type("!");
    EXPECT_EQ(Form1->Edit4.Text(), "hello world!");
}

// The system's colour box among the thread's windows: a visible window of the dialog class.
BOOL CALLBACK FindColourBox(HWND w, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

// Closes the system's colour box with OK as soon as it is open.
void CALLBACK ConfirmColourBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindColourBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(FieldsAndFocus, TheFriendDialogParksItsFocusWhenItLosesTheActivation) {
    constexpr POINT kDialogName{16 + 60, 29 + 8};
    constexpr POINT kColourButton{261 + 40, 26 + 11};
    struct Case {
        const char* name;
        void (*awayAndBack)();
    };
    const Case cases[] = {
        {"a colour picked in the colour box",
         [] {
             SetTimer(nullptr, 0, 100, &ConfirmColourBox);
             Press(Form2->Handle(), kColourButton);
             ASSERT_TRUE(PumpUntil([] { return GetActiveWindow() == Form2->Handle(); }));
             Settle();
         }},
        {"another program in front and back",
         [] {
             HWND other = CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                          200, 100, nullptr, nullptr, nullptr, nullptr);
             SetForegroundWindow(other);
             Settle();
             ASSERT_NE(GetActiveWindow(), Form2->Handle());
             SetForegroundWindow(Form2->Handle());
             Settle();
             DestroyWindow(other);
             Settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartInFront();
        ClickRow(Form1->ListBox1, 0);
        Form1->Image6Click(&Form1->Image6);
        Settle();
        ASSERT_EQ(GetActiveWindow(), Form2->Handle());
        Press(Form2->Handle(), kDialogName);
        ASSERT_EQ(GetFocus(), Form2->Edit1.Handle());
        ASSERT_EQ(Form2->Edit1.FontColor(), skin::kFocusedText);

        c.awayAndBack();
        EXPECT_EQ(GetActiveWindow(), Form2->Handle());
        EXPECT_EQ(GetFocus(), Form2->Ed0.Handle());
        EXPECT_EQ(Form2->Edit1.FontColor(), skin::kFieldText);
        EXPECT_EQ(Form2->Edit2.FontColor(), skin::kFieldText);
        Type("z");
        EXPECT_EQ(Form2->Edit1.Text(), "Bob") << "the field takes no keys";
        DestroyForms();
    }
}

TEST_F(FieldsAndFocus, ChatViewTakesNoTypingAndShowsItsNewestLine) {
    StartInFront();
    // Whether the last row of the chat view lies inside its visible area.
    auto newestInView = [] {
        return Form1->Memo1.TopRow() + Form1->Memo1.RowsInView() >= Form1->Memo1.LineCount();
    };
    for (int i = 1; i <= 30; ++i) Send("line " + std::to_string(i));
    EXPECT_TRUE(newestInView());

    // Scrolled up, then a line added: the view jumps to it.
    SendMessageA(Form1->Memo1.Handle(), WM_VSCROLL, SB_TOP, 0);
    Settle();
    EXPECT_FALSE(newestInView());
    Send("line 31");
    EXPECT_TRUE(newestInView());

    Form1->Memo1.SetFocus();
    const std::string before = Form1->Memo1.Text();
    Type("zz");
    Key(VK_BACK);
    EXPECT_EQ(Form1->Memo1.Text(), before);
}

}  // namespace
