/*
 * Tests the ui integer parser and the failure texts. TryStrToInt reports success and writes the
 * parsed value, and StrToInt throws a ui::Failure that names the rejected text. ErrorBoxText
 * appends a closing full stop, and IoFailure turns an error number into a message.
 */
#include <gtest/gtest.h>

#include "platform/logic/failure.h"

namespace {

struct IntCase {
    const char* text;
    bool ok;
    std::int32_t value;
};

TEST(StrToInt, ReadsDecimalHexAndSigns) {
    // Hex takes a $, 0x or 0X prefix and may follow a sign. "$FFFFFFFF" reads as -1, so 32-bit hex
    // wraps into the signed range, while 33-bit hex fails. One past INT32_MAX in decimal also
    // fails, and so does any space at either end.
    const IntCase cases[] = {
        {"64999", true, 64999}, {"-1", true, -1},          {"+7", true, 7},
        {"$FF", true, 255},     {"0x1f", true, 31},        {"0XFF", true, 255},
        {"-$10", true, -16},    {"$FFFFFFFF", true, -1},   {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"", false, 0},          {"-", false, 0},
        {"$", false, 0},        {"0x", false, 0},          {"12a", false, 0},
        {" 5", false, 0},       {"5 ", false, 0},          {"$1FFFFFFFF", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(ui::TryStrToInt(c.text, v), c.ok) << c.text;
        // On failure nothing is asserted about v, so only successful cases compare the value.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(StrToInt, FailureNamesTheText) {
    try {
        ui::StrToInt("abc");
        FAIL() << "no failure";
    } catch (const ui::Failure& f) {
        EXPECT_STREQ(f.what(), "'abc' is not a valid integer value");
    }
}

TEST(ErrorBoxText, AddsFullStopAfterLettersOnly) {
    EXPECT_EQ(ui::ErrorBoxText("'' is not a valid integer value"), "'' is not a valid integer value.");
    EXPECT_EQ(ui::ErrorBoxText("Disk full."), "Disk full.");
    EXPECT_EQ(ui::ErrorBoxText("on API 'bind'"), "on API 'bind'");  // a quote sorts before the full stop
}

TEST(IoFailure, NamesKnownCauses) {
    EXPECT_STREQ(ui::IoFailure(2).what(), "File not found");
    EXPECT_STREQ(ui::IoFailure(5).what(), "File access denied");
    EXPECT_STREQ(ui::IoFailure(112).what(), "Disk full");
    // A number without a known cause falls back to "I/O error " followed by the number.
    EXPECT_STREQ(ui::IoFailure(1117).what(), "I/O error 1117");
}

}  // namespace
