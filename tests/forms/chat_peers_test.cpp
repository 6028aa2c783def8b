// Peers over real sockets on loopback. The program listens on the test's port on
// every address and its chat slots connect to that same port, so a friend at
// 127.0.0.1 is this very copy: what it sends, it receives. Raw TCP peers bound to
// other loopback addresses stand in for other copies.
#include <gtest/gtest.h>

#include <memory>

#include "app/logic/skin.h"
#include "chat/logic/colors.h"
#include "forms/chat_fixture.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "gamelink/logic/game_access.h"

namespace {

using chat_testing::ChatFixture;
using chat_testing::RawPeer;
using chat_testing::Rows;
using chat_testing::TestPort;

class ChatPeers : public ChatFixture {
protected:
    static bool MemoHas(const std::string& row) { return Contains(Rows(Form1->Memo1), row); }
    static bool LogHas(const std::string& line) { return Contains(LogLines(), line); }
    // Both ends of the slot's connection to ourselves are up and announced.
    static bool SelfSlotReady(int k, const std::string& joinLine) { return SlotUp(k) && MemoHas(joinLine); }
    static bool AttemptOver(int k) { return !Form1->ClientSockets[k]->Connecting(); }
    void TearDown() override {
        SetGameForTests(nullptr);
        Link = {};
        ChatFixture::TearDown();
    }
};

TEST_F(ChatPeers, LineToOurselvesIsEchoedAndReceived) {
    // Status lines in the overlay box itself (line 20 = 1 keeps them out of the strip).
    StartWith({{5, "FF0000 //user color"}, {20, "1 //aside"}});
    AddFriend("Orbo", "127.0.0.1");
    Chat.FriendColors[1] = "00FF00";
    PutInSlot(0);
    ASSERT_TRUE(PumpUntil([] { return SelfSlotReady(1, "Orbo join you!"); })) << Shown();
    EXPECT_EQ(Shell.LogDirty, 0);  // notices never count as logged chat

    Send("hello");
    EXPECT_EQ(Form1->Edit4.Text(), "");
    ASSERT_TRUE(PumpUntil([] { return MemoHas("[18:30:05] Orbo: hello"); })) << Shown();

    const std::vector<std::string> shown = {"Orbo join you!", "[18:30:05] Me: hello", "[18:30:05] Orbo: hello"};
    EXPECT_EQ(Rows(Form1->Memo1), shown);
    EXPECT_EQ(Rows(Form4->Rich), shown);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Orbo join you!", "[2024.05.01 18:30:05] Me: hello",
                                                    "[2024.05.01 18:30:05] Orbo: hello"}));
    // Notice green, own echo in the user's colour, the received line in the friend's.
    for (ui::LineView* box : {&Form1->Memo1, &Form4->Rich}) {
        EXPECT_EQ(chat_testing::RowColor(*box, 0), skin::kGreen);
        EXPECT_EQ(chat_testing::RowColor(*box, 1), skin::kRed);
        EXPECT_EQ(chat_testing::RowColor(*box, 2), skin::kGreen);
    }
    EXPECT_EQ(Shell.LogDirty, 1);
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(ChatPeers, LineSentWhileConnectingIsLostAndTheNextOneArrives) {
    StartWith({{16, "0 //time"}});
    AddFriend("Orbo", "127.0.0.1");
    PutInSlot(0);
    Send("early");  // the attempt has only just started
    ASSERT_TRUE(PumpUntil([] { return SelfSlotReady(1, "Orbo join you!"); })) << Shown();
    PumpFor(200);
    EXPECT_FALSE(MemoHas("Orbo: early"));
    Send("late");
    ASSERT_TRUE(PumpUntil([] { return MemoHas("Orbo: late"); })) << Shown();
    EXPECT_EQ(Rows(Form1->Memo1), (std::vector<std::string>{"Me: early", "Orbo join you!", "Me: late", "Orbo: late"}));
}

TEST_F(ChatPeers, OfflinePartnerIsNotRespondingOnceWhereverNoticesGo) {
    struct Case {
        const char* line20;
        bool aside;
    } cases[] = {{"1 //aside", false}, {"0 //aside", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line20);
        StartWith({{20, c.line20}});
        Form1->ServerSocket1.Close();  // nobody listens: every attempt is refused
        AddFriend("Bob", "127.0.0.1");
        PutInSlot(0);
        ASSERT_TRUE(PumpUntil([] { return MemoHas("Bob is not responding."); })) << Shown();
        // A second failed attempt with nothing in between adds no second line.
        Form1->ConnectSlot(1);
        ASSERT_TRUE(PumpUntil([] { return AttemptOver(1); })) << Shown();
        PumpFor(100);
        const std::vector<std::string> once = {"Bob is not responding."};
        EXPECT_EQ(Rows(Form1->Memo1), once);
        if (c.aside) {
            // The strip starts with its single blank line.
            EXPECT_EQ(Rows(Form4->Rich2), (std::vector<std::string>{" ", "Bob is not responding."}));
            EXPECT_EQ(Form4->Rich.LineCount(), 0);
        } else {
            EXPECT_EQ(Rows(Form4->Rich), once);
        }
        EXPECT_EQ(LogLines(), once);
        EXPECT_EQ(chat_testing::RowColor(Form1->Memo1, 0), skin::kRed);
        EXPECT_EQ(Shell.LogDirty, 0);
        EXPECT_TRUE(testing_support::Failures().empty());
        DestroyForms();
    }
}

TEST_F(ChatPeers, PartnerWhoConnectsIsAnsweredWithAConnectionBack) {
    StartWith({{20, "1 //aside"}});
    Form1->ServerSocket1.Close();
    AddFriend("Bob", "127.0.0.1");
    PutInSlot(0);
    ASSERT_TRUE(PumpUntil([] { return MemoHas("Bob is not responding."); })) << Shown();
    ASSERT_FALSE(SlotUp(1));

    // Bob's copy comes up and connects: we greet him and connect back at once. Our
    // connection back reaches our own listener as Bob's too; the repeat is dropped.
    Form1->ServerSocket1.Open();
    auto bob = std::make_unique<RawPeer>("127.0.0.1");
    ASSERT_TRUE(bob->Connect(TestPort()));
    ASSERT_TRUE(PumpUntil([] { return SlotUp(1); })) << Shown();
    PumpFor(200);
    EXPECT_EQ(Rows(Form1->Memo1), (std::vector<std::string>{"Bob is not responding.", "Bob join you!"}));

    // He closes his connection.
    bob.reset();
    ASSERT_TRUE(PumpUntil([] { return MemoHas("Bob disconnected."); })) << Shown();
    EXPECT_EQ(chat_testing::RowColor(Form1->Memo1, 2), skin::kRed);
    EXPECT_TRUE(SlotUp(1));  // ours stays up
}

TEST_F(ChatPeers, EmptyingASlotClosesItsConnectionAndEndsAnAttempt) {
    StartWith({{20, "1 //aside"}});
    AddFriend("Bob", "127.0.0.1");
    AddFriend("Ann", "127.0.0.2");
    PutInSlot(0);
    ASSERT_TRUE(PumpUntil([] { return SelfSlotReady(1, "Bob join you!"); })) << Shown();
    // Taken out: his connection is closed, which the partner (here: we) sees.
    Form1->ListBox2.SetItemIndex(0);
    Form1->Image2Click(&Form1->Image2);
    ASSERT_TRUE(PumpUntil([] { return MemoHas("Bob disconnected."); })) << Shown();
    EXPECT_FALSE(SlotUp(1));

    // Put in and taken out again before the attempt is through: it never comes up.
    PutInSlot(0);
    Form1->ListBox2.SetItemIndex(0);
    Form1->Image2Click(&Form1->Image2);
    PumpFor(300);
    EXPECT_FALSE(SlotUp(1) || Form1->ClientSockets[1]->Connecting());

    // Refilled with another partner while Bob's attempt is under way: the slot ends up
    // connected to the new partner's address only.
    PutInSlot(0);
    Form1->ListBox2.SetItemIndex(0);
    Form1->Image2Click(&Form1->Image2);
    PutInSlot(1);
    ASSERT_EQ(Chat.ChatIPs[1], "127.0.0.2");
    ASSERT_TRUE(PumpUntil([] { return SlotUp(1); })) << Shown();
    PumpFor(200);
    EXPECT_EQ(Form1->ClientSockets[1]->Socket()->RemoteAddress(), "127.0.0.2");
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(ChatPeers, StrangersAndFriendsOutsideTheSlotsWannaChat) {
    StartWith({{20, "1 //aside"}});
    AddFriend("Cy", "127.0.0.6");
    RawPeer stranger("127.0.0.5"), cy("127.0.0.6");
    ASSERT_TRUE(stranger.Connect(TestPort()));
    ASSERT_TRUE(cy.Connect(TestPort()));
    ASSERT_TRUE(PumpUntil([] { return MemoHas("127.0.0.5 wanna chat!") && MemoHas("Cy wanna chat!"); })) << Shown();
    PumpFor(100);
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(SlotUp(k) || Form1->ClientSockets[k]->Connecting()) << k;
    EXPECT_EQ(Form1->Memo1.LineCount(), 2);
}

TEST_F(ChatPeers, ReceiveFilterByMode) {
    struct Case {
        const char* mode;
        bool stranger, friendOutside, partner;
    } cases[] = {
        {"0 //mode", false, false, true},
        {"1 //mode", false, true, true},
        {"2 //mode", true, true, true},
        {"5 //mode", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StartWith({{18, c.mode}, {16, "0 //time"}, {20, "1 //aside"}});
        AddFriend("Fred", "127.0.0.6");
        AddFriend("Pat", "127.0.0.7");
        PutInSlot(1);  // Pat is a chat partner
        RawPeer stranger("127.0.0.5"), fred("127.0.0.6"), pat("127.0.0.7");
        ASSERT_TRUE(stranger.Connect(TestPort()) && fred.Connect(TestPort()) && pat.Connect(TestPort()));
        ASSERT_TRUE(stranger.Send("one") && fred.Send("two") && pat.Send("three"));
        ASSERT_TRUE(PumpUntil([] { return MemoHas("Pat: three"); })) << Shown();
        PumpFor(200);
        EXPECT_EQ(MemoHas("127.0.0.5: one"), c.stranger);
        EXPECT_EQ(LogHas("[2024.05.01 18:30:05] 127.0.0.5: one"), c.stranger);
        EXPECT_EQ(MemoHas("Fred: two"), c.friendOutside);
        EXPECT_EQ(LogHas("[2024.05.01 18:30:05] Fred: two"), c.friendOutside);

        // A dropped sender who is then put into a slot is heard from his next line on.
        if (!c.friendOutside) {
            PutInSlot(0);
            ASSERT_TRUE(fred.Send("again"));
            ASSERT_TRUE(PumpUntil([] { return MemoHas("Fred: again"); })) << Shown();
        }
        DestroyForms();
    }
}

TEST_F(ChatPeers, ReceivedLineColours) {
    StartWith({{16, "0 //time"}, {20, "1 //aside"}});
    AddFriend("Green", "127.0.0.6");
    AddFriend("Broken", "127.0.0.7");
    Chat.FriendColors[1] = "00FF00";
    Chat.FriendColors[2] = "ZZZZZZ";  // only a hand-edited file holds such a colour
    RawPeer stranger("127.0.0.5"), green("127.0.0.6"), broken("127.0.0.7");
    ASSERT_TRUE(stranger.Connect(TestPort()) && green.Connect(TestPort()) && broken.Connect(TestPort()));
    // One sender at a time, so the rows come in a known order.
    const std::pair<RawPeer*, std::string> lines[] = {
        {&green, "Green: g"}, {&broken, "Broken: b"}, {&stranger, "127.0.0.5: s"}};
    for (const auto& [peer, row] : lines) {
        ASSERT_TRUE(peer->Send(row.substr(row.size() - 1)));
        ASSERT_TRUE(PumpUntil([&row = row] { return MemoHas(row); })) << Shown();
    }
    auto rowOf = [](const std::string& row) {
        const auto rows = Rows(Form4->Rich);
        return static_cast<int>(std::find(rows.begin(), rows.end(), row) - rows.begin());
    };
    EXPECT_EQ(chat_testing::RowColor(Form4->Rich, rowOf("Green: g")), skin::kGreen);
    EXPECT_EQ(chat_testing::RowColor(Form4->Rich, rowOf("Broken: b")), skin::kWhite);
    EXPECT_EQ(chat_testing::RowColor(Form4->Rich, rowOf("127.0.0.5: s")), skin::kWhite);
    EXPECT_TRUE(LogHas("[2024.05.01 18:30:05] Broken: b"));
    EXPECT_TRUE(testing_support::Failures().empty());

    Cfg.ColoredText = 0;
    ASSERT_TRUE(green.Send("w"));
    ASSERT_TRUE(PumpUntil([] { return MemoHas("Green: w"); })) << Shown();
    EXPECT_EQ(chat_testing::RowColor(Form4->Rich, rowOf("Green: w")), skin::kWhite);
}

TEST_F(ChatPeers, PrivateMessagesGoOnlyToTheTargets) {
    StartWith({{16, "0 //time"}, {20, "1 //aside"}});
    AddFriend("Bob", "127.0.0.1");
    AddFriend("Ann", "127.0.0.2");
    PutInSlot(0);
    PutInSlot(1);
    ASSERT_TRUE(PumpUntil([] { return SelfSlotReady(1, "Bob join you!") && SlotUp(2); })) << Shown();
    PumpFor(200);
    Chat.PmTargets = "2";
    Form1->ListBox2.SetItem(1, "*Ann [127.0.0.2]");

    Send("psst");
    PumpFor(300);
    Chat.PmTargets.clear();
    Send("all");
    PumpUntil([] { return Form1->Memo1.LineCount() == 6; }, 2000);
    // On loopback both slots' connections come from 127.0.0.1, so every line that
    // arrives is named Bob: the private line arrives once, the line to all twice.
    EXPECT_EQ(Rows(Form1->Memo1), (std::vector<std::string>{"Bob join you!", "Me to Ann: psst", "Bob: psst",
                                                            "Me: all", "Bob: all", "Bob: all"}));
}

// A game window stand-in for the notification: the game "in front" is a window the
// test owns.
class FrontGame : public gamelink::GameAccess {
public:
    explicit FrontGame(HWND window) : window_(window) {}
    gamelink::WindowHandle FindGameWindow() override { return reinterpret_cast<gamelink::WindowHandle>(window_); }
    bool WindowRectangle(gamelink::WindowHandle, gamelink::WindowRect&) override { return false; }
    gamelink::ProcessId ProcessOfWindow(gamelink::WindowHandle) override { return 0; }
    gamelink::ProcessHandle OpenGameProcess(gamelink::ProcessId) override { return 0; }
    bool Read(gamelink::ProcessHandle, std::uint32_t, void*, std::size_t) override { return false; }
    bool ProcessStartTime(gamelink::ProcessHandle, std::uint64_t&) override { return false; }
    bool WriteByte(gamelink::ProcessHandle, std::uint32_t, std::uint8_t) override { return false; }
    void Close(gamelink::ProcessHandle) override {}

private:
    HWND window_;
};

TEST_F(ChatPeers, FlashingStartsOnlyWhenTheLineWouldBeUnseen) {
    StartWith({{21, "1 //sound"}, {22, "1 //flash"}, {20, "1 //aside"}});
    HWND other = CreateWindowExA(0, "STATIC", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    FrontGame game(other);
    RawPeer peer("127.0.0.5");
    ASSERT_TRUE(peer.Connect(TestPort()));
    int sent = 0;
    auto receiveOne = [&] {
        const std::string text = "n" + std::to_string(++sent);
        ASSERT_TRUE(peer.Send(text));
        ASSERT_TRUE(PumpUntil([&] { return MemoHas("[18:30:05] 127.0.0.5: " + text); })) << Shown();
    };

    // The main window in front: no flashing.
    SetForegroundWindow(Form1->Handle());
    ASSERT_EQ(GetForegroundWindow(), Form1->Handle());
    receiveOne();
    EXPECT_FALSE(Form1->Timer4.Enabled());

    // Another program in front: the button flashes until the user looks.
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    receiveOne();
    EXPECT_TRUE(Form1->Timer4.Enabled());
    Form1->Timer4Timer(nullptr);
    EXPECT_EQ(Chat.FlashPhase, 1);
    EXPECT_TRUE(Form1->Timer4.Enabled());
    SetForegroundWindow(Form1->Handle());
    Form1->Timer4Timer(nullptr);
    EXPECT_FALSE(Form1->Timer4.Enabled());
    EXPECT_EQ(Chat.FlashPhase, 0);

    // The game in front with the overlay on: the user sees the line there.
    SetGameForTests(&game);
    SetForegroundWindow(other);
    Link.OverlayOn = 1;
    receiveOne();
    EXPECT_FALSE(Form1->Timer4.Enabled());
    // With the overlay off and the main window not minimised: still no flashing.
    Link.OverlayOn = 0;
    receiveOne();
    EXPECT_FALSE(Form1->Timer4.Enabled());
    // With the main window minimised it flashes.
    ShowWindow(Form1->Handle(), SW_MINIMIZE);
    SetForegroundWindow(other);
    receiveOne();
    EXPECT_TRUE(Form1->Timer4.Enabled());

    DestroyWindow(other);
}

// Bytes no copy of the program sends still come through whole: every byte above 127
// as it came, and a NUL (like every control character) as a blank, so the line goes
// on behind it and the notice after it keeps a line of its own.
TEST_F(ChatPeers, AwkwardBytesAreShownAndLogged) {
    StartWith({{16, "0 //time"}, {20, "1 //aside"}});
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c) high += static_cast<char>(c);
    {
        RawPeer stranger("127.0.0.5");
        ASSERT_TRUE(stranger.Connect(TestPort()));
        ASSERT_TRUE(stranger.Send(high + " end"));
        ASSERT_TRUE(PumpUntil([] { return LogLines().size() >= 2; })) << Shown();
        ASSERT_TRUE(stranger.Send(std::string("before\0after", 12)));
        ASSERT_TRUE(PumpUntil([] { return MemoHas("127.0.0.5: before after"); })) << Shown();
    }
    ASSERT_TRUE(PumpUntil([] { return MemoHas("127.0.0.5 disconnected."); })) << Shown();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "127.0.0.5 wanna chat!", "[2024.05.01 18:30:05] 127.0.0.5: " + high + " end",
                              "[2024.05.01 18:30:05] 127.0.0.5: before after", "127.0.0.5 disconnected."}));
    EXPECT_TRUE(testing_support::Failures().empty());
}

}  // namespace
