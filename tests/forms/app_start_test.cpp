// The program's start-up state after the main window's first show, the configuration
// file's creation, rewrite and the chat log at closing, checked in-process.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/config_store.h"
#include "app/form1.h"
#include "app/logic/config_file.h"
#include "chat/chat_state.h"
#include "chat/form2.h"
#include "forms/app_fixture.h"
#include "overlay/overlay_forms.h"
#include "platform/clock.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "resources/resource_ids.h"

namespace {

// Chat logs are removed before and after each test, and the clock hook is reset, so one test's
// timestamped log names never meet another's.
class StartTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RemoveChatLogs();
    }
    void TearDown() override {
        ui::SetClockForTests(nullptr);
        RemoveChatLogs();
        AppFixture::TearDown();
    }
    void Close() {
        bool canClose = false;
        // The close-query handler is called directly. It does the configuration rewrite and the
        // chat log, and it must still allow the close.
        Form1->FormCloseQuery(Form1, canClose);
        EXPECT_TRUE(canClose);
    }
};

TEST_F(StartTest, WithoutConfigFileCreatesDefaultTextAndStartState) {
    Start();
    // With no file, the first show writes the template text byte for byte, without a failure box.
    EXPECT_EQ(ReadConfig(), app::CreatedConfigText());
    EXPECT_TRUE(testing_support::Failures().empty());

    EXPECT_EQ(Form1->ClientWidth(), 388);
    EXPECT_EQ(Form1->ClientHeight(), 465);
    EXPECT_EQ(Cfg.EventsAside, 1);
    EXPECT_TRUE(Form4->Rich2.Visible());
    EXPECT_EQ(Form4->Rich.Top(), 48);
    EXPECT_EQ(Form4->Rich.Height(), 273);
    EXPECT_EQ(Cfg.FontSize, 8);
    EXPECT_EQ(Form4->Rich.Font().pointSize, 8);
    EXPECT_EQ(Form1->Image4.Picture(), Form1->BL1[14]);
    EXPECT_EQ(Form1->Edit0.Text(), "Me");
    EXPECT_EQ(Form1->Edit2.Text(), "Orbo77");
    EXPECT_EQ(Form1->Edit3.Text(), "127.0.0.1");
    EXPECT_EQ(Form1->Image1.Picture(), Form1->BL1[0]);
    EXPECT_EQ(Form1->ListBox1.Count(), 0);
    ASSERT_EQ(Form1->ListBox2.Count(), 7);
    for (int row = 0; row < 7; ++row) EXPECT_EQ(Form1->ListBox2.Item(row), "");
    EXPECT_EQ(Form1->Image2.Picture(), Form1->BL1[9]);
    EXPECT_EQ(Form1->Image6.Picture(), Form1->BL1[10]);
    EXPECT_EQ(Form1->Image3.Picture(), Form1->BL1[11]);
    EXPECT_EQ(Form1->Image321.Picture(), Form2->Bitmap32List1[0]);
    EXPECT_EQ(Form1->Image325.Picture(), Form1->BL1[29]);
    EXPECT_EQ(Form1->Image324.Picture(), Form1->BL1[28]);
    EXPECT_FALSE(Form1->Timer3.Enabled());
    EXPECT_FALSE(Form4->Visible());
    EXPECT_FALSE(Form2->Visible());

    // The run that creates the file keeps EventsLog 2 and writes it at the first rewrite.
    Close();
    const auto lines = SplitLines(ReadConfig());
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines[18], "2   //game events log (0 none, 1 only chat, 2 only overlay, 3 both)");
    EXPECT_EQ(lines[8], "-1 //marker hotkey (default is -1)");
    EXPECT_EQ(lines[22], "20   //overlay lines max (from 5 to 20)");
}

// The program names its icon; the platform gives it to the application window and to
// every window class of ours, in the large and the small size.
TEST_F(StartTest, WindowsShowTheProgramsIcon) {
    Start();
    const auto icon = [](bool large) {
        const int size = GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON);
        // LR_SHARED hands back the handle already loaded for that resource and size, so the class
        // icons compare equal as handles.
        return reinterpret_cast<LONG_PTR>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PALAVERIX),
                                                     IMAGE_ICON, size, size, LR_SHARED));
    };
    ASSERT_NE(icon(true), 0);
    for (HWND window : {ui::Application::Instance().Handle(), Form1->Handle(), Form2->Handle(), Form4->Handle()}) {
        EXPECT_EQ(static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_HICON)), icon(true));
        EXPECT_EQ(static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_HICONSM)), icon(false));
    }
}

TEST_F(StartTest, LineTwentyDecidesTheOverlayStrip) {
    struct Case {
        const char* line20;
        int eventsAside;
        bool stripVisible;
        int richTop, richHeight;
        const char* written;
    } cases[] = {
        {"1   //x", 0, false, 16, 305, "1"},
        {"0   //x", 1, true, 48, 273, "0"},
        {"2   //x", 1, true, 48, 273, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line20);
        WriteConfig(ConfigWith({{20, c.line20}}));
        Start();
        EXPECT_EQ(Cfg.EventsAside, c.eventsAside);
        EXPECT_EQ(Form4->Rich2.Visible(), c.stripVisible);
        EXPECT_EQ(Form4->Rich.Top(), c.richTop);
        EXPECT_EQ(Form4->Rich.Height(), c.richHeight);
        Close();
        EXPECT_EQ(SplitLines(ReadConfig())[19].substr(0, 1), c.written);
        // Each case starts with fresh windows; TearDown destroys the last case's.
        DestroyForms();
    }
}

TEST_F(StartTest, AddFriendButtonFollowsTheUserNameChange) {
    // With a file no field is pre-filled; only a user name other than the layout's
    // "Me" runs the change handler, which then shows the disabled look.
    WriteConfig(ConfigWith({}));
    Start();
    EXPECT_EQ(Form1->Image1.Picture(), Form1->BL1[0]);
    DestroyForms();

    WriteConfig(ConfigWith({{4, "Bob  //user name"}}));
    Start();
    EXPECT_EQ(Form1->Edit0.Text(), "Bob");
    EXPECT_EQ(Form1->Image1.Picture(), Form1->BL1[2]);
}

TEST_F(StartTest, BadValueIsReportedAndTheRestStillLoads) {
    WriteConfig(ConfigWith({{6, "abc //port"}, {12, "$FF //alpha"}}, {"Bob/10.0.0.7/$00FF00", "Al/1.2.3.4/$FFFFFF"}));
    Start();
    ASSERT_EQ(testing_support::Failures().size(), 1u);
    EXPECT_EQ(testing_support::Failures()[0], "'abc' is not a valid integer value.");
    // The bad port leaves the default, and "$FF" is read as 255.
    EXPECT_EQ(Cfg.ChatPort, 64999);
    EXPECT_EQ(Cfg.BlackLayerAlpha, 255);
    EXPECT_EQ(Form5->AlphaBlendValue(), 255);
    ASSERT_EQ(Form1->ListBox1.Count(), 2);
    EXPECT_EQ(Form1->ListBox1.Item(0), "Bob [10.0.0.7]");
    EXPECT_EQ(Chat.FriendColors[1], "00FF00");
    // The friends survive the next rewrite.
    Close();
    const auto lines = SplitLines(ReadConfig());
    // The template's 25 lines plus the two friends, which keep their order at the end.
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[25], "Bob/10.0.0.7/$00FF00");
    EXPECT_EQ(lines[26], "Al/1.2.3.4/$FFFFFF");
    EXPECT_EQ(lines[5], "64999   //port (default is 64999)");
}

TEST_F(StartTest, HeaderOnlyFileReportsOnceAndKeepsDefaults) {
    const auto lines = SplitLines(app::CreatedConfigText());
    // Only the three header lines are written, so all eighteen values read as empty.
    WriteConfig(lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
    Start();
    // Eighteen empty values, one box that names each of them.
    ASSERT_EQ(testing_support::Failures().size(), 1u);
    const std::string& box = testing_support::Failures()[0];
    // rfind from position 0 tests that the box starts with the first message. Its 18 messages are
    // joined by 17 line breaks.
    EXPECT_EQ(box.rfind("'' is not a valid integer value.\n", 0), 0u);
    EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), 17);
    EXPECT_EQ(Form1->Edit0.Text(), "");
    EXPECT_EQ(Cfg.UserColor, "000000");
    EXPECT_EQ(Cfg.ChatPort, 64999);
    EXPECT_EQ(Form1->ListBox2.Count(), 7);
}

TEST_F(StartTest, HundredAndOneFriendLinesLoadTheFirstHundred) {
    std::vector<std::string> friends;
    for (int i = 1; i <= 101; ++i) friends.push_back("F" + std::to_string(i) + "/10.0.0." + std::to_string(i) + "/$FFFFFF");
    WriteConfig(ConfigWith({}, friends));
    Start();
    EXPECT_EQ(Form1->ListBox1.Count(), 100);
    EXPECT_EQ(Form1->ListBox1.Item(99), "F100 [10.0.0.100]");
}

TEST_F(StartTest, EmptiedUserNameIsSavedAsMe) {
    WriteConfig(ConfigWith({}));
    Start();
    // An empty name is written as "Me" at closing, and the field shows it again.
    Form1->Edit0.SetText("");
    Close();
    EXPECT_EQ(SplitLines(ReadConfig())[3], "Me  //user name");
    EXPECT_EQ(Form1->Edit0.Text(), "Me");
}

TEST_F(StartTest, FileDeletedDuringTheRunIsNotWrittenAgain) {
    Start();
    ASSERT_TRUE(Exists(ConfigPath()));
    // The rewrite at closing does not create the file once it is gone.
    DeleteFileA(ConfigPath().c_str());
    Close();
    EXPECT_FALSE(Exists(ConfigPath()));
}

TEST_F(StartTest, ChatLogIsWrittenOnlyWhenSomethingWasLogged) {
    // A fixed clock gives a known log name, built from the date and time.
    ui::SetClockForTests([] { return ui::LocalTime{2024, 1, 31, 23, 59, 59, 0}; });
    const std::string logFile = ChatLogFolder() + "\\20240131_235959.log";
    // A log is written, and its folder made, only when saving is on and something was logged; each
    // other case leaves neither.
    struct Case {
        bool saveLogs;
        int logDirty;
        bool written;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const Case& c : cases) {
        // The trace shows both fields as digits: "11", "10" or "01".
        SCOPED_TRACE(testing::Message() << c.saveLogs << c.logDirty);
        Start();
        Cfg.SaveLogs = c.saveLogs;
        Shell.LogDirty = static_cast<unsigned char>(c.logDirty);
        Form1->Memo2.AddLine("Bob join you!");
        Close();
        EXPECT_EQ(Exists(logFile), c.written);
        EXPECT_EQ(Exists(ChatLogFolder()), c.written);
        RemoveChatLogs();
        DestroyForms();
    }
}

TEST_F(StartTest, ChatLogIsUtf8WithoutMarkAndTwoRunsInOneSecondAppend) {
    ui::SetClockForTests([] { return ui::LocalTime{2024, 1, 31, 23, 59, 59, 0}; });
    const std::string logFile = ChatLogFolder() + "\\20240131_235959.log";
    const std::string line = "[2024.01.31 23:59:58] Bob: caf\xE9";  // a letter above 127
    // Both runs get the same second from the clock, so the second run appends to the first one's
    // file.
    for (int run = 0; run < 2; ++run) {
        Start();
        Form1->Memo2.AddLine(line);
        Shell.LogDirty = 1;
        Close();
        DestroyForms();
    }
    // The line is in the system code page; the expected bytes are its UTF-8 form.
    const std::string utf8 = app::SystemCodec().ToUtf8(line);
    EXPECT_NE(utf8, line);  // the letter became a multi-byte sequence
    const std::string once = utf8 + "\r\n\r\n";
    // Each run writes the line and two CR LF pairs. The file starts with the text itself, with no
    // byte-order mark.
    EXPECT_EQ(ReadFileBytes(logFile), once + once);
}

TEST_F(StartTest, FailedRewriteIsShownAndTheProgramStillCloses) {
    Start();
    // Another program holds the file open without sharing it.
    HANDLE held = CreateFileA(ConfigPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Shell.LogDirty = 1;
    Form1->Memo2.AddLine("a line");
    // The rewrite fails on the held file. Its one failure box carries the system's message, and
    // the close still goes on.
    Close();
    CloseHandle(held);
    ASSERT_EQ(testing_support::Failures().size(), 1u);
    EXPECT_EQ(testing_support::Failures()[0], "File access denied.");
    // The chat log is still written.
    WIN32_FIND_DATAA found;
    // Any .log file in the folder counts, since the name follows the real clock here.
    HANDLE search = FindFirstFileA((ChatLogFolder() + "\\*.log").c_str(), &found);
    EXPECT_NE(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_F(StartTest, LogBufferAndChatViewTakeMoreThanTheControlsDefaultLimit) {
    Start();
    const std::string line(200, 'x');
    // 400 lines of 200 characters: the log buffer holds 400 × 202 = 80,800 characters with its CR
    // LF breaks, past the control's default limit.
    for (int i = 0; i < 400; ++i) {
        Form1->Memo2.AddLine(line);
        Form1->Memo1.AddLine(line);
    }
    EXPECT_EQ(Form1->Memo2.Text().size(), 400u * 202u);
    // Only a lower bound, the characters of the lines, is checked for the chat view.
    EXPECT_GE(Form1->Memo1.Text().size(), 400u * 200u);
}

}  // namespace
