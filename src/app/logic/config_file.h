#pragma once
// The configuration file "palaverixconfig.ini" as text: the default text written when
// the file is missing, the reader and the writer. No file access here; the Windows side
// reads and writes the bytes (config_store.h).
//
// Layout: 3 header lines, lines 4 to 23 one setting each ("value  //comment"), 2 lines
// of friend-section header, then one "name/address/$colour" line per friend. Lines end
// with CR LF. The user-name line and the friend lines are UTF-8, the rest 8-bit text.
#include <cstdint>
#include <string>
#include <vector>

#include "app/logic/settings.h"
#include "app/logic/text_codec.h"

namespace app {

inline constexpr const char kConfigFileName[] = "palaverixconfig.ini";
inline constexpr std::size_t kMaxFriends = 100;

// 1-based position of the first TAB, blank or "//" in the line, whichever comes first;
// the line's length plus one when it holds none of them. The characters before it are
// the line's value.
int p3(const std::string& line);

// The text written when there is no configuration file: 25 lines, each with CR LF.
std::string CreatedConfigText();

struct ConfigRead {
    Settings settings;                // no-file defaults, replaced by what the file holds
    std::vector<FriendLine> friends;  // at most kMaxFriends, in file order
    std::vector<std::string> errors;  // one conversion error per value that is no number
};

// Reads a configuration file's bytes. A value that is not a number is reported in
// `errors` and leaves that setting at its default; the rest of the file is still read,
// friends included, so that the next rewrite keeps them. FontSize (0 or 1) and
// EventsAside (the low byte of line 20) come back as the file holds them; the first
// show converts them with FontSizeFromFile and EventsAsideFromFile.
ConfigRead ReadConfigText(const std::string& bytes, const TextCodec& codec);

// The rewritten file. `s` holds the running settings (FontSize in points, EventsAside
// already inverted); `userName` is the user-name field's text (see UserNameToSave).
std::string WriteConfigText(const Settings& s, const std::string& userName,
                            const std::vector<FriendLine>& friends, const TextCodec& codec);

// The name the writer saves for the user-name field's text: "Me" when it is empty (the
// caller also puts "Me" into the field).
std::string UserNameToSave(const std::string& fieldText);

// First-show conversions of what the reader returns: file 0 is 8 points, 1 is 10.
std::int32_t FontSizeFromFile(std::int32_t fileValue);
// Line 20 holds the flag inverted: 1 keeps status and game-event lines with the chat
// lines (0), anything else puts them aside (1).
std::uint8_t EventsAsideFromFile(std::uint8_t fileValue);

}  // namespace app
