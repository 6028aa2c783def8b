#include "chat/logic/status_lines.h"

#include <utility>

#include "app/logic/skin.h"
#include "platform/logic/one_line_text.h"

namespace chat {

namespace {
// The first friend with the address, else the address itself.
std::string NameOfAddress(const ChatState& chat, int friendCount, const std::string& address) {
    if (address.empty()) return address;
    const int entry = FirstFriendWithAddress(chat, friendCount, address);
    return entry != 0 ? chat.FriendNames[entry] : address;
}

std::optional<StatusNotice> NoticeText(PeerEvent event, const ChatState& chat, int friendCount, int slot,
                                       const std::string& remoteAddress) {
    switch (event) {
    case PeerEvent::SlotError: {
        std::string name = slot >= 1 && slot <= kChatSlots ? chat.ChatNames[slot] : std::string();
        // The slot was emptied meanwhile: name whoever the connection reached.
        if (name.empty() && !remoteAddress.empty()) {
            const int entry = LastFriendWithAddress(chat, friendCount, remoteAddress);
            if (entry != 0) name = chat.FriendNames[entry];
        }
        if (name.empty()) name = remoteAddress;
        // An attempt that never came up for a slot emptied meanwhile: nothing to say.
        if (name.empty()) return std::nullopt;
        return StatusNotice{name + " is not responding.", skin::kRed, 0};
    }
    case PeerEvent::AcceptedError:
        return StatusNotice{NameOfAddress(chat, friendCount, remoteAddress) + " is offline.", skin::kRed, 0};
    case PeerEvent::PeerClosed:
        return StatusNotice{NameOfAddress(chat, friendCount, remoteAddress) + " disconnected.", skin::kRed, 0};
    case PeerEvent::PeerConnected: {
        const int k = SlotWithAddress(chat, remoteAddress);
        if (k != 0) return StatusNotice{chat.ChatNames[k] + " join you!", skin::kGreen, k};
        return StatusNotice{NameOfAddress(chat, friendCount, remoteAddress) + " wanna chat!", skin::kGreen, 0};
    }
    }
    return std::nullopt;
}

}  // namespace

std::optional<StatusNotice> NoticeFor(PeerEvent event, const ChatState& chat, int friendCount, int slot,
                                      const std::string& remoteAddress) {
    std::optional<StatusNotice> notice = NoticeText(event, chat, friendCount, slot, remoteAddress);
    // Names come from a hand-edited configuration file: a notice is one line.
    if (notice) notice->text = ui::OneLineText(std::move(notice->text));
    return notice;
}

bool LastLineRepeats(int lineCount, const std::string& lastLine, const std::string& previousLine) {
    return lineCount > 1 && lastLine == previousLine;
}

}  // namespace chat
