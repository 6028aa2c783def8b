// The friend settings dialog and the hotkey dialog, opened from the main window as a
// user opens them: what they show, what OK, Cancel and the close box store, and that
// the main window always gets its input back.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/dialog_opening.h"
#include "app/form1.h"
#include "chat/chat_state.h"
#include "chat/form2.h"
#include "forms/chat_fixture.h"
#include "forms/picture_input.h"
#include "gamelink/form3.h"
#include "gamelink/logic/hotkey_keys.h"
#include "platform/color_dialog.h"
#include "platform/logic/failure.h"
#include "platform/random.h"

namespace {

using chat_testing::ChatFixture;

// Adds a random stub that returns 9 for the quote range, so the preview quote is fixed, and 0 for
// any other range; TearDown removes it and any colour-picker stub so they do not reach later
// tests.
class DialogsTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        ui::SetRandomForTests([](int range) { return range == kQuoteCount ? 9 : 0; });
    }
    void TearDown() override {
        ui::SetColorDialogForTests(nullptr);
        ui::SetRandomForTests(nullptr);
        ChatFixture::TearDown();
    }
    // Returns the first word of config line `number`, counting from 1; at() throws if the file has
    // fewer lines.
    static std::string ValueOfLine(int number) {
        const std::vector<std::string> lines = SplitLines(ReadFileBytes(ConfigPath()));
        const std::string& line = lines.at(static_cast<size_t>(number - 1));
        return line.substr(0, line.find(' '));
    }
    static void Click(ui::PictureBox& box) {
        // Clicks at 3,3, just inside the picture's top-left corner.
        testing_support::ClickPicture(box, 3, 3);
    }
    // Opens the friend dialog for friend row `row`, as a press on the row and the button would.
    static void OpenFriend(int row) {
        // ClickRow selects the row in ListBox1, and Image6 is the button that opens the dialog for
        // the selected row.
        ClickRow(Form1->ListBox1, row);
        Form1->Image6Click(&Form1->Image6);
    }
    // A dialog counts as open only when it is shown and enabled while the main window is disabled;
    // DialogClosed requires the exact reverse of all three.
    static bool DialogOpen(ui::Form& dialog) { return dialog.Visible() && dialog.Enabled() && !Form1->Enabled(); }
    static bool DialogClosed(ui::Form& dialog) { return !dialog.Visible() && !dialog.Enabled() && Form1->Enabled(); }
    // The dialog's centre lies on the main window's centre.
    static bool CentredOverMain(ui::Form& dialog) {
        RECT d, m;
        GetWindowRect(dialog.Handle(), &d);
        GetWindowRect(Form1->Handle(), &m);
        // Compares doubled centres (left plus right) to avoid halving, with 1 pixel of tolerance
        // for odd sizes.
        return std::abs((d.left + d.right) - (m.left + m.right)) <= 1 &&
               std::abs((d.top + d.bottom) - (m.top + m.bottom)) <= 1;
    }
};

// ---- friend settings dialog ----

TEST_F(DialogsTest, OpeningShowsTheFriendInWhiteWithAQuoteInHisColour) {
    // Row 1 is Ann; her stored "$4F9BFF" shows as 0xFF9B4F in the label, since a COLORREF keeps
    // red in the low byte.
    StartWith({}, {"Bob/10.0.0.7/$FF0000", "Ann/10.0.0.9/$4F9BFF"});
    OpenFriend(1);
    EXPECT_TRUE(DialogOpen(*Form2));
    EXPECT_TRUE(CentredOverMain(*Form2));
    EXPECT_EQ(Form2->Text(), "[ friend settings ]");
    EXPECT_EQ(Form2->Edit1.Text(), "Ann");
    EXPECT_EQ(Form2->Edit2.Text(), "10.0.0.9");
    EXPECT_TRUE(Form2->Edit2.Enabled());
    for (ui::Edit* e : {&Form2->Edit1, &Form2->Edit2}) {
        EXPECT_EQ(e->FontColor(), 0xFFFFFFu);
        EXPECT_EQ(e->Color(), 0x2C0900u);
    }
    // When Ed0 has the focus, neither the name field nor the address field is being edited, so
    // both show white.
    EXPECT_TRUE(Form2->Ed0.Focused()) << "no field is being edited";
    EXPECT_EQ(Form2->Label0.Text(), "Ann: gotta go fast!");
    EXPECT_EQ(Form2->Label0.FontColor(), 0xFF9B4Fu);
    EXPECT_EQ(Form2->Label0.Font().pointSize, 8);
    EXPECT_TRUE(Form2->Label0.Font().bold);
    EXPECT_EQ(Form2->Image322.Picture(), Form2->Bitmap32List1[2]);
    EXPECT_EQ(FriendDialog.EditedFriend, 1);
}

// Each case starts from a fresh one-friend config with a lower-case colour; stored is the friend's
// name, address and colour in Chat afterwards, row is the list text, and rewritten says whether
// the config file changed.
TEST_F(DialogsTest, EditSequencesStoreOnOkOnly) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        enum { Ok, Cancel, CloseBox } end;
        app::FriendLine stored;
        const char* row;
        bool rewritten;
    };
    const Case cases[] = {
        {"ok with new values and a picked colour",
         [] {
             // The stubbed picker writes 0xFF9B4F and reports OK, so "4F9BFF" is expected in the
             // store.
             ui::SetColorDialogForTests([](COLORREF& c) { c = 0xFF9B4F; return true; });
             Form2->Edit1.SetText("Bobby");
             Form2->Edit2.SetText("10.0.0.8");
             Click(Form2->Image321);
         },
         Case::Ok, {"Bobby", "10.0.0.8", "4F9BFF"}, "Bobby [10.0.0.8]", true},
        {"ok without a pick writes the colour anew in upper case", [] {}, Case::Ok, {"Bob", "10.0.0.7", "FF0000"},
         "Bob [10.0.0.7]", true},
        {"cancel after edits and a pick",
         [] {
             ui::SetColorDialogForTests([](COLORREF& c) { c = 0x00FF00; return true; });
             Form2->Edit1.SetText("Zed");
             Click(Form2->Image321);
             EXPECT_EQ(Form2->Label0.FontColor(), 0x00FF00u) << "the pick shows in the preview only";
         },
         Case::Cancel, {"Bob", "10.0.0.7", "ff0000"}, "Bob [10.0.0.7]", false},
        {"the close box acts as cancel", [] { Form2->Edit2.SetText("1.2.3.4"); }, Case::CloseBox,
         {"Bob", "10.0.0.7", "ff0000"}, "Bob [10.0.0.7]", false},
        {"a cancelled colour pick keeps the colour",
         [] {
             // The stub changes the colour but returns false, so its change must be ignored.
             ui::SetColorDialogForTests([](COLORREF& c) { c = 0x123456; return false; });
             Click(Form2->Image321);
         },
         Case::Ok, {"Bob", "10.0.0.7", "FF0000"}, "Bob [10.0.0.7]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith({}, {"Bob/10.0.0.7/$ff0000"});
        const std::string before = ReadConfig();
        OpenFriend(0);
        ASSERT_TRUE(DialogOpen(*Form2));
        c.edit();
        // Image322 is OK and Image323 is Cancel; WM_CLOSE acts as the close box.
        if (c.end == Case::Ok) Click(Form2->Image322);
        if (c.end == Case::Cancel) Click(Form2->Image323);
        if (c.end == Case::CloseBox) SendMessageA(Form2->Handle(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(DialogClosed(*Form2));
        // Pump lets queued activation messages run before the active window is checked.
        Pump();
        EXPECT_EQ(GetActiveWindow(), Form1->Handle()) << "the keyboard goes to the main window again";
        // Chat holds the friend of list row 0 at index 1.
        EXPECT_EQ((app::FriendLine{Chat.FriendNames[1], Chat.FriendIPs[1], Chat.FriendColors[1]}), c.stored);
        EXPECT_EQ(Form1->ListBox1.Item(0), c.row);
        // Only OK writes the file, even with unchanged values, because the colour is written anew
        // in upper case.
        EXPECT_EQ(ReadConfig() != before, c.rewritten);
        if (c.rewritten) {
            // The friend is the config's last line, written as name/address/$colour.
            EXPECT_EQ(SplitLines(ReadConfig()).back(), c.stored.Name + "/" + c.stored.IP + "/$" + c.stored.Color);
        }
        // The stub is cleared and the forms destroyed, so the next case starts afresh from
        // StartWith.
        ui::SetColorDialogForTests(nullptr);
        DestroyForms();
    }
}

TEST_F(DialogsTest, EmptyFieldDisablesOkAndThePreviewFollowsTheName) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    const std::string before = ReadConfig();
    OpenFriend(0);
    Form2->Edit1.SetText("");
    // With a field empty, OK shows picture 6 instead of 2, and the preview shows nothing before
    // the colon.
    EXPECT_EQ(Form2->Image322.Picture(), Form2->Bitmap32List1[6]);
    EXPECT_EQ(Form2->Label0.Text(), ": gotta go fast!");
    testing_support::PointerOn(Form2->Image322);
    EXPECT_EQ(Form2->Image322.Picture(), Form2->Bitmap32List1[6]) << "no hover while a field is empty";
    // A click on the disabled OK keeps the dialog open and leaves the config untouched.
    Click(Form2->Image322);
    EXPECT_TRUE(DialogOpen(*Form2));
    EXPECT_EQ(ReadConfig(), before);
    // Typed as a user types: the name filter applies, the preview follows each character.
    Form2->Edit1.SetFocus();
    // WM_CHAR sends each character through the edit's own input handling, so the name filter turns
    // the space into an underscore and "jo e" ends as "jo_e".
    for (char ch : std::string("jo e")) SendMessageA(Form2->Edit1.Handle(), WM_CHAR, static_cast<unsigned char>(ch), 0);
    EXPECT_EQ(Form2->Edit1.Text(), "jo_e");
    EXPECT_EQ(Form2->Label0.Text(), "jo_e: gotta go fast!");
    EXPECT_EQ(Form2->Edit1.FontColor(), 0xFF9B4Fu) << "the field being edited";
    EXPECT_EQ(Form2->Image322.Picture(), Form2->Bitmap32List1[2]);
    // A press on the dialog's background takes the focus away from the fields.
    testing_support::ClickPicture(Form2->Image4, 200, 70);
    EXPECT_TRUE(Form2->Ed0.Focused());
    EXPECT_EQ(Form2->Edit1.FontColor(), 0xFFFFFFu);
}

// The colour buttons of the main window and of the friend dialog answer the click alone:
// a double click opens the colour picker once.
TEST_F(DialogsTest, ADoubleClickOnAColourButtonOpensThePickerOnce) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    int opened = 0;
    // Counts the openings and cancels each one, so nothing else changes.
    ui::SetColorDialogForTests([&](COLORREF&) {
        ++opened;
        return false;
    });
    testing_support::ClickPicture(Form1->Image321, 3, 3);
    // SecondPress delivers the second press of a double click, which must not open the picker
    // again.
    testing_support::SecondPress(Form1->Image321, 3, 3);
    EXPECT_EQ(opened, 1);
    OpenFriend(0);
    testing_support::ClickPicture(Form2->Image321, 3, 3);
    testing_support::SecondPress(Form2->Image321, 3, 3);
    EXPECT_EQ(opened, 2);
}

TEST_F(DialogsTest, FriendInAChatSlotKeepsHisAddress) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    ClickRow(Form1->ListBox1, 0);
    Form1->Image2Click(&Form1->Image2);  // into a chat slot; his chat row is selected
    Form1->Image6Click(&Form1->Image6);
    ASSERT_TRUE(DialogOpen(*Form2));
    // For a friend in a chat slot, the address field is disabled; OK changes only the name, while
    // ListBox2 keeps the old entry.
    EXPECT_FALSE(Form2->Edit2.Enabled());
    Form2->Edit1.SetText("Bobby");
    Click(Form2->Image322);
    EXPECT_EQ(Chat.FriendIPs[1], "10.0.0.7");
    EXPECT_EQ(Form1->ListBox1.Item(0), "Bobby [10.0.0.7]");
    EXPECT_EQ(Form1->ListBox2.Item(0), "Bob [10.0.0.7]") << "the slot keeps its copy";
}

TEST_F(DialogsTest, NothingSelectedOpensNothing) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    // With no row selected, Image6 leaves the dialog closed.
    Form1->Image6Click(&Form1->Image6);
    EXPECT_TRUE(DialogClosed(*Form2));
}

// Sound forms: the main window is never left without input.
TEST_F(DialogsTest, UnreadableColourOpensInWhiteAndTheMainWindowComesBack) {
    // A colour that is not valid hex must raise no failure box; the dialog opens with a white
    // preview.
    StartWith({}, {"Bob/10.0.0.7/$zz0000"});
    OpenFriend(0);
    EXPECT_TRUE(testing_support::Failures().empty());
    ASSERT_TRUE(DialogOpen(*Form2));
    EXPECT_EQ(Form2->Label0.FontColor(), 0xFFFFFFu);
    Click(Form2->Image323);
    EXPECT_TRUE(DialogClosed(*Form2));
    EXPECT_EQ(Chat.FriendColors[1], "zz0000") << "cancel stores nothing";
}

TEST_F(DialogsTest, AFailureWhileOpeningGivesTheMainWindowBack) {
    StartWith();
    // DialogOpening acts as a scope guard: the dialog is enabled and shown inside it, and the
    // thrown Failure unwinds through it, which must close the dialog and enable the main window
    // again.
    try {
        DialogOpening opening(*Form3);
        Form3->SetEnabled(true);
        Form3->Show();
        throw ui::Failure("a step failed");
    } catch (const ui::Failure&) {
    }
    EXPECT_TRUE(DialogClosed(*Form3));
}

TEST_F(DialogsTest, ClosingTheProgramWithADialogOpenCancelsIt) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    OpenFriend(0);
    Form2->Edit1.SetText("Zed");
    bool canClose = false;
    // Closing is allowed while the friend dialog is open, and the dialog is cancelled, so the
    // edited name Zed reaches neither Chat nor the config.
    Form1->FormCloseQuery(Form1, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(DialogClosed(*Form2));
    EXPECT_EQ(Chat.FriendNames[1], "Bob");
    EXPECT_EQ(SplitLines(ReadConfig()).back(), "Bob/10.0.0.7/$FFFFFF");

    Form1->Image8.OnClick(&Form1->Image8);
    ASSERT_TRUE(DialogOpen(*Form3));
    testing_support::ClickPicture(*Form3->KeyImg[65], 0, 0);
    Form1->FormCloseQuery(Form1, canClose);
    EXPECT_TRUE(DialogClosed(*Form3));
    EXPECT_EQ(Cfg.HideShowHotkey, 187);
    EXPECT_EQ(ValueOfLine(8), "187");
}

TEST_F(DialogsTest, DialogsOpenCentredOverTheMainWindowEveryTime) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF"});
    OpenFriend(0);
    EXPECT_TRUE(CentredOverMain(*Form2));
    // The dialog is moved away and then cancelled; the next opening must centre it again over the
    // main window's new position.
    Form2->SetPosition(5, 5);
    Click(Form2->Image323);
    Form1->SetPosition(30, 40);
    OpenFriend(0);
    EXPECT_TRUE(CentredOverMain(*Form2));
    Click(Form2->Image323);
    Form1->SetPosition(300, 300);
    Form1->Image7.OnClick(&Form1->Image7);
    EXPECT_TRUE(CentredOverMain(*Form3));
    SendMessageA(Form3->Handle(), WM_CLOSE, 0, 0);
    // Near the screen's edge it stays whole on the screen, title bar first.
    Form1->SetPosition(0, 0);
    // With the main window at the screen's corner, plain centring would push the dialog off
    // screen, so its left and top must stay at zero or more.
    Form1->Image7.OnClick(&Form1->Image7);
    RECT rc;
    GetWindowRect(Form3->Handle(), &rc);
    EXPECT_GE(rc.left, 0);
    EXPECT_GE(rc.top, 0);
}

// ---- hotkey dialog ----

enum class Btn { Left, Right, Middle };

// Sends a press and then a release of the chosen button at 3,3 on the key's picture; down + 1 is
// the matching button-up message, since each WM_xBUTTONUP value directly follows its
// WM_xBUTTONDOWN.
void PressOnKey(int code, Btn button) {
    const ui::PictureBox& key = *Form3->KeyImg[static_cast<size_t>(code)];
    const UINT down = button == Btn::Left ? WM_LBUTTONDOWN : button == Btn::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    testing_support::SendToPicture(key, down, 0, 3, 3);
    testing_support::SendToPicture(key, down + 1, 0, 3, 3);
}

// The keys that show their picked picture.
std::vector<int> PickedKeys() {
    // A key counts as picked when its picture is its BitList3 entry; the result follows kKeySet
    // order.
    std::vector<int> picked;
    for (int code : gamelink::kKeySet)
        if (Form3->KeyImg[static_cast<size_t>(code)]->Picture() == Form3->BitList3[code]) picked.push_back(code);
    return picked;
}

TEST_F(DialogsTest, KeyboardHas90KeysAtTheirPlaces) {
    StartWith();
    int keys = 0;
    // Codes 0 to 222 that have a key picture are counted, and each must be visible and show its
    // BitList1 picture.
    for (int code = 0; code < 223; ++code) {
        if (!Form3->KeyImg[static_cast<size_t>(code)]) continue;
        ++keys;
        EXPECT_TRUE(Form3->KeyImg[static_cast<size_t>(code)]->Visible());
        EXPECT_EQ(Form3->KeyImg[static_cast<size_t>(code)]->Picture(), Form3->BitList1[code]);
    }
    EXPECT_EQ(keys, 90);
    struct Place {
        int code, left, top, width, height;
    };
    // Each entry gives code, left, top, width and height for a sample of keys.
    const Place places[] = {{117, 228, 8, 29, 14}, {8, 398, 36, 57, 29}, {32, 122, 156, 181, 29},
                            {23, 666, 126, 29, 59}, {107, 666, 66, 29, 59}, {26, 376, 126, 79, 29},
                            {27, 418, 156, 37, 29}, {220, 413, 66, 42, 29}, {96, 576, 156, 59, 29},
                            {65, 61, 96, 29, 29}};
    for (const Place& p : places) {
        const ui::Bounds b = Form3->KeyImg[static_cast<size_t>(p.code)]->GetBounds();
        EXPECT_EQ((std::vector<int>{b.left, b.top, b.width, b.height}),
                  (std::vector<int>{p.left, p.top, p.width, p.height}))
            << "key " << p.code;
    }
    EXPECT_EQ(Form3->BitList1[27], Form3->BitList1[17]) << "the right Ctrl looks like the Ctrl key";
    EXPECT_EQ(Form3->BitList3[27], Form3->BitList3[17]);
}

// In each case, button is the main-window button that opens the dialog for one hotkey, config
// holds lines that override the defaults, and the two picked lists hold the keys showing picked
// pictures at opening and after the presses.
TEST_F(DialogsTest, HotkeyPicksTwinsAndUnpick) {
    struct Press {
        int code;
        Btn button;
    };
    struct Case {
        const char* name;
        ui::PictureButton TForm1::*button;
        std::vector<std::pair<int, std::string>> config;  // setting lines
        std::vector<int> pickedAtOpening;
        std::vector<Press> presses;
        std::vector<int> pickedAtEnd;
        bool ok;
        int line;  // 7 chat, 8 hide/show, 9 marker
        std::string stored;
    };
    // A left press picks a key, and a right press picks a key or unpicks the picked one; a key
    // with a twin picks both, stored as the pressed code's pair value; no pick stores -1, and a
    // code off the keyboard shows no pick and is stored back unchanged.
    const Case cases[] = {
        {"default hide/show key shown picked", &TForm1::Image8, {}, {187}, {}, {187}, true, 8, "187"},
        {"right shift picks both shifts, stores 16", &TForm1::Image7, {}, {189}, {{26, Btn::Left}}, {16, 26}, true,
         7, "16"},
        {"keypad enter picks both enters, stores 13", &TForm1::Image9, {}, {}, {{23, Btn::Left}}, {13, 23}, true, 9,
         "13"},
        {"right click on the picked key takes the pick away", &TForm1::Image8, {}, {187}, {{187, Btn::Right}}, {},
         true, 8, "-1"},
        {"right click on another key picks it", &TForm1::Image8, {}, {187}, {{65, Btn::Right}}, {65}, true, 8, "65"},
        {"left and middle on the picked key change nothing", &TForm1::Image7, {},
         {189},
         {{189, Btn::Left}, {189, Btn::Middle}},
         {189},
         true, 7, "189"},
        {"the picked ctrl's twin unpicks both", &TForm1::Image7, {{7, "17 //chat"}}, {17, 27},
         {{27, Btn::Right}}, {}, true, 7, "-1"},
        {"the chat hotkey's key for the marker too", &TForm1::Image9, {}, {}, {{189, Btn::Left}}, {189}, true, 9,
         "189"},
        {"marker without a key stays without", &TForm1::Image9, {}, {}, {}, {}, true, 9, "-1"},
        {"cancel keeps the hotkey", &TForm1::Image8, {}, {187}, {{65, Btn::Left}}, {65}, false, 8, "187"},
        {"a hand-edited right shift shows both, stored back", &TForm1::Image8, {{8, "26 //hide"}}, {16, 26},
         {{16, Btn::Left}}, {16, 26}, true, 8, "26"},
        {"a code off the keyboard is no pick, stored back", &TForm1::Image8, {{8, "500 //hide"}}, {}, {}, {}, true,
         8, "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(c.config);
        const std::string before = ReadConfig();
        // A pointer to member selects which main-window button this case presses.
        ui::PictureBox& button = Form1->*c.button;
        button.OnClick(&button);
        ASSERT_TRUE(DialogOpen(*Form3));
        EXPECT_EQ(PickedKeys(), c.pickedAtOpening);
        for (const Press& p : c.presses) PressOnKey(p.code, p.button);
        EXPECT_EQ(PickedKeys(), c.pickedAtEnd);
        if (c.ok) {
            Click(Form3->Image322);
        } else {
            Click(Form3->Image323);
            EXPECT_EQ(ReadConfig(), before) << "cancel writes nothing";
        }
        EXPECT_TRUE(DialogClosed(*Form3));
        EXPECT_EQ(ValueOfLine(c.line), c.stored);
        // The next opening shows the stored hotkey.
        button.OnClick(&button);
        const int stored = std::stoi(c.stored);
        std::vector<int> expected;
        if (gamelink::InKeySet(stored)) {
            expected = {stored};
            if (gamelink::Twin(stored) != gamelink::kNoKey) expected.push_back(gamelink::Twin(stored));
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(PickedKeys(), expected);
        SendMessageA(Form3->Handle(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(DialogClosed(*Form3));
        DestroyForms();
    }
}

TEST_F(DialogsTest, HotkeyTitlesAndKeyHover) {
    StartWith();
    const std::pair<ui::PictureButton TForm1::*, const char*> titles[] = {
        {&TForm1::Image7, "Set hotkey [chat typing switch]"},
        {&TForm1::Image8, "Set hotkey [hide/show the overlay]"},
        {&TForm1::Image9, "Set hotkey [mark current game moment]"},
    };
    for (const auto& [button, title] : titles) {
        (Form1->*button).OnClick(&(Form1->*button));
        EXPECT_EQ(Form3->Text(), title);
        SendMessageA(Form3->Handle(), WM_CLOSE, 0, 0);
    }
    Form1->Image8.OnClick(&Form1->Image8);
    ui::PictureBox& shift = *Form3->KeyImg[16];
    // Hovering a key swaps its picture and its twin's to BitList2, and moving off restores
    // BitList1.
    testing_support::PointerOn(shift);
    EXPECT_EQ(shift.Picture(), Form3->BitList2[16]);
    EXPECT_EQ(Form3->KeyImg[26]->Picture(), Form3->BitList2[26]) << "the twin changes with it";
    testing_support::PointerOff(shift);
    EXPECT_EQ(Form3->KeyImg[26]->Picture(), Form3->BitList1[26]);
    ui::PictureBox& picked = *Form3->KeyImg[187];
    testing_support::PointerOn(picked);
    EXPECT_EQ(picked.Picture(), Form3->BitList3[187]) << "the picked key does not hover";
    // After a right press unpicks the key under the pointer, it shows its hover picture, not the
    // plain one.
    PressOnKey(187, Btn::Right);
    EXPECT_EQ(picked.Picture(), Form3->BitList2[187]) << "unpicked under the pointer";
    // The dialog's OK button uses Form2's picture list: picture 3 under the pointer and 2
    // otherwise.
    testing_support::PointerOn(Form3->Image322);
    EXPECT_EQ(Form3->Image322.Picture(), Form2->Bitmap32List1[3]);
    testing_support::PointerOff(Form3->Image322);
    EXPECT_EQ(Form3->Image322.Picture(), Form2->Bitmap32List1[2]);
}

}  // namespace
