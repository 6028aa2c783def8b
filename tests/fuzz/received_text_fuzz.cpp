// Random bytes where the chat meets outside input (fuzz_run.h: budget, seed, report):
// received lines from friends and strangers whose names come from a hand-edited
// configuration file, the own echo, connection notices, and lines typed in the game
// from random key tables. No line shown or logged may hold a byte below 32: such a
// byte would split a line in the views or forge one in the chat log.
#include <optional>
#include <string>

#include "app/logic/skin.h"
#include "chat/logic/chat_lines.h"
#include "chat/logic/chat_tables.h"
#include "chat/logic/status_lines.h"
#include "fuzz/fuzz_run.h"
#include "gamelink/logic/game_clock.h"
#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/typing_keys.h"
#include "platform/logic/local_time.h"
#include "platform/logic/one_line_text.h"

namespace {

using fuzz::Below;
using fuzz::OneIn;

// Bytes that break lines or end texts, often; any byte otherwise.
char RandomByte() {
    // One draw in three takes from this list of line breaks, the text-ending zero, tab, escape,
    // unit separator and four printable characters, so the bytes that can split a line turn up far
    // more often than fuzz::AnyByte alone would give them.
    const char risky[] = {'\r', '\n', '\0', '\t', '\x1b', '\x1f', ' ', '[', ']', ':'};
    return OneIn(3) ? risky[Below(sizeof risky)] : fuzz::AnyByte();
}

// The length is drawn from 0 to `most` inclusive, so empty strings occur too; for example, `most`
// 12 gives lengths 0 through 12.
std::string RandomBytes(std::size_t most) {
    std::string text(Below(most + 1), ' ');
    for (char& c : text) c = RandomByte();
    return text;
}

std::string RandomAddress() { return "10.0.0." + std::to_string(Below(6)); }

// The chat tables are used from index 1 upward here, and `friendCount` says how many friend
// entries are filled.
struct World {
    ChatState chat;
    int friendCount = 0;
    std::string userName;
};

// Between 0 and 5 friends get random names and addresses. Each chat slot, with even odds, copies
// the name and address of a random friend, so two slots may share one friend. About half of the
// filled slots also append the character '0' + k to PmTargets.
World RandomWorld() {
    World w;
    w.friendCount = static_cast<int>(Below(6));
    for (int i = 1; i <= w.friendCount; ++i) {
        w.chat.FriendNames[static_cast<std::size_t>(i)] = RandomBytes(12);
        w.chat.FriendIPs[static_cast<std::size_t>(i)] = RandomAddress();
    }
    for (int k = 1; k <= kChatSlots; ++k) {
        // With no friends there is nothing to copy, so every chat slot stays empty.
        if (OneIn(2) || w.friendCount == 0) continue;
        const auto f = static_cast<std::size_t>(1 + Below(static_cast<std::size_t>(w.friendCount)));
        w.chat.ChatNames[static_cast<std::size_t>(k)] = w.chat.FriendNames[f];
        w.chat.ChatIPs[static_cast<std::size_t>(k)] = w.chat.FriendIPs[f];
        if (OneIn(2)) w.chat.PmTargets += static_cast<char>('0' + k);
    }
    w.userName = RandomBytes(12);
    return w;
}

// Builds the failure report: the input that led to the line, the user name, and each friend as
// [name/address].
std::string Describe(const World& w, const std::string& what) {
    std::string text = what + "\nuser=" + w.userName + "\nfriends:";
    for (int i = 1; i <= w.friendCount; ++i)
        text += " [" + w.chat.FriendNames[static_cast<std::size_t>(i)] + "/" +
                w.chat.FriendIPs[static_cast<std::size_t>(i)] + "]";
    return text;
}

// The cast matters because char may be signed: without it, bytes 128 to 255 would read as negative
// and be flagged as below 32.
void MustBeOneLine(const std::string& line, const char* what, const World& w, const std::string& input) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 32) fuzz::Fail(std::string(what) + " holds a byte below 32: " + line,
                                                           Describe(w, input));
}

// The fields are year 0 to 9999, month 1 to 12, day 1 to 31, then hour, minute and second; the day
// is drawn without regard to the month.
ui::LocalTime RandomTime() {
    return {static_cast<int>(Below(10000)), static_cast<int>(1 + Below(12)), static_cast<int>(1 + Below(31)),
            static_cast<int>(Below(24)),   static_cast<int>(Below(60)),     static_cast<int>(Below(60))};
}

// Half the time there is no game clock. Otherwise ClockText gets any 32-bit value from the
// generator, negative ones included.
std::optional<std::string> RandomGameClock() {
    if (OneIn(2)) return std::nullopt;
    return gamelink::ClockText(static_cast<std::int32_t>(fuzz::Rng()()));
}

void ChatLine(const World& w, const std::string& name, const std::string& text, const std::string& input) {
    // Below(5) gives 0 to 4, so showTime runs from -1 to 3.
    const int showTime = static_cast<int>(Below(5)) - 1;
    // Both the shown form and the logged form are checked, since a stray byte in either one would
    // break its line.
    const chat::ChatLineTexts line = chat::FormatChatLine(showTime, RandomTime(), RandomGameClock(), name, text);
    MustBeOneLine(line.display, "shown chat line", w, input);
    MustBeOneLine(line.log, "logged chat line", w, input);
}

void Received(const World& w) {
    const std::string address = RandomAddress();
    const std::string bytes = RandomBytes(200);
    // The sender's name comes from friend names that may hold control bytes, so the check covers
    // the name as well as the received text.
    const chat::Sender sender = chat::IdentifySender(w.chat, w.friendCount, address);
    ChatLine(w, sender.name, ui::OneLineText(bytes), "from " + address + ": " + bytes);
}

// The own echo: the user's name, the targets' names, and a line typed without control
// characters (the message box holds none).
void Echo(const World& w) {
    // Control bytes are replaced by 'x', so only the echo name, built from the user name and the
    // targets, can bring a byte below 32 into this line.
    std::string text = RandomBytes(60);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = 'x';
    ChatLine(w, chat::EchoName(w.chat, w.userName), text, "echo: " + text);
}

void Notice(const World& w) {
    // The event is drawn from 0 to 3. The slot runs from 0 to kChatSlots + 1, so slot 0 and the
    // one past the last slot are tried too. One time in five the address is empty.
    const auto event = static_cast<chat::PeerEvent>(Below(4));
    const int slot = static_cast<int>(Below(kChatSlots + 2));
    const std::string address = OneIn(5) ? std::string() : RandomAddress();
    const auto notice = chat::NoticeFor(event, w.chat, w.friendCount, slot, address);
    // NoticeFor may give no notice at all; only a notice that is given is checked.
    if (notice)
        MustBeOneLine(notice->text, "notice", w,
                      "event " + std::to_string(static_cast<int>(event)) + " slot " + std::to_string(slot) + " " +
                          address);
}

// Ticks of in-game typing over random key tables: the line typed stays printable.
void Typing(const World& w) {
    gamelink::TypingKeys keys;
    // The line starts either empty or holding the placeholder, and the placeholder flag is set
    // exactly when the text is not empty.
    gamelink::TypingLine line{OneIn(2) ? std::string(skin::kMessagePlaceholder) : std::string(), false};
    line.placeholder = !line.text.empty();
    // Each hotkey runs from -1 to 256, one past the byte range at both ends.
    const gamelink::Hotkeys hotkeys{static_cast<int>(Below(258)) - 1, static_cast<int>(Below(258)) - 1,
                                    static_cast<int>(Below(258)) - 1};
    const auto tag = static_cast<gamelink::LayoutTag>(Below(3));
    std::string input = "typing";
    // `keys` and `line` carry over from tick to tick, so the 40 ticks form one typing session.
    for (int tick = 0; tick < 40; ++tick) {
        gamelink::KeyTable table;
        for (int& b : table) {
            // For each entry, 3 draws in 8 mean key up, 2 in 8 key down, 1 in 8 unreadable, and 2
            // in 8 any value from 0 to 255.
            const int choice = static_cast<int>(Below(8));
            b = choice < 3 ? gamelink::kKeyUp : choice < 5 ? gamelink::kKeyDown : choice < 6 ? gamelink::kUnreadable
                                                                                             : static_cast<int>(Below(256));
        }
        const bool caps = OneIn(4);
        const gamelink::ScanOutcome outcome = gamelink::ScanKeys(keys, table, line, hotkeys, tag, caps);
        // `input` gathers the keys of every tick, so a failure report shows the whole key sequence
        // that led to it.
        input += " key " + std::to_string(outcome.key);
        // While the placeholder flag is set, the text is the placeholder and not typed text, so it
        // is not checked.
        if (!line.placeholder) MustBeOneLine(line.text, "typed line", w, input);
        if (outcome.result == gamelink::ScanResult::SendLine) {
            ChatLine(w, chat::EchoName(w.chat, w.userName), line.text, input);
            // After a send, the line becomes empty with no placeholder, and the next ticks type a
            // fresh line.
            line = {};
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return fuzz::Main("received_text", argc, argv, "inputs", [] {
        const World w = RandomWorld();
        // Out of eight draws, 1 goes to typing, 2 to the echo, 2 to notices and 3 to received
        // lines.
        switch (Below(8)) {
        case 0: Typing(w); break;
        case 1:
        case 2: Echo(w); break;
        case 3:
        case 4: Notice(w); break;
        default: Received(w); break;
        }
    });
}
