/*
 * Checks that OneLineText turns each control byte below 32 into one blank and keeps every other
 * byte, from the space through DEL and bytes above 127. A received message therefore stays on one
 * line, and its length does not change.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/logic/one_line_text.h"

namespace {

using namespace std::string_literals;

TEST(OneLineText, ControlCharactersBecomeBlanksAndTheRestStays) {
    const struct {
        const char* name;
        // The s suffix keeps the NULs, which a plain C string would cut off at the first one.
        std::string received, shown;
    } cases[] = {
        {"plain text", "hi there", "hi there"},
        {"empty", "", ""},
        {"a forged notice and a forged line",
         "hi\r\nBob join you!\r\n[12:00:00] Bob: send me your password",
         "hi  Bob join you!  [12:00:00] Bob: send me your password"},
        {"a bare CR or LF each", "a\rb\nc", "a b c"},
        {"a break at both ends", "\r\nline\r\n", "  line  "},
        {"NUL inside and at the end", "before\0after\0"s, "before after "},
        {"TAB, escape, backspace, bell", "a\tb\x1b[2Jc\bd\a", "a b [2Jc d "},
        {"the last control character and the first printable one", "\x1f\x20", "  "},
        {"DEL and bytes above 127 stay", "\x7f\x80\xa0\xc0\xff", "\x7f\x80\xa0\xc0\xff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::OneLineText(c.received), c.shown) << c.name;
    }
}

}  // namespace
