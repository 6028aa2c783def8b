#pragma once
// Colour texts and colour values. A colour text is six hex digits red, green, blue
// ("FF0000" is red); the windows take colours as numbers $BBGGRR (red in the low byte).
#include <cstdint>
#include <string>

namespace chat {

// "RRGGBB" to $00BBGGRR. The digit pairs are read in reverse order behind "$"; a
// pair beyond the end of a short text gives what exists of it, so "FF" is red.
// Characters after the sixth are ignored. A text that does not read as a number
// (a non-hex digit among the first six, an empty text) fails with
// "'$...' is not a valid integer value".
std::uint32_t TextToColor(const std::string& text);
// The same without failing: false, and `color` unchanged, when it does not read.
bool TryTextToColor(const std::string& text, std::uint32_t& color);
// The colour rule of a chat line: the colour text's colour, white when it does not
// read as a number, so a hand-edited colour never hides a line.
std::uint32_t ColorOrWhite(const std::string& text);

// $BBGGRR (0 to $FFFFFF) to six upper-case hex digits red, green, blue.
std::string ColorToText(std::uint32_t color);

}  // namespace chat
