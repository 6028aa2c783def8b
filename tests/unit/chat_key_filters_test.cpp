/*
 * Checks the per-key filters of the name, address and message fields by replaying typed text
 * through a small edit-field model. A filter returns the character to insert, 0 to swallow the
 * key, or 8 for Backspace. The name filter also sees the current length, and the message filter
 * also reports whether the key sends the line.
 */
#include <gtest/gtest.h>

#include <string>

#include "chat/logic/key_filters.h"

namespace {

// Types `typed` into a field that starts as `start`, each key through `filter`, with
// Backspace removing the last character as an edit field does.
template <class Filter>
std::string Type(std::string field, const std::string& typed, Filter filter) {
    // Keys go through one at a time, so the name filter sees the length left by earlier keys; its
    // 15-character limit is checked against that length.
    for (char key : typed) {
        const char got = filter(key, field.size());
        if (got == 0) continue;
        // 8 is Backspace; on an empty field it does nothing, as in an edit field.
        if (got == 8) {
            if (!field.empty()) field.pop_back();
        } else {
            field += got;
        }
    }
    return field;
}

std::string TypeName(const std::string& start, const std::string& typed) {
    return Type(start, typed, [](char k, std::size_t n) { return chat::FilterNameKey(k, n); });
}

std::string TypeAddress(const std::string& start, const std::string& typed) {
    return Type(start, typed, [](char k, std::size_t) { return chat::FilterAddressKey(k); });
}

// Names keep letters, digits, the marks !,-._ and bytes from 192 up. A blank becomes "_", and any
// other key, control keys included, is swallowed.
TEST(ChatKeyFilters, NameFieldTakesItsSetAndMakesBlanksUnderscores) {
    const std::pair<std::string, std::string> cases[] = {
        {"john doe", "john_doe"},
        {"a/b[c]d", "abcd"},
        {"Bob!,-._9", "Bob!,-._9"},
        {"x\ty\rz\x1bq", "xyzq"},  // control characters are dropped
        {"\x16\x03\x18", ""},      // Ctrl+V, Ctrl+C, Ctrl+X
        {"\xC0\xFF\xE9", "\xC0\xFF\xE9"},  // Cyrillic letters of Windows-1251
        {"\xBF\xA8\x80", ""},              // below 192
        {"@#$%^&*()+=;:'\"<>?~`{}|\\", ""},
    };
    for (const auto& [typed, field] : cases) EXPECT_EQ(TypeName("", typed), field) << typed;
}

// At 15 characters every key but Backspace is swallowed, so after one Backspace exactly one more
// character fits: "x" is taken and "y" is not.
TEST(ChatKeyFilters, NameStopsAtFifteenButBackspaceWorks) {
    EXPECT_EQ(TypeName("", "abcdefghijklmnopq"), "abcdefghijklmno");
    EXPECT_EQ(TypeName("abcdefghijklmno", "x"), "abcdefghijklmno");
    EXPECT_EQ(TypeName("abcdefghijklmno", "\bxy"), "abcdefghijklmnx");
    EXPECT_EQ(TypeName("abcdefghijklmn", " "), "abcdefghijklmn_");
    // A longer text from the configuration file still takes Backspace only.
    EXPECT_EQ(chat::FilterNameKey('a', 20), 0);
    EXPECT_EQ(chat::FilterNameKey(8, 20), 8);
}

// Commas become dots, and every key other than a digit, a dot or Backspace is dropped.
TEST(ChatKeyFilters, AddressFieldTakesDigitsAndDots) {
    EXPECT_EQ(TypeAddress("", "10,0,0,7"), "10.0.0.7");
    EXPECT_EQ(TypeAddress("", "abc1 2-3/4:5"), "12345");
    EXPECT_EQ(TypeAddress("192.168.100.200", ".1.2.3.4.5\b"), "192.168.100.200.1.2.3.4.");  // no length limit
    EXPECT_EQ(chat::FilterAddressKey('\x16'), 0);  // no paste
}

// Enter (13) sends at any length and inserts nothing. Escape and "|" are swallowed. Ordinary keys
// and Ctrl+V stop at 60 characters, while Backspace passes at any length.
TEST(ChatKeyFilters, MessageBox) {
    struct Case {
        char key;
        std::size_t length;
        bool send;
        char gets;
    };
    const Case cases[] = {
        {13, 0, true, 0},     {13, 60, true, 0},  {13, 5, true, 0},  {27, 3, false, 0},
        {'|', 3, false, 0},   {'a', 59, false, 'a'}, {'a', 60, false, 0}, {'a', 75, false, 0},
        {8, 60, false, 8},    {8, 0, false, 8},   {'/', 0, false, '/'}, {'\x16', 10, false, '\x16'},
        {'\x16', 60, false, 0}, {'\xE9', 1, false, '\xE9'},
    };
    for (const Case& c : cases) {
        const chat::MessageKey got = chat::FilterMessageKey(c.key, c.length);
        EXPECT_EQ(got.send, c.send) << int(c.key) << " at " << c.length;
        EXPECT_EQ(got.key, c.gets) << int(c.key) << " at " << c.length;
    }
}

}  // namespace
