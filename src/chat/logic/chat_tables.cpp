/*
 * Keeps the friend table and the chat slots of a ChatState consistent. Friends are appended at
 * friendCount+1 and removed with later entries moving down; new partners take the first free slot,
 * and emptying a slot also drops its private-message digit. Targets are one digit character per
 * slot in PmTargets, read by IsTarget, SlotGetsLine and EchoName. Row matching compares the text
 * FriendRow builds, allowing the leading "*" of a target row. Address lookups feed IdentifySender,
 * whose result PassesReceiveFilter judges.
 */
#include "chat/logic/chat_tables.h"

#include <algorithm>

namespace chat {

namespace {
// Slots 1..7 become the characters '1'..'7'.
char SlotDigit(int slot) { return static_cast<char>('0' + slot); }
}  // namespace

std::string FriendRow(const std::string& name, const std::string& address) {
    return name + " [" + address + "]";
}

bool AddFriend(ChatState& chat, int friendCount, const std::string& name, const std::string& address) {
    // friendCount 99 gives entry 100, the last array cell; 100 or more and negative counts are
    // refused.
    if (friendCount < 0 || friendCount >= kMaxFriendCount) return false;
    const int entry = friendCount + 1;
    chat.FriendIPs[entry] = address;
    chat.FriendNames[entry] = name;
    chat.FriendColors[entry] = kNewFriendColor;
    return true;
}

void RemoveFriend(ChatState& chat, int entry, int friendCount) {
    // An entry out of range changes nothing. Example: with 3 friends, removing 2 copies entry 3
    // into 2 and clears entry 3.
    if (entry < 1 || entry > friendCount || friendCount > kMaxFriendCount) return;
    for (int j = entry; j < friendCount; ++j) {
        chat.FriendNames[j] = chat.FriendNames[j + 1];
        chat.FriendIPs[j] = chat.FriendIPs[j + 1];
        chat.FriendColors[j] = chat.FriendColors[j + 1];
    }
    chat.FriendNames[friendCount].clear();
    chat.FriendIPs[friendCount].clear();
    chat.FriendColors[friendCount].clear();
}

int SlotForNewPartner(const ChatState& chat, const std::string& address) {
    // Checked before any free slot is sought, so one address never takes two slots.
    for (int k = 1; k <= kChatSlots; ++k)
        if (chat.ChatIPs[k] == address) return 0;
    for (int k = 1; k <= kChatSlots; ++k)
        if (chat.ChatIPs[k].empty()) return k;
    return 0;
}

void EmptySlot(ChatState& chat, int slot) {
    if (slot < 1 || slot > kChatSlots) return;
    RemoveTargetDigit(chat.PmTargets, slot);
    chat.ChatIPs[slot].clear();
    chat.ChatNames[slot].clear();
}

void RemoveTargetDigit(std::string& pmTargets, int slot) {
    // std::erase removes every copy of the digit, not only the first.
    std::erase(pmTargets, SlotDigit(slot));
}

bool IsTarget(const std::string& pmTargets, int slot) {
    return pmTargets.find(SlotDigit(slot)) != std::string::npos;
}

int ChatRowOfFriend(const std::vector<std::string>& chatRows, const std::string& friendRow) {
    for (std::size_t k = 0; k < chatRows.size(); ++k)
        if (chatRows[k] == friendRow || chatRows[k] == "*" + friendRow) return static_cast<int>(k);
    return -1;
}

int FriendRowOfChatRow(const std::vector<std::string>& friendRows, const std::string& chatRow) {
    for (std::size_t i = 0; i < friendRows.size(); ++i)
        if (friendRows[i] == chatRow || "*" + friendRows[i] == chatRow) return static_cast<int>(i);
    return -1;
}

int FirstFriendWithAddress(const ChatState& chat, int friendCount, const std::string& address) {
    // Capped at the table size so the loop never indexes past entry 100.
    const int count = std::min(friendCount, kMaxFriendCount);
    for (int i = 1; i <= count; ++i)
        if (chat.FriendIPs[i] == address) return i;
    return 0;
}

int LastFriendWithAddress(const ChatState& chat, int friendCount, const std::string& address) {
    for (int i = std::min(friendCount, kMaxFriendCount); i >= 1; --i)
        if (chat.FriendIPs[i] == address) return i;
    return 0;
}

int SlotWithAddress(const ChatState& chat, const std::string& address) {
    for (int k = 1; k <= kChatSlots; ++k)
        if (!chat.ChatIPs[k].empty() && chat.ChatIPs[k] == address) return k;
    return 0;
}

Sender IdentifySender(const ChatState& chat, int friendCount, const std::string& address) {
    Sender sender;
    sender.name = address;
    sender.friendEntry = FirstFriendWithAddress(chat, friendCount, address);
    // A stranger keeps his address as the name.
    if (sender.friendEntry != 0) sender.name = chat.FriendNames[sender.friendEntry];
    sender.partner = SlotWithAddress(chat, address) != 0;
    return sender;
}

bool PassesReceiveFilter(int receiveMode, const Sender& sender) {
    switch (receiveMode) {
    case 2: return true;
    // Mode 1 example: a friend not in a slot passes, and so does a partner who is no friend.
    case 1: return sender.friendEntry != 0 || sender.partner;
    default: return sender.partner;
    }
}

bool SlotGetsLine(const ChatState& chat, int slot, bool rowEmpty) {
    if (rowEmpty) return false;
    // With no targets, every occupied slot gets the line.
    return chat.PmTargets.empty() || IsTarget(chat.PmTargets, slot);
}

std::string EchoName(const ChatState& chat, const std::string& userName) {
    if (chat.PmTargets.empty()) return userName;
    std::string name = userName + " to ";
    bool first = true;
    // Names follow slot order, not PmTargets order: targets "31" with A in slot 1 and C in slot 3
    // give "me to A, C".
    for (int k = 1; k <= kChatSlots; ++k) {
        if (!IsTarget(chat.PmTargets, k)) continue;
        if (!first) name += ", ";
        name += chat.ChatNames[k];
        first = false;
    }
    return name;
}

}  // namespace chat
