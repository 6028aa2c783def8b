// The start as the program makes it: the main window first, the dialogs and the overlay
// windows once it is painted. They take the state the first show gives them whenever
// they are made, and whatever reaches one of them before that makes it.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/project1.h"
#include "chat/form2.h"
#include "forms/chat_fixture.h"
#include "gamelink/form3.h"
#include "platform/application.h"
#include "platform/color_dialog.h"

namespace {

using namespace chat_testing;

constexpr int kLineFontSize = 10, kLineFontBold = 11, kLineAlpha = 12, kLineEventsAside = 20;
constexpr int kKeyA = 65;

// What the first show gives the overlay windows, as they show it.
struct OverlayStart {
    bool stripShown;
    int mainTop, mainHeight;
    int fontSize;
    bool bold;
    int alpha;
    bool operator==(const OverlayStart&) const = default;
};

void PrintTo(const OverlayStart& s, std::ostream* os) {
    *os << "strip " << s.stripShown << ", main box " << s.mainTop << "/" << s.mainHeight << ", font " << s.fontSize
        << (s.bold ? " bold" : "") << ", alpha " << s.alpha;
}

OverlayStart OverlayNow() {
    for (ui::LineView* box : {&Form4->Rich2, &Form4->OverLab})
        EXPECT_EQ(std::make_tuple(box->Font().pointSize, box->Font().bold),
                  std::make_tuple(Form4->Rich.Font().pointSize, Form4->Rich.Font().bold))
            << "the overlay's three boxes share one font";
    return {Form4->Rich2.Visible(), Form4->Rich.Top(), Form4->Rich.Height(), Form4->Rich.Font().pointSize,
            Form4->Rich.Font().bold, Form5->AlphaBlendValue()};
}

void CALLBACK EndTheLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

class LaterFormsTest : public ChatFixture {
protected:
    // The program's message loop as a started program runs it, until the main window
    // closes: the work after the first paint, which the test gave before, then the close.
    // Should the first paint never be seen, the loop ends all the same.
    static void RunAndCloseAfterFirstPaint() {
        ui::Application& app = ui::Application::Instance();
        app.AfterFirstPaint([] { PostMessageA(Form1->Handle(), WM_CLOSE, 0, 0); });
        const UINT_PTR guard = SetTimer(nullptr, 0, 20000, &EndTheLoop);
        app.Run(*Form1);
        KillTimer(nullptr, guard);
    }
    void TearDown() override {
        ui::SetColorDialogForTests(nullptr);
        ChatFixture::TearDown();
    }
    // As the program starts: the main window made and shown, nothing else yet.
    void StartMainWindowOnly(std::vector<std::pair<int, std::string>> settings) {
        WriteConfig(ConfigText(std::move(settings)));
        CreateMainForm();
        Form1->Show();
        Pump();
    }
    static bool NoneMade() {
        return !Form2.IfMade() && !Form3.IfMade() && !Form4.IfMade() && !Form5.IfMade() && !Form6.IfMade();
    }
    static bool AllHidden() {
        for (ui::Form* form : std::initializer_list<ui::Form*>{Form2, Form3, Form4, Form5, Form6})
            if (form->Visible()) return false;
        return true;
    }
};

TEST_F(LaterFormsTest, MadeAfterTheFirstShowTheyTakeTheStartTheConfigurationGives) {
    struct Case {
        std::vector<std::pair<int, std::string>> settings;
        OverlayStart expected;
    } cases[] = {
        // The file's aside flag is stored inverted; its font size is 0 (8 pt) or 1 (10 pt).
        {{}, {true, 48, 273, 8, true, 50}},
        {{{kLineEventsAside, "1 //x"}, {kLineFontSize, "1 //x"}, {kLineFontBold, "0 //x"}, {kLineAlpha, "120 //x"}},
         {false, 16, 305, 10, false, 120}},
        {{{kLineEventsAside, "0 //x"}, {kLineAlpha, "7 //x"}}, {true, 48, 273, 8, true, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        StartMainWindowOnly(c.settings);
        EXPECT_TRUE(Form1->Visible());
        EXPECT_TRUE(NoneMade()) << "the first show made a window it does not need";
        EXPECT_EQ(Form1->Image321.Picture(), FriendDialogButtons()[0]);

        CreateLaterForms();
        EXPECT_EQ(OverlayNow(), c.expected);
        EXPECT_EQ(Form4->OverLab.Text(), "");
        ASSERT_NE(Form3->KeyImg[kKeyA], nullptr) << "the hotkey dialog's keyboard is built";
        EXPECT_EQ(&Form2->Bitmap32List1, &FriendDialogButtons());
        EXPECT_TRUE(AllHidden());
        EXPECT_TRUE(testing_support::Failures().empty());

        // The same start as with all six made before the first show.
        DestroyForms();
        WriteConfig(ConfigText(c.settings));
        Start();
        EXPECT_EQ(OverlayNow(), c.expected);
        DestroyForms();
    }
}

// The main window's child windows, front to back: the order they are drawn in and the
// Tab key goes through.
std::vector<HWND> ChildOrder() {
    std::vector<HWND> order;
    for (HWND child = GetWindow(Form1->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    return order;
}

TEST_F(LaterFormsTest, TheUnseenControlsComeAfterTheFirstShowInTheirPlaceInTheLayout) {
    StartMainWindowOnly({});
    for (ui::Control* unseen : std::initializer_list<ui::Control*>{&Form1->LaTime, &Form1->Memo2, &Form1->Ed0})
        EXPECT_EQ(unseen->Handle(), nullptr) << "the first show made a control nobody sees";
    Form1->Memo2.AddLine("a line before the buffer's window");  // the buffer holds text without it

    CreateLaterForms();
    const std::vector<HWND> layoutOrder{Form1->LaTime.Handle(), Form1->Edit2.Handle(),      Form1->Edit3.Handle(),
                                        Form1->Edit4.Handle(),  Form1->Memo2.Handle(),      Form1->Edit0.Handle(),
                                        Form1->Ed0.Handle(),    Form1->ScrollBox1.Handle(), Form1->Panel1.Handle(),
                                        Form1->ScrollBox2.Handle()};
    EXPECT_EQ(ChildOrder(), layoutOrder);
    EXPECT_FALSE(Form1->LaTime.Visible());
    EXPECT_EQ(Form1->LaTime.Text(), "00:00:00");
    EXPECT_EQ(std::make_tuple(Form1->LaTime.Font().pointSize, Form1->LaTime.Font().bold), std::make_tuple(10, true));
    char text[64] = "";
    SendMessageA(Form1->Memo2.Handle(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "a line before the buffer's window\r\n");
    EXPECT_TRUE(GetWindowLongPtrA(Form1->Ed0.Handle(), GWL_STYLE) & ES_READONLY);

    const HWND sink = Form1->Ed0.Handle();
    CreateLaterForms();
    EXPECT_EQ(Form1->Ed0.Handle(), sink) << "made a second time";
    EXPECT_EQ(ChildOrder(), layoutOrder);
}

TEST_F(LaterFormsTest, AFocusResetBeforeTheFirstPaintParksTheFocusOnTheSink) {
    StartMainWindowOnly({});
    ASSERT_EQ(Form1->Ed0.Handle(), nullptr);
    SetForegroundWindow(Form1->Handle());
    Pump();
    Form1->Edit4.SetFocus();
    ASSERT_EQ(GetFocus(), Form1->Edit4.Handle());
    Form1->ImBgMouseDown(&Form1->ImBg, ui::MouseButton::Left, 5, 5);  // a press on the background
    ASSERT_NE(Form1->Ed0.Handle(), nullptr);
    EXPECT_EQ(GetFocus(), Form1->Ed0.Handle());
    EXPECT_EQ(ChildOrder()[6], Form1->Ed0.Handle()) << "the sink is not in its place behind Edit0";
}

TEST_F(LaterFormsTest, AHandlerRightAfterTheStartMakesTheWindowItReaches) {
    StartMainWindowOnly({{kLineEventsAside, "1 //x"}, {kLineFontSize, "0 //x"}, {kLineFontBold, "1 //x"},
                         {kLineAlpha, "120 //x"}});
    ASSERT_TRUE(NoneMade());

    // The own-colour button uses the friend dialog's colour picker.
    ui::SetColorDialogForTests([](COLORREF& color) {
        color = RGB(255, 0, 0);
        return true;
    });
    Form1->Image321.OnClick(&Form1->Image321);
    EXPECT_EQ(Cfg.UserColor, "FF0000");
    TForm2* const friendDialog = Form2.IfMade();
    ASSERT_NE(friendDialog, nullptr);
    EXPECT_FALSE(friendDialog->Visible());

    // A hotkey button opens the hotkey dialog, its keyboard built.
    Form1->Image7.OnClick(&Form1->Image7);
    TForm3* const hotkeyDialog = Form3.IfMade();
    ASSERT_NE(hotkeyDialog, nullptr);
    EXPECT_TRUE(hotkeyDialog->Visible());
    EXPECT_FALSE(Form1->Enabled());
    ui::PictureBox* const keyA = hotkeyDialog->KeyImg[kKeyA].get();
    ASSERT_NE(keyA, nullptr);
    hotkeyDialog->Image322Click(&hotkeyDialog->Image323);  // Cancel
    EXPECT_FALSE(hotkeyDialog->Visible());
    EXPECT_TRUE(Form1->Enabled());

    // A command changes the overlay's font: the overlay is made with its start layout
    // and then takes the new size.
    Send("/size");
    TForm4* const overlay = Form4.IfMade();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(OverlayNow(), (OverlayStart{false, 16, 305, 10, true, 120}));

    // The wheel over the overlay: the black layer from its start opacity, 5 more opaque.
    WheelBlackLayer(true);
    EXPECT_EQ(Form5->AlphaBlendValue(), 125);
    EXPECT_EQ(Cfg.BlackLayerAlpha, 125);

    // The making after the first paint makes only what is missing and gives no start
    // state again: the font and the opacity the user changed stay.
    CreateLaterForms();
    EXPECT_EQ(Form2.IfMade(), friendDialog);
    EXPECT_EQ(Form3.IfMade(), hotkeyDialog);
    EXPECT_EQ(Form3->KeyImg[kKeyA].get(), keyA) << "the keyboard was built again";
    EXPECT_EQ(Form4.IfMade(), overlay);
    EXPECT_NE(Form6.IfMade(), nullptr);
    EXPECT_EQ(OverlayNow(), (OverlayStart{false, 16, 305, 10, true, 125}));
    EXPECT_TRUE(AllHidden());
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(LaterFormsTest, TheMessageLoopMakesThemOnceTheMainWindowIsPainted) {
    WriteConfig(ConfigText({{kLineEventsAside, "1 //x"}, {kLineAlpha, "90 //x"}}));
    CreateMainForm();
    bool ran = false, noneBefore = false, mainShown = false, nothingToPaint = false;
    ui::Application& app = ui::Application::Instance();
    app.AfterFirstPaint([&] {
        ran = true;
        noneBefore = NoneMade();
        mainShown = Form1->Visible();
        nothingToPaint = (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0;
        CreateLaterForms();
    });
    RunAndCloseAfterFirstPaint();

    ASSERT_TRUE(ran) << "the work after the first paint did not run";
    EXPECT_TRUE(noneBefore);
    EXPECT_TRUE(mainShown);
    EXPECT_TRUE(nothingToPaint);
    ASSERT_NE(Form4.IfMade(), nullptr);
    EXPECT_FALSE(Form4->Rich2.Visible());
    EXPECT_EQ(Form4->Rich.Top(), 16);
    EXPECT_EQ(Form5->AlphaBlendValue(), 90);
    EXPECT_NE(Form3->KeyImg[kKeyA], nullptr);
    EXPECT_TRUE(testing_support::Failures().empty());
}

// The listener, and the socket library's start with it, waits for the first complete
// paint of a started program, and is open right after it; the slots' connection
// objects are there from the first show on. A port in use is still reported, then.
TEST_F(LaterFormsTest, TheListenerOpensRightAfterTheFirstPaint) {
    for (const bool portTaken : {false, true}) {
        SCOPED_TRACE(portTaken ? "port taken" : "port free");
        ui::ServerSocket other;
        if (portTaken) {
            other.SetPort(chat_testing::TestPort());  // the test configuration's port
            other.Open();
            ASSERT_TRUE(other.Active());
        }
        WriteConfig(ConfigText({}));
        CreateMainForm();
        bool listeningBeforeTheWork = true, clientsMade = false;
        std::vector<std::string> failuresBefore;
        ui::Application& app = ui::Application::Instance();
        app.AfterFirstPaint([&] {
            listeningBeforeTheWork = Form1->ServerSocket1.Active();
            clientsMade = Form1->ClientSockets[1] != nullptr && Form1->ClientSockets[7] != nullptr;
            failuresBefore = testing_support::Failures();
        });
        RunAndCloseAfterFirstPaint();

        EXPECT_FALSE(listeningBeforeTheWork) << "nothing listened before the first paint";
        EXPECT_TRUE(clientsMade);
        EXPECT_TRUE(failuresBefore.empty());
        EXPECT_EQ(Form1->ServerSocket1.Active(), !portTaken);
        if (portTaken) {
            ASSERT_EQ(testing_support::Failures().size(), 1u);
            EXPECT_NE(testing_support::Failures()[0].find("'bind'"), std::string::npos);
        } else {
            EXPECT_TRUE(testing_support::Failures().empty());
        }
        testing_support::Failures().clear();
        DestroyForms();
    }
}

}  // namespace
