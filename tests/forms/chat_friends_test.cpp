// The friend list and the chat list in-process: adding, the key filters, putting
// friends into chat slots and taking them out, the selection sync and the list
// buttons' looks, deleting. Putting a friend in starts a connection attempt, so the
// program listens on the test's own port.
#include <gtest/gtest.h>

#include "chat/logic/chat_tables.h"
#include "forms/chat_fixture.h"

namespace {

using chat_testing::ChatFixture;

class ChatFriends : public ChatFixture {
protected:
    // The three list buttons show the enabled (3, 5, 7) or disabled (9, 10, 11) looks.
    static void ExpectLooks(bool enabled) {
        EXPECT_EQ(Form1->Image2.Picture(), Form1->BL1[enabled ? 3 : 9]);
        EXPECT_EQ(Form1->Image6.Picture(), Form1->BL1[enabled ? 5 : 10]);
        EXPECT_EQ(Form1->Image3.Picture(), Form1->BL1[enabled ? 7 : 11]);
    }
    static std::vector<std::string> ChatRows() {
        std::vector<std::string> rows;
        for (int i = 0; i < Form1->ListBox2.Count(); ++i) rows.push_back(Form1->ListBox2.Item(i));
        return rows;
    }
};

TEST_F(ChatFriends, AddingAppendsARowWithWhiteColourAndLeavesTheFileAlone) {
    StartWith();
    const std::string fileBefore = ReadConfig();
    AddFriend("Bob", "10.0.0.7");
    ASSERT_EQ(Form1->ListBox1.Count(), 1);
    EXPECT_EQ(Form1->ListBox1.Item(0), "Bob [10.0.0.7]");
    EXPECT_EQ(Chat.FriendNames[1], "Bob");
    EXPECT_EQ(Chat.FriendIPs[1], "10.0.0.7");
    EXPECT_EQ(Chat.FriendColors[1], "FFFFFF");
    EXPECT_EQ(Form1->Edit2.Text(), "");
    EXPECT_EQ(Form1->Edit3.Text(), "");
    EXPECT_EQ(Form1->Image1.Picture(), Form1->BL1[2]);  // both fields empty again
    EXPECT_EQ(ReadConfig(), fileBefore);
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), -1);
    EXPECT_EQ(Form1->ListBox2.ItemIndex(), -1);

    // Either field empty: nothing happens.
    Form1->Edit2.SetText("Ann");
    Form1->Image1Click(&Form1->Image1);
    Form1->Edit2.SetText("");
    Form1->Edit3.SetText("1.2.3.4");
    Form1->Image1Click(&Form1->Image1);
    EXPECT_EQ(Form1->ListBox1.Count(), 1);
    EXPECT_EQ(Form1->Edit3.Text(), "1.2.3.4");
}

TEST_F(ChatFriends, TheHundredAndFirstFriendIsRefusedSilently) {
    std::vector<std::string> friends;
    for (int i = 1; i <= 100; ++i) friends.push_back("F" + std::to_string(i) + "/10.0.1." + std::to_string(i) + "/$FFFFFF");
    StartWith({}, friends);
    ASSERT_EQ(Form1->ListBox1.Count(), 100);
    AddFriend("Extra", "10.9.9.9");
    EXPECT_EQ(Form1->ListBox1.Count(), 100);
    EXPECT_EQ(Form1->ListBox1.Item(99), "F100 [10.0.1.100]");
    EXPECT_EQ(Form1->Edit2.Text(), "Extra");  // kept for the user to see it was not taken
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(ChatFriends, KeyFiltersOfTheNameAndAddressFields) {
    StartWith();
    Form1->Edit2.SetText("");
    Form1->Edit3.SetText("");
    TypeKeys(Form1->Edit2, "john doe/[x]");
    EXPECT_EQ(Form1->Edit2.Text(), "john_doex");
    TypeKeys(Form1->Edit2, "abcdefghij");  // stops at 15
    EXPECT_EQ(Form1->Edit2.Text(), "john_doexabcdef");
    TypeKeys(Form1->Edit2, "\b\bZ");
    EXPECT_EQ(Form1->Edit2.Text(), "john_doexabcdZ");

    // A typed character goes to the end even with the insertion point elsewhere.
    SendMessageA(Form1->Edit0.Handle(), EM_SETSEL, 0, 0);
    TypeKeys(Form1->Edit0, "!");
    EXPECT_EQ(Form1->Edit0.Text(), "Me!");

    TypeKeys(Form1->Edit3, "10,0,0,7x");
    EXPECT_EQ(Form1->Edit3.Text(), "10.0.0.7");
}

TEST_F(ChatFriends, PuttingInFillsTheFirstFreeSlotAndSelectsItsRow) {
    StartWith();
    for (int i = 1; i <= 8; ++i) AddFriend("F" + std::to_string(i), "10.0.2." + std::to_string(i));
    for (int row = 0; row < 7; ++row) PutInSlot(row);
    EXPECT_EQ(ChatRows()[6], "F7 [10.0.2.7]");

    // All seven occupied: an eighth friend is refused.
    PutInSlot(7);
    EXPECT_EQ(chat::SlotWithAddress(Chat, "10.0.2.8"), 0);

    // Slot 2 emptied is the only free slot: the eighth friend goes there.
    Form1->ListBox2.SetItemIndex(1);
    Form1->Image2Click(&Form1->Image2);
    EXPECT_EQ(Form1->ListBox2.Item(1), "");
    EXPECT_EQ(Chat.ChatIPs[2], "");
    EXPECT_EQ(Form1->ListBox2.ItemIndex(), -1);
    PutInSlot(7);
    EXPECT_EQ(Form1->ListBox2.Item(1), "F8 [10.0.2.8]");
    EXPECT_EQ(Chat.ChatIPs[2], "10.0.2.8");
    EXPECT_EQ(Chat.ChatNames[2], "F8");
    EXPECT_EQ(Form1->ListBox2.ItemIndex(), 1);
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), 7);
    // Its connection attempt started at once, to his address on the chat port.
    EXPECT_EQ(Form1->ClientSockets[2]->Address(), "10.0.2.8");
    EXPECT_EQ(Form1->ClientSockets[2]->Port(), chat_testing::TestPort());
    EXPECT_TRUE(Form1->ClientSockets[2]->Connecting() || Form1->ClientSockets[2]->Active());
}

TEST_F(ChatFriends, AnAddressStandsInOneSlotOnly) {
    StartWith();
    AddFriend("Bob", "10.0.0.7");
    AddFriend("Ann", "10.0.0.7");
    PutInSlot(0);
    PutInSlot(1);
    EXPECT_EQ(ChatRows(), (std::vector<std::string>{"Bob [10.0.0.7]", "", "", "", "", "", ""}));
    // A friend with an empty address (possible only through the file) never goes in.
    DestroyForms();
    StartWith({}, {"Nobody/$FFFFFF"});
    PutInSlot(0);
    EXPECT_EQ(ChatRows(), std::vector<std::string>(7, ""));
}

TEST_F(ChatFriends, PressesSyncTheTwoListsAndTheButtonLooks) {
    StartWith();
    AddFriend("Bob", "10.0.0.7");
    AddFriend("Ann", "10.0.0.8");
    AddFriend("Cy", "10.0.0.9");
    PutInSlot(0);  // Bob in slot 1
    PutInSlot(2);  // Cy in slot 2
    // Cy is a private-message target.
    Chat.PmTargets = "2";
    Form1->ListBox2.SetItem(1, "*Cy [10.0.0.9]");
    Form1->ListBox1.SetItemIndex(-1);
    Form1->ListBox2.SetItemIndex(-1);

    ClickRow(Form1->ListBox1, 2);  // Cy: his starred chat row is selected
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), 2);
    EXPECT_EQ(Form1->ListBox2.ItemIndex(), 1);
    ExpectLooks(true);

    ClickRow(Form1->ListBox1, 1);  // Ann is in no slot
    EXPECT_EQ(Form1->ListBox2.ItemIndex(), -1);
    ExpectLooks(true);

    ClickRow(Form1->ListBox2, 3);  // an empty chat row
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), -1);
    ExpectLooks(false);

    ClickRow(Form1->ListBox2, 1);  // Cy's starred row selects Cy
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), 2);
    ExpectLooks(true);

    // A friend renamed after he was put in: pressing his chat row selects nobody and
    // leaves the looks as they were.
    Form1->ListBox1.SetItem(0, "Robert [10.0.0.7]");
    ClickRow(Form1->ListBox2, 0);
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), -1);
    ExpectLooks(true);
}

TEST_F(ChatFriends, DoubleClicksAndKeysTakeOutAndPutIn) {
    StartWith();
    AddFriend("Bob", "10.0.0.7");
    AddFriend("Ann", "10.0.0.8");
    PutInSlot(1);  // Ann in slot 1
    PutInSlot(0);  // Bob in slot 2
    Chat.PmTargets = "12";
    Form1->ListBox1.SetItemIndex(-1);
    Form1->ListBox2.SetItemIndex(-1);

    DoubleClickRow(Form1->ListBox1, 1);  // Ann out
    EXPECT_EQ(Form1->ListBox2.Item(0), "");
    EXPECT_EQ(Chat.ChatIPs[1], "");
    EXPECT_EQ(Chat.PmTargets, "2");
    EXPECT_FALSE(Form1->ClientSockets[1]->Active() || Form1->ClientSockets[1]->Connecting());

    DoubleClickRow(Form1->ListBox1, 1);  // and in again, into the first free slot
    EXPECT_EQ(Form1->ListBox2.Item(0), "Ann [10.0.0.8]");

    // Backspace in the chat list takes the selected partner out and shows the
    // enabled looks; Enter in the friend list puts him back.
    Form1->ListBox2.SetItemIndex(1);
    TypeKeys(Form1->ListBox2, "\b");
    EXPECT_EQ(Form1->ListBox2.Item(1), "");
    ExpectLooks(true);
    Form1->ListBox1.SetItemIndex(0);
    Form1->ListBox2.SetItemIndex(-1);
    TypeKeys(Form1->ListBox1, "\r");
    EXPECT_EQ(Form1->ListBox2.Item(1), "Bob [10.0.0.7]");

    // Nothing selected, or an empty chat row: nothing happens.
    const auto rows = ChatRows();
    Form1->ListBox1.SetItemIndex(-1);
    Form1->ListBox2.SetItemIndex(-1);
    TypeKeys(Form1->ListBox1, "\r");
    TypeKeys(Form1->ListBox2, "\b");
    Form1->ListBox2.SetItemIndex(4);
    Form1->ListBox2Click(&Form1->ListBox2);
    EXPECT_EQ(ChatRows(), rows);
}

TEST_F(ChatFriends, DeletingTheFirstOfThreeMovesTheOthersUpAndRewritesTheFile) {
    StartWith({}, {"Ann/10.0.0.1/$FF0000", "Bob/10.0.0.2/$00FF00", "Cy/10.0.0.3/$0000FF"});
    PutInSlot(0);  // Ann in slot 1
    ClickRow(Form1->ListBox1, 0);
    ASSERT_EQ(Form1->ListBox2.ItemIndex(), 0);
    Form1->friendDELClick(&Form1->Image3);

    ASSERT_EQ(Form1->ListBox1.Count(), 2);
    EXPECT_EQ(Form1->ListBox1.Item(0), "Bob [10.0.0.2]");
    EXPECT_EQ(Form1->ListBox1.Item(1), "Cy [10.0.0.3]");
    EXPECT_EQ(Chat.FriendNames[1], "Bob");
    EXPECT_EQ(Chat.FriendIPs[1], "10.0.0.2");
    EXPECT_EQ(Chat.FriendColors[1], "00FF00");
    EXPECT_EQ(Chat.FriendColors[2], "0000FF");
    // Her chat slot was emptied with her.
    EXPECT_EQ(Form1->ListBox2.Item(0), "");
    EXPECT_EQ(Chat.ChatIPs[1], "");
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), -1);
    ExpectLooks(false);

    const auto lines = SplitLines(ReadConfig());
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[25].rfind("Bob/10.0.0.2/", 0), 0u);
    EXPECT_EQ(lines[26].rfind("Cy/10.0.0.3/", 0), 0u);
}

TEST_F(ChatFriends, ArrowKeysMoveOneListWithoutTheSync) {
    StartWith({}, {"A/10.0.0.1/$FFFFFF", "B/10.0.0.2/$FFFFFF"});
    PutInSlot(0);
    PutInSlot(1);
    ClickRow(Form1->ListBox2, 0);  // A's chat row selects A
    ASSERT_EQ(Form1->ListBox1.ItemIndex(), 0);
    PressKey(Form1->ListBox2, VK_DOWN);  // to B's chat row; the friend list stays on A
    ASSERT_EQ(Form1->ListBox2.ItemIndex(), 1);
    ASSERT_EQ(Form1->ListBox1.ItemIndex(), 0);

    Form1->friendDELClick(&Form1->Image3);  // deletes A and empties B's slot
    ASSERT_EQ(Form1->ListBox1.Count(), 1);
    EXPECT_EQ(Form1->ListBox1.Item(0), "B [10.0.0.2]");
    EXPECT_EQ(Form1->ListBox2.Item(0), "A [10.0.0.1]");
    EXPECT_EQ(Form1->ListBox2.Item(1), "");
}

TEST_F(ChatFriends, TwoEqualRowsSelectTheFirstFriend) {
    StartWith({}, {"Bob/10.0.0.7/$FFFFFF", "Bob/10.0.0.7/$FFFFFF"});
    PutInSlot(1);
    ClickRow(Form1->ListBox2, 0);
    EXPECT_EQ(Form1->ListBox1.ItemIndex(), 0);
}

}  // namespace
