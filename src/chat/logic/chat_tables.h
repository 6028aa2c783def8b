#pragma once
// The friend table and the seven chat slots, and the rules that read and change them.
// Friends are numbered 1..100 in the order of the friend list (row i-1 is entry i);
// the number of friends is the friend list's row count, passed in as `friendCount`.
// Slots are numbered 1..7; a slot is occupied exactly when its address is not empty.
// Texts are compared whole, byte for byte.
#include <array>
#include <string>
#include <vector>

inline constexpr int kMaxFriendCount = 100;
inline constexpr int kChatSlots = 7;

struct ChatState {
    // Entry i (1..100) is the friend of ListBox1's row i-1; entries above the row
    // count are never read.
    std::array<std::string, kMaxFriendCount + 1> FriendNames, FriendIPs, FriendColors;
    int ChatSlotCount = kChatSlots;
    // Slot k (1..7): the partner's address and name, copied in when he is put in.
    std::array<std::string, kChatSlots + 1> ChatIPs, ChatNames;
    std::string PmTargets;  // digits of the private-message target slots, in the order chosen
    int FlashPhase = 0;     // taskbar flashing: 1 while the button shows its flashed look
};

namespace chat {

inline constexpr char kNewFriendColor[] = "FFFFFF";

// A friend list row: name + " [" + address + "]".
std::string FriendRow(const std::string& name, const std::string& address);

// Appends a friend as entry friendCount+1 with the white colour text; false, and
// nothing changed, when the table is full.
bool AddFriend(ChatState& chat, int friendCount, const std::string& name, const std::string& address);
// Removes entry `entry` (1..friendCount): the entries after it move down one place.
void RemoveFriend(ChatState& chat, int entry, int friendCount);

// The slot a newly picked friend with this address goes into: the first free one;
// 0 when his address already stands in a slot (an empty address equals a free
// slot's) or no slot is free.
int SlotForNewPartner(const ChatState& chat, const std::string& address);
// Frees slot k: its address, name and private-message digit go.
void EmptySlot(ChatState& chat, int slot);
// Removes every occurrence of slot k's digit from the targets.
void RemoveTargetDigit(std::string& pmTargets, int slot);
bool IsTarget(const std::string& pmTargets, int slot);

// Selection sync between the two lists: the chat row (0-based) that shows this friend
// row, with or without the target "*"; the first friend row (0-based) that a chat row
// shows. -1 when there is none.
int ChatRowOfFriend(const std::vector<std::string>& chatRows, const std::string& friendRow);
int FriendRowOfChatRow(const std::vector<std::string>& friendRows, const std::string& chatRow);

// First and last friend (1..friendCount) with this address; 0 when there is none.
int FirstFriendWithAddress(const ChatState& chat, int friendCount, const std::string& address);
int LastFriendWithAddress(const ChatState& chat, int friendCount, const std::string& address);
// The first occupied slot with this address; 0 when there is none.
int SlotWithAddress(const ChatState& chat, const std::string& address);

// The sender of a received line, known only by the connection's remote address.
struct Sender {
    std::string name;      // the first friend's name with this address, else the address
    int friendEntry = 0;   // that friend's entry, 0 for a stranger
    bool partner = false;  // the address stands in an occupied chat slot
};
Sender IdentifySender(const ChatState& chat, int friendCount, const std::string& address);

// ReceiveMode 2: everybody; 1: friends and chat partners; 0 and any other value: only
// chat partners.
bool PassesReceiveFilter(int receiveMode, const Sender& sender);

// Whether a line goes out on slot k: the slot is occupied (its row not empty) and,
// while there are targets, one of them.
bool SlotGetsLine(const ChatState& chat, int slot, bool rowEmpty);
// The name of the own echo: the user's name, and while there are targets " to " and
// their names in slot order, joined by ", ".
std::string EchoName(const ChatState& chat, const std::string& userName);

}  // namespace chat
