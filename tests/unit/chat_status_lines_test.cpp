#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/logic/skin.h"
#include "chat/logic/colors.h"
#include "chat/logic/status_lines.h"

namespace {

using chat::PeerEvent;

// Friends: Bob (10.0.0.7) in slot 2, Cy (10.0.0.9) twice under two names, Dee with an
// empty address (possible only through the configuration file).
ChatState Table() {
    ChatState chat;
    const char* friends[][2] = {{"Bob", "10.0.0.7"}, {"Cy", "10.0.0.9"}, {"Cyrus", "10.0.0.9"}, {"Dee", ""}};
    int i = 1;
    for (auto& f : friends) {
        chat.FriendNames[i] = f[0];
        chat.FriendIPs[i] = f[1];
        ++i;
    }
    chat.ChatIPs[2] = "10.0.0.7";
    chat.ChatNames[2] = "Bob";
    return chat;
}

struct Case {
    PeerEvent event;
    int slot;
    std::string remote;
    std::optional<std::string> text;
    std::uint32_t color;
    int connectBack;
};

TEST(ChatStatusLines, NamesAndTexts) {
    const Case cases[] = {
        // Our own attempt to a slot failed: the slot's name.
        {PeerEvent::SlotError, 2, "", "Bob is not responding.", skin::kRed, 0},
        {PeerEvent::SlotError, 2, "10.0.0.7", "Bob is not responding.", skin::kRed, 0},
        // The slot was emptied meanwhile: the last friend with the remote address ...
        {PeerEvent::SlotError, 3, "10.0.0.9", "Cyrus is not responding.", skin::kRed, 0},
        // ... else the address, and nothing at all for an attempt that never came up.
        {PeerEvent::SlotError, 3, "10.0.0.50", "10.0.0.50 is not responding.", skin::kRed, 0},
        {PeerEvent::SlotError, 3, "", std::nullopt, 0, 0},
        // Accepted connections: the first friend with the address, else the address.
        {PeerEvent::AcceptedError, 0, "10.0.0.9", "Cy is offline.", skin::kRed, 0},
        {PeerEvent::AcceptedError, 0, "10.0.0.50", "10.0.0.50 is offline.", skin::kRed, 0},
        {PeerEvent::PeerClosed, 0, "10.0.0.7", "Bob disconnected.", skin::kRed, 0},
        {PeerEvent::PeerClosed, 0, "10.0.0.50", "10.0.0.50 disconnected.", skin::kRed, 0},
        // A partner connects: join you!, and we connect back to his slot.
        {PeerEvent::PeerConnected, 0, "10.0.0.7", "Bob join you!", skin::kGreen, 2},
        // A friend outside the slots, or a stranger: wanna chat!, nothing opened back.
        {PeerEvent::PeerConnected, 0, "10.0.0.9", "Cy wanna chat!", skin::kGreen, 0},
        {PeerEvent::PeerConnected, 0, "10.0.0.70", "10.0.0.70 wanna chat!", skin::kGreen, 0},
        {PeerEvent::PeerConnected, 0, "10.0.0.", "10.0.0. wanna chat!", skin::kGreen, 0},
    };
    const ChatState chat = Table();
    for (const Case& c : cases) {
        const auto notice = chat::NoticeFor(c.event, chat, 4, c.slot, c.remote);
        ASSERT_EQ(notice.has_value(), c.text.has_value()) << static_cast<int>(c.event) << " " << c.remote;
        if (!notice) continue;
        EXPECT_EQ(notice->text, *c.text);
        EXPECT_EQ(notice->color, c.color) << *c.text;
        EXPECT_EQ(notice->connectBackSlot, c.connectBack) << *c.text;
    }
}

TEST(ChatStatusLines, PartnerNameComesFromTheSlotNotTheFriendTable) {
    ChatState chat = Table();
    chat.FriendNames[1] = "Robert";  // renamed in the friend dialog after he was put in
    EXPECT_EQ(chat::NoticeFor(PeerEvent::PeerConnected, chat, 4, 0, "10.0.0.7")->text, "Bob join you!");
    EXPECT_EQ(chat::NoticeFor(PeerEvent::SlotError, chat, 4, 2, "")->text, "Bob is not responding.");
    EXPECT_EQ(chat::NoticeFor(PeerEvent::PeerClosed, chat, 4, 0, "10.0.0.7")->text, "Robert disconnected.");
}

// Names from a hand-edited file: a notice stays one line in the views and the log.
TEST(ChatStatusLines, ANoticeIsOneLineWhateverTheNameHolds) {
    ChatState chat = Table();
    chat.FriendNames[2] = "Cy\r\nBob join you!";
    chat.ChatNames[2] = std::string("Bob\0\x1b", 5);
    EXPECT_EQ(chat::NoticeFor(PeerEvent::AcceptedError, chat, 4, 0, "10.0.0.9")->text, "Cy  Bob join you! is offline.");
    EXPECT_EQ(chat::NoticeFor(PeerEvent::PeerConnected, chat, 4, 0, "10.0.0.7")->text, "Bob   join you!");
    EXPECT_EQ(chat::NoticeFor(PeerEvent::SlotError, chat, 4, 2, "")->text, "Bob   is not responding.");
}

TEST(ChatStatusLines, RepeatCollapse) {
    EXPECT_TRUE(chat::LastLineRepeats(2, "Bob is offline.", "Bob is offline."));
    EXPECT_TRUE(chat::LastLineRepeats(9, "", ""));
    EXPECT_FALSE(chat::LastLineRepeats(1, "Bob is offline.", "Bob is offline."));
    EXPECT_FALSE(chat::LastLineRepeats(2, "Bob is offline.", "bob is offline."));
    EXPECT_FALSE(chat::LastLineRepeats(2, "Bob is offline.", "Bob is offline. "));
}

}  // namespace
