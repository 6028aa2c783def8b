/*
 * Converts between "RRGGBB" colour texts and $BBGGRR numbers by reversing the digit pairs behind
 * "$" and parsing them with the platform's integer reader; ColorToText writes the pairs back
 * starting from the low byte.
 */
#include "chat/logic/colors.h"

#include "app/logic/skin.h"
#include "platform/logic/failure.h"

namespace chat {

namespace {
// Characters `from` (counted from 1) and the one after it, as far as they exist.
std::string Pair(const std::string& text, std::size_t from) {
    // A start past the end gives an empty pair and a start at the last character gives one
    // character: "FF00" gives "", "00", "FF".
    return from - 1 < text.size() ? text.substr(from - 1, 2) : std::string();
}

std::string ReversedHexText(const std::string& text) {
    // Example: "FF8000" becomes "$0080FF".
    return "$" + Pair(text, 5) + Pair(text, 3) + Pair(text, 1);
}
}  // namespace

std::uint32_t TextToColor(const std::string& text) {
    return static_cast<std::uint32_t>(ui::StrToInt(ReversedHexText(text)));
}

bool TryTextToColor(const std::string& text, std::uint32_t& color) {
    std::int32_t value = 0;
    if (!ui::TryStrToInt(ReversedHexText(text), value)) return false;
    color = static_cast<std::uint32_t>(value);
    return true;
}

std::uint32_t ColorOrWhite(const std::string& text) {
    std::uint32_t color = skin::kWhite;
    // On failure `color` keeps its white start value.
    TryTextToColor(text, color);
    return color;
}

std::string ColorToText(std::uint32_t color) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Red, green, blue: the low byte first.
    for (int shift = 0; shift <= 16; shift += 8) {
        // Example: $0080FF yields "FF", then "80", then "00", that is "FF8000".
        const unsigned byte = (color >> shift) & 0xFF;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

}  // namespace chat
