#pragma once
// Connection notices: which line, if any, a socket event shows, and whom it names.
#include <cstdint>
#include <optional>
#include <string>

#include "chat/logic/chat_tables.h"

namespace chat {

enum class PeerEvent {
    SlotError,       // error on a chat slot's own connection (attempt failed, send failed)
    AcceptedError,   // error on a connection a peer opened to us
    PeerConnected,   // a peer connected to our listening socket
    PeerClosed,      // a peer closed the connection it had opened to us
};

struct StatusNotice {
    std::string text;
    std::uint32_t color = 0;  // $BBGGRR
    int connectBackSlot = 0;  // slot to connect back to after showing the line; 0: none
};

// `slot` is the slot whose connection raised a SlotError (ignored otherwise);
// `remoteAddress` the connection's peer address, empty while it is not up. The notice is
// one line: control characters of a name become blanks.
std::optional<StatusNotice> NoticeFor(PeerEvent event, const ChatState& chat, int friendCount, int slot,
                                      const std::string& remoteAddress);

// The repeat collapse: a box drops its last line when it equals, byte for byte, the
// line before it.
bool LastLineRepeats(int lineCount, const std::string& lastLine, const std::string& previousLine);

}  // namespace chat
