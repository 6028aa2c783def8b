/*
 * Checks the chat colour conversions between hex text and a packed number. TextToColor reads the
 * text as red, green and blue pairs and stores them in reverse order, so "4F9BFF" gives 0xFF9B4F;
 * characters past the sixth are ignored, and a short text keeps only the pairs it has. On text
 * that is no number, TextToColor throws ui::Failure, TryTextToColor returns false and leaves its
 * output as it was, and ColorOrWhite gives skin::kWhite. ColorToText writes a number back as six
 * upper-case digits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/logic/skin.h"
#include "chat/logic/colors.h"
#include "platform/logic/failure.h"

namespace {

struct TextCase {
    std::string text;
    std::uint32_t color;
};

TEST(ChatColors, TextToColorReversesThePairs) {
    const TextCase cases[] = {
        {"FFFFFF", 0xFFFFFF}, {"4F9BFF", 0xFF9B4F}, {"ff0000", 0x0000FF}, {"FF0000", 0x0000FF},
        {"00FF00", 0x00FF00}, {"0000FF", 0xFF0000}, {"000000", 0x000000}, {"123456", 0x563412},
        {"FF", 0x0000FF},             // a short text gives what its pairs give
        {"ABC", 0x000CAB},            // "$" + "" + "C" + "AB": $CAB
        {"12345678", 0x563412},       // characters after the sixth are ignored
        {"aBcDeF", 0xEFCDAB},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chat::TextToColor(c.text), c.color) << c.text;
        // Seeded with 1, which no case expects, so a TryTextToColor that returned true without
        // writing its output would fail the check.
        std::uint32_t tried = 1;
        EXPECT_TRUE(chat::TryTextToColor(c.text, tried)) << c.text;
        EXPECT_EQ(tried, c.color) << c.text;
    }
}

// The message quotes what was handed to the number parse: "$" followed by the pairs in reverse
// order, so "12 456" is tried as "$56 412" and the empty text as "$".
TEST(ChatColors, TextThatIsNoNumberFailsWithTheTextTried) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "'$' is not a valid integer value"},
        {"GGGGGG", "'$GGGGGG' is not a valid integer value"},
        {"12 456", "'$56 412' is not a valid integer value"},
        {"-1", "'$-1' is not a valid integer value"},
        {"0x", "'$0x' is not a valid integer value"},
    };
    for (const auto& [text, message] : cases) {
        try {
            chat::TextToColor(text);
            ADD_FAILURE() << "no failure for '" << text << "'";
        } catch (const ui::Failure& f) {
            EXPECT_EQ(std::string(f.what()), message);
        }
        // A seed that no failing call could produce shows that the output is left untouched on
        // failure.
        std::uint32_t untouched = 0x123;
        EXPECT_FALSE(chat::TryTextToColor(text, untouched)) << text;
        EXPECT_EQ(untouched, 0x123u);
        EXPECT_EQ(chat::ColorOrWhite(text), skin::kWhite) << text;
    }
}

TEST(ChatColors, ColorOrWhiteKeepsAReadableColour) {
    EXPECT_EQ(chat::ColorOrWhite("FF0000"), 0x0000FFu);
    EXPECT_EQ(chat::ColorOrWhite("000000"), 0u);
}

TEST(ChatColors, ColorToTextWritesRedGreenBlueUpperCase) {
    const TextCase cases[] = {
        {"4F9BFF", 0xFF9B4F}, {"FF0000", 0x0000FF}, {"FFFFFF", 0xFFFFFF},
        {"000000", 0x000000}, {"0A0B0C", 0x0C0B0A}, {"ABCDEF", 0xEFCDAB},
    };
    for (const auto& c : cases) EXPECT_EQ(chat::ColorToText(c.color), c.text);
}

// Number to text and back returns each number given. Text to number and back is checked only on
// six upper-case digits, since "ff0000" or "FF" would come back as "FF0000".
TEST(ChatColors, ConversionsUndoEachOther) {
    for (std::uint32_t v : {0x000000u, 0x010203u, 0x2C0900u, 0x804536u, 0xFFFFFEu, 0x7F80FFu})
        EXPECT_EQ(chat::TextToColor(chat::ColorToText(v)), v);
    for (const char* t : {"4F9BFF", "A1B2C3", "000001"}) EXPECT_EQ(chat::ColorToText(chat::TextToColor(t)), t);
}

}  // namespace
