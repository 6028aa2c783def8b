// The configuration file holds the user's friends and nothing else does: it must
// survive a start that cannot read it, the end of the Windows session and a disk that
// fills up while it is rewritten. Checked in-process.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/config_store.h"
#include "app/form1.h"
#include "forms/app_fixture.h"
#include "platform/application.h"
#include "platform/clock.h"

namespace {

// Bob on port 12345 with two friends.
const std::string kBobConfig = ConfigWith({{4, "Bob  //user name"}, {6, "12345   //port (default is 64999)"}},
                                          {"Ann/10.0.0.7/$00FF00", "Cid/10.0.0.8/$0000FF"});

// A file with a hundred friends.
std::string HundredFriendsConfig() {
    std::vector<std::string> friends;
    for (int i = 1; i <= 100; ++i)
        friends.push_back("Friend" + std::to_string(i) + "/10.0." + std::to_string(i) + ".1/$00FF00");
    return ConfigWith({}, friends);
}

class SettingsKeptTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RemoveChatLogs();
    }
    void TearDown() override {
        app::SetFreeSpaceForTests(-1);
        ui::Application::Instance().SetSessionEnding(false);
        ui::SetClockForTests(nullptr);
        RemoveChatLogs();
        AppFixture::TearDown();  // its pump also takes the quit message a session end posts
    }
    void Close() {
        bool canClose = false;
        Form1->FormCloseQuery(Form1, canClose);
        EXPECT_TRUE(canClose);
    }
    // Starts with Form1 as the application's main window, as the program runs it.
    void StartAsProgram() {
        Start();
        ui::Application::Instance().SetMainForm(Form1);
    }
    static bool Beside(const char* suffix) { return Exists(ConfigPath() + suffix); }
    static bool QuitPosted() {
        MSG msg;
        return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    }
};

TEST_F(SettingsKeptTest, StartThatCannotReadTheFileNeverRewritesIt) {
    WriteConfig(kBobConfig);
    // A backup tool holds the file open without sharing while the program starts.
    HANDLE held = CreateFileA(ConfigPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Start();
    CloseHandle(held);
    EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{"File access denied."});
    EXPECT_EQ(Form1->Edit0.Text(), "Me");  // the run goes on with the defaults
    EXPECT_EQ(Form1->ListBox1.Count(), 0);

    // Every moment of rewriting (dialog OKs, deletions, check box, colour) goes
    // through the writer, and the exit too.
    Form1->Edit0.SetText("");
    Cfg.SoundNotify = 1;
    Form1->filesave();
    Close();
    EXPECT_EQ(ReadConfig(), kBobConfig);
    EXPECT_EQ(testing_support::Failures().size(), 1u);
    EXPECT_FALSE(Beside(app::kSavingSuffix));
}

TEST_F(SettingsKeptTest, EndOfTheSessionRunsTheClosingStepsOnce) {
    ui::SetClockForTests([] { return ui::LocalTime{2024, 1, 31, 23, 59, 59, 0}; });
    WriteConfig(kBobConfig);
    StartAsProgram();
    // Changes that reach the file only at exit, and a line for the chat log.
    Form1->Edit0.SetText("Alice");
    Cfg.SoundNotify = 1;
    Form1->Memo2.AddLine("[2024.01.31 23:59:58] Alice: bye");
    Shell.LogDirty = 1;

    const HWND main = Form1->Handle();
    EXPECT_EQ(SendMessageA(main, WM_QUERYENDSESSION, 0, 0), TRUE);
    // Asking is not ending: another program may still stop the end.
    EXPECT_EQ(ReadConfig(), kBobConfig);
    EXPECT_FALSE(Exists(ChatLogFolder()));

    SendMessageA(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    const std::vector<std::string> lines = SplitLines(ReadConfig());
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[3], "Alice  //user name");
    EXPECT_EQ(lines[5], "12345   //port (default is 64999)");
    EXPECT_EQ(lines[20], "1   //sound notification (0 no, 1 yes)");
    EXPECT_EQ(lines[25], "Ann/10.0.0.7/$00FF00");
    EXPECT_EQ(lines[26], "Cid/10.0.0.8/$0000FF");
    const std::string logFile = ChatLogFolder() + "\\20240131_235959.log";
    const std::string once = "[2024.01.31 23:59:58] Alice: bye\r\n\r\n";
    EXPECT_EQ(ReadFileBytes(logFile), once);
    // The program ends: the main window is gone and the message loop told to stop.
    EXPECT_FALSE(IsWindow(main));
    EXPECT_TRUE(QuitPosted());

    // Whatever else comes now does not run the closing steps again (a second run in
    // the same second would append the log a second time).
    Form1->Edit0.SetText("Carl");
    SendMessageA(main, WM_CLOSE, 0, 0);
    SendMessageA(main, WM_ENDSESSION, TRUE, 0);
    Form1->Close();
    EXPECT_EQ(ReadFileBytes(logFile), once);
    EXPECT_EQ(SplitLines(ReadConfig())[3], "Alice  //user name");
}

TEST_F(SettingsKeptTest, SessionEndThatIsCalledOffChangesNothing) {
    WriteConfig(kBobConfig);
    StartAsProgram();
    Form1->Edit0.SetText("Alice");
    const HWND main = Form1->Handle();
    EXPECT_EQ(SendMessageA(main, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(main, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(IsWindow(main));
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(ReadConfig(), kBobConfig);

    // The program runs on, and its close later saves as always.
    SendMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(SplitLines(ReadConfig())[3], "Alice  //user name");
}

TEST_F(SettingsKeptTest, FailureAtTheEndOfTheSessionShowsNoBoxAndKeepsTheFile) {
    const std::string config = HundredFriendsConfig();
    WriteConfig(config);
    StartAsProgram();
    Form1->Edit0.SetText("Alice");
    app::SetFreeSpaceForTests(static_cast<std::int64_t>(config.size() / 2));
    const HWND main = Form1->Handle();
    SendMessageA(main, WM_QUERYENDSESSION, 0, 0);
    SendMessageA(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    // Nobody could answer a box now, and it would hold up the end of the session.
    EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{});
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(ReadConfig(), config);
    EXPECT_FALSE(Beside(app::kSavingSuffix));
}

TEST_F(SettingsKeptTest, StartPutsBackTheFileThatAFailedRewriteLeftAside) {
    const std::string aside = ConfigPath() + app::kReplacedSuffix;
    struct Case {
        const char* what;
        bool fileThere;      // the configuration file itself holds Bob's settings
        bool folderInPlace;  // a folder of the file's name stands where it belongs
        const char* failure;
        const char* userName;
        bool asideKept;
    } cases[] = {
        {"only the file aside", false, false, nullptr, "Bob", false},
        // The file is what counts; the older one goes at the next rewrite.
        {"the file and an older one aside", true, false, nullptr, "Bob", false},
        {"the place taken by a folder", false, true, "I/O error 183.", "Me", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Failures().clear();
        if (c.fileThere) WriteConfig(kBobConfig);
        if (c.folderInPlace) {
            ASSERT_TRUE(CreateDirectoryA(ConfigPath().c_str(), nullptr));
        }
        const std::string asideBytes = c.fileThere ? ConfigWith({{4, "Old  //user name"}}) : kBobConfig;
        app::CreateNewFile(aside, asideBytes);

        Start();
        EXPECT_EQ(testing_support::Failures(),
                  c.failure ? std::vector<std::string>{c.failure} : std::vector<std::string>{});
        EXPECT_EQ(Form1->Edit0.Text(), c.userName);
        EXPECT_EQ(Form1->ListBox1.Count(), c.failure ? 0 : 2);
        Close();
        EXPECT_EQ(Beside(app::kReplacedSuffix), c.asideKept);
        if (c.asideKept) {
            EXPECT_EQ(ReadFileBytes(aside), asideBytes);  // kept as it was
        }
        if (!c.folderInPlace) {
            EXPECT_EQ(SplitLines(ReadConfig())[3], "Bob  //user name");
        }

        DestroyForms();
        DeleteFileA(aside.c_str());
        DeleteFileA(ConfigPath().c_str());
        RemoveDirectoryA(ConfigPath().c_str());
    }
}

TEST_F(SettingsKeptTest, DiskFullAtCloseLeavesTheOldFileWhole) {
    const std::string config = HundredFriendsConfig();
    WriteConfig(config);
    Start();
    ASSERT_EQ(Form1->ListBox1.Count(), 100);
    Form1->Edit0.SetText("Alice");
    Cfg.SoundNotify = 1;
    // Room for the first half of the new text only.
    app::SetFreeSpaceForTests(static_cast<std::int64_t>(config.size() / 2));
    Close();
    EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{"Disk full."});
    EXPECT_EQ(ReadConfig(), config);
    EXPECT_FALSE(Beside(app::kSavingSuffix));
    EXPECT_FALSE(Beside(app::kReplacedSuffix));

    // With room again, the next rewrite saves everything.
    app::SetFreeSpaceForTests(-1);
    Form1->filesave();
    const std::vector<std::string> lines = SplitLines(ReadConfig());
    ASSERT_EQ(lines.size(), 125u);
    EXPECT_EQ(lines[3], "Alice  //user name");
    EXPECT_EQ(lines[124], "Friend100/10.0.100.1/$00FF00");
}

}  // namespace
