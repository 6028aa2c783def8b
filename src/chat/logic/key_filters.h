#pragma once
// Which typed characters the name, address and message fields take. Each filter gets
// the character before it takes effect and gives the character the field gets, or 0
// when the character is dropped.
#include <cstddef>

namespace chat {

inline constexpr std::size_t kMaxNameLength = 15;
inline constexpr std::size_t kMaxMessageLength = 60;

// Names: Backspace, blank (which becomes "_"), "!", ",", "-", ".", digits, Latin
// letters, "_" and the characters 192 to 255 (Cyrillic under Windows-1251); at
// `lengthBefore` 15 or more only Backspace passes.
char FilterNameKey(char key, std::size_t lengthBefore);

// Addresses: Backspace, digits, "." and "," (which becomes "."); no length limit.
char FilterAddressKey(char key);

// The message box: Enter sends the box's line first; Enter, Esc and "|" (the overlay's
// caret sign) never reach the box; at 60 characters or more only Backspace passes.
struct MessageKey {
    bool send = false;
    char key = 0;
};
MessageKey FilterMessageKey(char key, std::size_t lengthBefore);

}  // namespace chat
