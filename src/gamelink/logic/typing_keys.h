#pragma once
// In-game typing and the hotkeys as pure logic: the press latches of the hotkeys, the
// scan of the game's key-state table that acts on at most one key event per tick, what
// a handled key does to the line, and the characters a key types (8-bit Windows-1251
// bytes) by keyboard layout and Shift.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gamelink {

// A hotkey value names a key only within 0..255; -1 and anything a hand-edited
// configuration file may hold beyond that name no key.
constexpr bool IsKeyCode(int value) { return value >= 0 && value <= 255; }

// Press latches: a key acts once per press and again only after a tick saw it up.
// `keyByte` is the key's byte in the game's key-state table as read in this tick.
// A press is taken when the latch is free and the key reads down; it holds the latch.
bool TakePress(std::uint8_t& held, std::uint8_t keyByte);
// The latch is freed by the first tick that reads the key up.
void TakeRelease(std::uint8_t& held, std::uint8_t keyByte);

// The tag of the keyboard layout of the window in front.
enum class LayoutTag { Other, Eng, Rus };
LayoutTag TagOfLayout(std::uintptr_t layout);  // 0x04090409 "eng", 0x04190419 "рус"

// Key codes of note.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyPadEnter = 23;
inline constexpr int kKeySpace = 32;
inline constexpr std::size_t kTypingLimit = 60;  // in-game typing adds nothing beyond this

// The keys in-game typing acts on: Backspace, both Enters, Space, digits, letters, the
// numeric keypad and the punctuation keys.
bool IsTypedKey(int key);

// The character `key` types (0 or 1 byte); `shiftDown` is the Shift state as letters
// see it (after Caps Lock), which for digits and punctuation is Shift alone. Space,
// digits, letters, keypad and punctuation; nothing for any other key.
std::string CharacterOfKey(int key, bool shiftDown, LayoutTag tag);

struct Hotkeys {
    int chat = -1;
    int hideShow = -1;
    int marker = -1;
};

// The typing run state: the Shift state taken from the key table, the keys whose
// press was acted on and whose release was not yet seen, and whether an Enter on an
// empty line may leave typing.
struct TypingKeys {
    std::uint8_t ShiftDown = 0;
    std::array<std::uint8_t, 256> KeyDone{};
    std::uint8_t EnterGuard = 0;
};

// A key byte as the scan sees it: the byte, or kUnreadable when its read failed (which
// counts as neither down nor up).
inline constexpr int kUnreadable = -1;
using KeyTable = std::array<int, 256>;

// The line buffer (the message box) as typing sees it.
struct TypingLine {
    std::string text;
    bool placeholder = false;  // the box shows its placeholder, which counts as empty
};

enum class ScanResult {
    None,       // no key event this tick
    Released,   // a release was taken
    Typed,      // a handled press changed nothing beyond the line (or nothing at all)
    SendLine,   // an Enter on a non-empty line: the line is to be sent (or run)
    LeaveTyping // an Enter on an empty line while EnterGuard is 0: typing ends
};

struct ScanOutcome {
    ScanResult result = ScanResult::None;
    int key = -1;               // the key of the event
    bool lineChanged = false;   // `line` differs from what it was
    bool placeholderCleared = false;
};

// One tick's scan in ascending key order; acts on the first key event (a new press
// that is handled, or a release of a done key) and stops there. A press that is not
// handled (a hotkey other than an Enter, a key beyond the 60-character limit, a key
// typing does not know) is passed over and looked at again next tick.
ScanOutcome ScanKeys(TypingKeys& state, const KeyTable& table, TypingLine& line, const Hotkeys& hotkeys,
                     LayoutTag tag, bool capsLock);

}  // namespace gamelink
