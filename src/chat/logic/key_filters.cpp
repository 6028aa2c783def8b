/*
 * Pure key filters for the name, address and message fields: each maps a typed character and the
 * field's current length to the character to insert, or 0 to drop it.
 */
#include "chat/logic/key_filters.h"

namespace chat {

namespace {
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLatinLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

char FilterNameKey(char key, std::size_t lengthBefore) {
    const unsigned char c = static_cast<unsigned char>(key);
    const bool allowed = key == kBackspace || c == ' ' || c == '!' || c == ',' || c == '-' || c == '.' ||
                         IsDigit(c) || IsLatinLetter(c) || c == '_' || c >= 192;
    if (!allowed) return 0;
    // Backspace passes at any length, so a full field can still be shortened.
    if (lengthBefore >= kMaxNameLength && key != kBackspace) return 0;
    // The blank becomes "_" only after both checks have passed.
    return key == ' ' ? '_' : key;
}

char FilterAddressKey(char key) {
    const unsigned char c = static_cast<unsigned char>(key);
    if (key == kBackspace || c == '.' || IsDigit(c)) return key;
    if (c == ',') return '.';
    return 0;
}

MessageKey FilterMessageKey(char key, std::size_t lengthBefore) {
    // `send` is taken from Enter before the key is cleared, so the caller still sends although
    // Enter never reaches the box.
    MessageKey result{key == kEnter, key};
    if (key == kEnter || key == kEscape || key == '|') result.key = 0;
    if (lengthBefore >= kMaxMessageLength && key != kBackspace) result.key = 0;
    return result;
}

}  // namespace chat
