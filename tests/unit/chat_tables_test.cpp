/*
 * Checks the table helpers over ChatState. The friend list is kept as parallel name, address and
 * colour arrays numbered from 1. The seven chat slots each hold a partner's name and address, and
 * PmTargets holds one digit per chosen slot. Adding and removing friends keep the three arrays in
 * step, and a new partner goes into the first free slot. Rows of the two list views are matched
 * with or without the "*" target mark, and incoming senders are identified and filtered by receive
 * mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/logic/chat_tables.h"

namespace {

// The colour defaults to white text "FFFFFF" when a case gives none.
struct Friend {
    std::string name, ip, color = "FFFFFF";
};

// A friend table in list order, and partners put into slots (slot, friend entry).
ChatState Table(const std::vector<Friend>& friends, const std::vector<std::pair<int, int>>& slots = {},
                const std::string& targets = "") {
    ChatState chat;
    int i = 1;
    for (const Friend& f : friends) {
        chat.FriendNames[i] = f.name;
        chat.FriendIPs[i] = f.ip;
        chat.FriendColors[i] = f.color;
        ++i;
    }
    // A slot copies the name and address of the friend entry it refers to, so later edits to the
    // friend table do not reach it.
    for (auto [k, entry] : slots) {
        chat.ChatIPs[k] = chat.FriendIPs[entry];
        chat.ChatNames[k] = chat.FriendNames[entry];
    }
    chat.PmTargets = targets;
    return chat;
}

// AddFriend takes the current count and writes entry count+1. At count 100 it returns false and
// leaves the table unchanged.
TEST(ChatTables, AddFriendAppendsWhiteEntryAndRefusesTheHundredFirst) {
    ChatState chat;
    ASSERT_TRUE(chat::AddFriend(chat, 0, "Bob", "10.0.0.7"));
    EXPECT_EQ(chat.FriendNames[1], "Bob");
    EXPECT_EQ(chat.FriendIPs[1], "10.0.0.7");
    EXPECT_EQ(chat.FriendColors[1], "FFFFFF");
    EXPECT_EQ(chat::FriendRow("Bob", "10.0.0.7"), "Bob [10.0.0.7]");

    ASSERT_TRUE(chat::AddFriend(chat, 99, "Last", "1.1.1.1"));
    EXPECT_EQ(chat.FriendNames[100], "Last");
    // A full copy, so that the refused add can be shown to have changed nothing.
    ChatState before = chat;
    EXPECT_FALSE(chat::AddFriend(chat, 100, "Extra", "2.2.2.2"));
    EXPECT_EQ(chat.FriendNames, before.FriendNames);
    EXPECT_EQ(chat.FriendIPs, before.FriendIPs);
}

// Removing entry 1 of 3 shifts B and C up one place in all three arrays together.
TEST(ChatTables, RemoveFriendMovesTheOthersUpTogether) {
    ChatState chat = Table({{"A", "1.1.1.1", "111111"}, {"B", "2.2.2.2", "222222"}, {"C", "3.3.3.3", "333333"}});
    chat::RemoveFriend(chat, 1, 3);
    EXPECT_EQ(chat.FriendNames[1], "B");
    EXPECT_EQ(chat.FriendIPs[1], "2.2.2.2");
    EXPECT_EQ(chat.FriendColors[1], "222222");
    EXPECT_EQ(chat.FriendNames[2], "C");
    EXPECT_EQ(chat.FriendIPs[2], "3.3.3.3");
    EXPECT_EQ(chat.FriendColors[2], "333333");

    // Removing the last entry shifts nothing, so the earlier entries stay where they were.
    chat::RemoveFriend(chat, 2, 2);  // the last one
    EXPECT_EQ(chat.FriendNames[1], "B");

    // A full table checks that the shift runs up to kMaxFriendCount: entry 100 ends up in entry
    // 99.
    ChatState full;
    for (int i = 1; i <= kMaxFriendCount; ++i) full.FriendNames[i] = std::to_string(i);
    chat::RemoveFriend(full, 50, kMaxFriendCount);
    EXPECT_EQ(full.FriendNames[50], "51");
    EXPECT_EQ(full.FriendNames[99], "100");
}

TEST(ChatTables, SlotForNewPartner) {
    // Slot 2 is the only free one.
    ChatState chat = Table({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "5"}, {"F", "6"}, {"G", "7"},
                            {"H", "8"}},
                           {{1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    // Gives the first free slot, or 0 when the address is already in a slot or no slot is free.
    EXPECT_EQ(chat::SlotForNewPartner(chat, "8"), 2);
    EXPECT_EQ(chat::SlotForNewPartner(chat, "3"), 0);  // already in slot 3
    EXPECT_EQ(chat::SlotForNewPartner(chat, ""), 0);   // an empty address equals a free slot's
    chat.ChatIPs[2] = "2";
    EXPECT_EQ(chat::SlotForNewPartner(chat, "8"), 0);  // all seven occupied
    // On an empty state the first free slot is 1, since slots count from 1.
    EXPECT_EQ(chat::SlotForNewPartner(ChatState{}, "9"), 1);
}

// Emptying slot 5 clears its name and address and drops every "5" from PmTargets, so "525" becomes
// "2".
TEST(ChatTables, EmptySlotRemovesItsTargetDigit) {
    ChatState chat = Table({{"Bob", "10.0.0.7"}, {"Ann", "10.0.0.8"}}, {{2, 1}, {5, 2}}, "525");
    chat::EmptySlot(chat, 5);
    EXPECT_EQ(chat.PmTargets, "2");
    EXPECT_EQ(chat.ChatIPs[5], "");
    EXPECT_EQ(chat.ChatNames[5], "");
    EXPECT_EQ(chat.ChatIPs[2], "10.0.0.7");
    EXPECT_TRUE(chat::IsTarget(chat.PmTargets, 2));
    EXPECT_FALSE(chat::IsTarget(chat.PmTargets, 5));
}

// ChatRowOfFriend finds the chat row that equals the friend row, with or without a leading "*";
// part of a name such as "Bo" or "ob" does not count. FriendRowOfChatRow strips one leading "*"
// and returns the first equal friend row, or -1. A second "*" is not stripped.
TEST(ChatTables, SelectionSyncMatchesRowsWithAndWithoutStar) {
    const std::vector<std::string> chatRows = {"", "*Bob [10.0.0.7]", "Ann [10.0.0.8]", "", "", "", ""};
    EXPECT_EQ(chat::ChatRowOfFriend(chatRows, "Bob [10.0.0.7]"), 1);
    EXPECT_EQ(chat::ChatRowOfFriend(chatRows, "Ann [10.0.0.8]"), 2);
    EXPECT_EQ(chat::ChatRowOfFriend(chatRows, "Bo [10.0.0.7]"), -1);
    EXPECT_EQ(chat::ChatRowOfFriend(chatRows, "ob [10.0.0.7]"), -1);

    const std::vector<std::string> friendRows = {"Cy [1.1.1.1]", "Bob [10.0.0.7]", "Bob [10.0.0.7]"};
    EXPECT_EQ(chat::FriendRowOfChatRow(friendRows, "*Bob [10.0.0.7]"), 1);  // the first of two equal rows
    EXPECT_EQ(chat::FriendRowOfChatRow(friendRows, "Bob [10.0.0.7]"), 1);
    EXPECT_EQ(chat::FriendRowOfChatRow(friendRows, "Renamed [10.0.0.7]"), -1);
    EXPECT_EQ(chat::FriendRowOfChatRow(friendRows, "**Bob [10.0.0.7]"), -1);
}

TEST(ChatTables, SenderAndReceiveFilter) {
    // Bob is a friend in slot 1; Cy a friend outside the slots; "10.0.0.9" is named
    // like his own address.
    const ChatState chat =
        Table({{"Bob", "10.0.0.17"}, {"Cy", "10.0.0.2"}, {"Bob2", "10.0.0.17"}, {"10.0.0.9", "10.0.0.9"}}, {{1, 1}});
    struct Case {
        std::string address;
        std::string name;
        int entry;
        bool partner;
        bool passes[4];  // ReceiveMode 0, 1, 2, 7
    };
    const Case cases[] = {
        {"10.0.0.17", "Bob", 1, true, {true, true, true, true}},
        {"10.0.0.2", "Cy", 2, false, {false, true, true, false}},
        {"10.0.0.1", "10.0.0.1", 0, false, {false, false, true, false}},  // part of a partner's address
        {"10.0.0.9", "10.0.0.9", 4, false, {false, true, true, false}},
    };
    // As the cases show: mode 0 passes partners only, 1 passes partners and friends, 2 passes
    // everyone, and 7 behaves like 0.
    const int modes[] = {0, 1, 2, 7};
    for (const Case& c : cases) {
        // The 4 is the friend count. Only entries up to it are searched, as the check with a count
        // of 1 after the loop shows.
        const chat::Sender s = chat::IdentifySender(chat, 4, c.address);
        EXPECT_EQ(s.name, c.name) << c.address;
        EXPECT_EQ(s.friendEntry, c.entry) << c.address;
        EXPECT_EQ(s.partner, c.partner) << c.address;
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(chat::PassesReceiveFilter(modes[m], s), c.passes[m]) << c.address << " mode " << modes[m];
    }
    // Friends above the count are not read.
    EXPECT_EQ(chat::IdentifySender(chat, 1, "10.0.0.2").friendEntry, 0);
}

// With no targets, the echo is the bare user name. With targets, EchoName appends " to " and the
// target partners' names in slot order, joined by ", ". With the third argument false, only target
// slots get the line.
TEST(ChatTables, SendTargetsAndEchoName) {
    ChatState chat = Table({{"Bob", "10.0.0.7"}, {"Ann", "10.0.0.8"}, {"Cy", "10.0.0.9"}}, {{2, 1}, {5, 2}, {6, 3}});
    EXPECT_EQ(chat::EchoName(chat, "Me"), "Me");
    EXPECT_TRUE(chat::SlotGetsLine(chat, 2, false));
    EXPECT_FALSE(chat::SlotGetsLine(chat, 1, true));

    chat.PmTargets = "52";  // Ann chosen before Bob: the echo keeps slot order
    EXPECT_EQ(chat::EchoName(chat, "Me"), "Me to Bob, Ann");
    EXPECT_EQ(chat::EchoName(chat, ""), " to Bob, Ann");
    EXPECT_TRUE(chat::SlotGetsLine(chat, 2, false));
    EXPECT_TRUE(chat::SlotGetsLine(chat, 5, false));
    EXPECT_FALSE(chat::SlotGetsLine(chat, 6, false));
    EXPECT_FALSE(chat::SlotGetsLine(chat, 5, true));

    chat.PmTargets = "6";
    EXPECT_EQ(chat::EchoName(chat, "Me"), "Me to Cy");
}

}  // namespace
