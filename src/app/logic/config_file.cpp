#include "app/logic/config_file.h"

#include <algorithm>

#include "platform/logic/failure.h"

namespace app {

namespace {

const char* const kHeaderLines[3] = {
    "--------- palaverix ---------",
    "PLEASE, DON'T TOUCH ANYTHING!",
    "-------- chat configs -------",
};
const char* const kFriendHeaderLines[2] = {
    "---------- friends ----------",
    "------ (name/IP/color) ------",
};

// Lines 4 to 23: the value of the created text, the blanks between value and comment
// (they differ between the created and the rewritten file on lines 9 and 23), and the
// comment.
struct SettingLine {
    const char* createdValue;
    int createdBlanks;
    int writtenBlanks;
    const char* comment;
};
constexpr int kFirstSettingLine = 4;
constexpr int kLastSettingLine = 23;
constexpr int kFirstFriendLine = 26;
const SettingLine kSettingLines[kLastSettingLine - kFirstSettingLine + 1] = {
    {"Me", 2, 2, "//user name"},
    {"FFFFFF", 1, 1, "//user color"},
    {"64999", 3, 3, "//port (default is 64999)"},
    {"189", 1, 1, "//chat hotkey (default is 189)"},
    {"187", 1, 1, "//hide/show hotkey (default is 187)"},
    {"-1", 2, 1, "//marker hotkey (default is -1)"},
    {"0", 3, 3, "//font size (0 or 1)"},
    {"1", 3, 3, "//font style bold (0 or 1)"},
    {"50", 3, 3, "//black layer transparency"},
    {"10", 2, 2, "//overlay x-position"},
    {"10", 2, 2, "//overlay y-position"},
    {"1", 3, 3, "//allow colored text (0 no, 1 yes)"},
    {"1", 3, 3, "//show time (0 none, 1 system time, 2 in-game time)"},
    {"1", 3, 3, "//save chat logs (0 no, 1 yes)"},
    {"2", 3, 3,
     "//receive messages (0 only from players on chat list, 1 friend list and chat list, 2 all who send you)"},
    {"3", 3, 3, "//game events log (0 none, 1 only chat, 2 only overlay, 3 both)"},
    {"0", 3, 3,
     "//show system and game events messages on overlay (0 with user messages, 1 aside from user messages)"},
    {"0", 3, 3, "//sound notification (0 no, 1 yes)"},
    {"0", 3, 3, "//icon flashing (0 no, 1 yes)"},
    {"20", 2, 3, "//overlay lines max (from 5 to 20)"},
};

const std::string kLineEnd = "\r\n";

// lineNo must lie in 4..23, since the table has no other rows; the comment always follows the
// value after the chosen run of blanks.
std::string SettingText(int lineNo, const std::string& value, bool created) {
    const SettingLine& l = kSettingLines[lineNo - kFirstSettingLine];
    return value + std::string(created ? l.createdBlanks : l.writtenBlanks, ' ') + l.comment + kLineEnd;
}

// Lines end with CR LF; a bare LF ends a line too, and the last line may lack its end.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        std::size_t end = lf;
        // Only a CR right before the LF is dropped. An empty text yields no lines, and a final CR
        // LF adds no empty line, because the loop stops once start reaches the end.
        if (end > start && bytes[end - 1] == '\r') --end;
        lines.push_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

// p3 is 1-based, so subtracting one gives the count of characters before the first blank, TAB or
// "//": "64999   //port" gives p3 6 and value "64999". A line with none of them is its own value,
// and an empty line gives an empty value.
std::string Value(const std::string& line) { return line.substr(0, static_cast<std::size_t>(p3(line) - 1)); }

// Goes through an unsigned type so the low byte comes from the two's-complement bits: -1 gives
// 255, 257 gives 1.
std::uint8_t LowByte(std::int32_t v) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) & 0xFFu); }

// A friend line the writer could have written: name, "/", address, "/$", colour. Lines
// without "/$" never came from the writer and are passed over.
bool ParseFriend(const std::string& line, FriendLine& f) {
    // A line with no "/" has no "/$" either, so the early return covers it too. "Bob/x/$C0C0C0"
    // gives name Bob, address x, colour C0C0C0; a name never holds "/" because it ends at the
    // first one.
    const std::size_t slash = line.find('/');
    const std::size_t colourMark = line.find("/$");
    if (colourMark == std::string::npos) return false;
    f.Name = line.substr(0, slash);
    // "Al/$FFFFFF": the first "/" is the one of "/$", the address is empty.
    f.IP = colourMark > slash ? line.substr(slash + 1, colourMark - slash - 1) : std::string();
    f.Color = line.substr(colourMark + 2);
    return true;
}

}  // namespace

int p3(const std::string& line) {
    // npos is the largest size_t, so std::min keeps whichever mark is found when only one is; with
    // neither, pos stays npos. "12//x" gives 3, from the "//" at index 2.
    std::size_t pos = line.find_first_of("\t ");
    pos = std::min(pos, line.find("//"));
    return pos == std::string::npos ? static_cast<int>(line.size()) + 1 : static_cast<int>(pos) + 1;
}

std::string CreatedConfigText() {
    // Uses the created padding and the table's default values; the text ends with the two
    // friend-section header lines and no friend lines.
    std::string text;
    for (const char* line : kHeaderLines) text += std::string(line) + kLineEnd;
    for (int n = kFirstSettingLine; n <= kLastSettingLine; ++n)
        text += SettingText(n, kSettingLines[n - kFirstSettingLine].createdValue, true);
    for (const char* line : kFriendHeaderLines) text += std::string(line) + kLineEnd;
    return text;
}

ConfigRead ReadConfigText(const std::string& bytes, const TextCodec& codec) {
    ConfigRead r;
    Settings& s = r.settings;
    const std::vector<std::string> lines = SplitLines(bytes);
    // Lines are numbered from 1; a line the file lacks reads as empty.
    auto line = [&lines](int n) -> std::string {
        // n is 1-based, so line(4) is lines[3]; lines past the end read as empty, so a short file
        // behaves like one with blank lines there.
        return static_cast<std::size_t>(n) <= lines.size() ? lines[n - 1] : std::string();
    };

    std::string userLine;
    // A user line that does not decode from UTF-8 is cleared, which makes the name empty instead
    // of keeping the "Me" default.
    if (!codec.FromUtf8(line(4), userLine)) userLine.clear();
    s.UserName = Value(userLine);

    s.UserColor = Value(line(5));
    // Pads a short colour with '0' and cuts a long one to six characters: "FFF" becomes "FFF000".
    s.UserColor.resize(6, '0');

    for (int n = 6; n <= kLastSettingLine; ++n) {
        const std::string text = Value(line(n));
        std::int32_t v = 0;
        // A failed conversion records one error and skips the switch, so that setting keeps its
        // member default.
        if (!ui::TryStrToInt(text, v)) {
            r.errors.push_back(ui::NotAnIntegerFailure(text).what());
            continue;
        }
        switch (n) {
        case 6: s.ChatPort = v; break;
        case 7: s.ChatHotkey = v; break;
        case 8: s.HideShowHotkey = v; break;
        case 9: s.MarkerHotkey = v; break;
        // Clamps limit these values: a font size of 5 reads as 1, and an alpha of 0 reads as 1
        // while 300 reads as 255. FontBold takes the low byte first, so 256 reads as 0 and 3 as 1.
        case 10: s.FontSize = std::clamp(v, 0, 1); break;
        case 11: s.FontBold = std::min<std::uint8_t>(LowByte(v), 1); break;
        case 12: s.BlackLayerAlpha = std::clamp(v, 1, 255); break;
        case 13: s.OverlayX = v; break;
        case 14: s.OverlayY = v; break;
        case 15: s.ColoredText = v; break;
        case 16: s.ShowTime = v; break;
        case 17: s.SaveLogs = v != 0; break;
        case 18: s.ReceiveMode = v; break;
        case 19: s.EventsLog = v; break;
        case 20: s.EventsAside = LowByte(v); break;
        case 21: s.SoundNotify = v; break;
        case 22: s.IconFlash = v; break;
        case 23: s.OverlayLinesMax = LowByte(v); break;
        }
    }

    for (std::size_t i = kFirstFriendLine - 1; i < lines.size() && r.friends.size() < kMaxFriends; ++i) {
        std::string text;
        // Lines that fail to decode, empty lines and lines ParseFriend rejects are all skipped,
        // and none of them adds an error.
        if (!codec.FromUtf8(lines[i], text) || text.empty()) continue;
        FriendLine f;
        if (ParseFriend(text, f)) r.friends.push_back(std::move(f));
    }
    return r;
}

std::string WriteConfigText(const Settings& s, const std::string& userName,
                            const std::vector<FriendLine>& friends, const TextCodec& codec) {
    // Entry i is file line i + 6. FontSize is the running point size here: 8 writes "0" and any
    // other value writes "1", which FontSizeFromFile turns back into 8 or 10.
    const std::string numbers[] = {
        std::to_string(s.ChatPort),                     // 6
        std::to_string(s.ChatHotkey),                   // 7
        std::to_string(s.HideShowHotkey),               // 8
        std::to_string(s.MarkerHotkey),                 // 9
        s.FontSize == 8 ? "0" : "1",                    // 10
        std::to_string(s.FontBold),                     // 11
        std::to_string(s.BlackLayerAlpha),              // 12
        std::to_string(s.OverlayX),                     // 13
        std::to_string(s.OverlayY),                     // 14
        std::to_string(s.ColoredText),                  // 15
        std::to_string(s.ShowTime),                     // 16
        s.SaveLogs ? "1" : "0",                         // 17
        std::to_string(s.ReceiveMode),                  // 18
        std::to_string(s.EventsLog),                    // 19
        std::to_string(1 - static_cast<int>(s.EventsAside)),  // 20: inverted in the file
        std::to_string(s.SoundNotify),                  // 21
        std::to_string(s.IconFlash),                    // 22
        std::to_string(s.OverlayLinesMax),              // 23
    };
    std::string text;
    for (const char* line : kHeaderLines) text += std::string(line) + kLineEnd;
    // Only the user-name line is encoded here; the colour and number lines go out as they are, all
    // with the rewritten padding.
    text += SettingText(4, codec.ToUtf8(userName), false);
    text += SettingText(5, s.UserColor, false);
    for (int n = 6; n <= kLastSettingLine; ++n) text += SettingText(n, numbers[n - 6], false);
    for (const char* line : kFriendHeaderLines) text += std::string(line) + kLineEnd;
    // The whole friend line goes out as UTF-8, as the reader decodes it: an address or
    // colour with 8-bit characters (only a hand-edited file can give one) would
    // otherwise make the line unreadable and the friend would be lost.
    for (const FriendLine& f : friends) text += codec.ToUtf8(f.Name + "/" + f.IP + "/$" + f.Color) + kLineEnd;
    return text;
}

// A name that holds a blank is saved whole, but it reads back only up to that blank, because Value
// stops there.
std::string UserNameToSave(const std::string& fieldText) { return fieldText.empty() ? "Me" : fieldText; }

// The reader has already clamped the value to 0 or 1; here 0 gives 8 and any other value gives 10.
std::int32_t FontSizeFromFile(std::int32_t fileValue) { return fileValue == 0 ? 8 : 10; }

// Round trip: a running 1 is written as 1 - 1 = 0, read back as 0, and turned here into 1 again;
// any value other than 1 becomes 1.
std::uint8_t EventsAsideFromFile(std::uint8_t fileValue) { return fileValue == 1 ? 0 : 1; }

}  // namespace app
