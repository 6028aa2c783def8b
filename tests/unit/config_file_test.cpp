#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/logic/config_file.h"
#include "app/logic/text_codec.h"

namespace {

using app::ConfigRead;
using app::FriendLine;
using app::Settings;

// Every read and write here goes through the Windows-1251 codec, so names in memory are code-page
// bytes while the file text is UTF-8.
const app::TextCodec& Codec() { return app::Windows1251Codec(); }

// The created text as the user sees it in an editor, one entry per line.
const std::vector<std::string> kCreatedLines = {
    "--------- palaverix ---------",
    "PLEASE, DON'T TOUCH ANYTHING!",
    "-------- chat configs -------",
    "Me  //user name",
    "FFFFFF //user color",
    "64999   //port (default is 64999)",
    "189 //chat hotkey (default is 189)",
    "187 //hide/show hotkey (default is 187)",
    "-1  //marker hotkey (default is -1)",
    "0   //font size (0 or 1)",
    "1   //font style bold (0 or 1)",
    "50   //black layer transparency",
    "10  //overlay x-position",
    "10  //overlay y-position",
    "1   //allow colored text (0 no, 1 yes)",
    "1   //show time (0 none, 1 system time, 2 in-game time)",
    "1   //save chat logs (0 no, 1 yes)",
    "2   //receive messages (0 only from players on chat list, 1 friend list and chat list, 2 all who send you)",
    "3   //game events log (0 none, 1 only chat, 2 only overlay, 3 both)",
    "0   //show system and game events messages on overlay (0 with user messages, 1 aside from user messages)",
    "0   //sound notification (0 no, 1 yes)",
    "0   //icon flashing (0 no, 1 yes)",
    "20  //overlay lines max (from 5 to 20)",
    "---------- friends ----------",
    "------ (name/IP/color) ------",
};

// Puts the end after every line, the last included, which matches how the created and written
// texts end.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const auto& l : lines) text += l + end;
    return text;
}

// The created text with line n (from 1) replaced, plus friend lines.
std::string FileWith(int n, const std::string& line, const std::vector<std::string>& friends = {}) {
    std::vector<std::string> lines = kCreatedLines;
    // n counts file lines from 1, so it must lie from 1 to 25; friend lines always go after the
    // fixed lines.
    lines[n - 1] = line;
    lines.insert(lines.end(), friends.begin(), friends.end());
    return Join(lines);
}

ConfigRead Read(const std::string& bytes) { return app::ReadConfigText(bytes, Codec()); }

// What the first show does with a read file before anything is written back.
Settings AfterFirstShow(Settings s) {
    // The file stores font size as 0 or 1, which FontSizeFromFile turns into 8 or 10 points.
    // EventsAsideFromFile maps a read 1 to 0, and the read 0 and 2 to 1, as ConfigFirstShow
    // checks.
    s.FontSize = app::FontSizeFromFile(s.FontSize);
    s.EventsAside = app::EventsAsideFromFile(s.EventsAside);
    return s;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at each CR LF. Text after the last CR LF is not returned, and the check that follows
    // reports it, so an unterminated last line fails the test.
    for (std::size_t crlf; (crlf = text.find("\r\n", start)) != std::string::npos; start = crlf + 2)
        lines.push_back(text.substr(start, crlf - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return lines;
}

// p3 gives the 1-based position just past the value, where the value ends at the first blank, tab
// or "//". So "64999" gives 6 and "12\t//x" gives 3, while an empty or comment-only line gives 1.
// A lone "/" does not end the value ("a/b c" gives 4), and a leading blank ends it at once.
TEST(ConfigP3, FindsEndOfValue) {
    const struct {
        const char* line;
        int pos;
    } cases[] = {
        {"64999", 6},          {"64999   //port", 6}, {"12\t//x", 3},  {"12//x", 3},   {"", 1},
        {"//only comment", 1}, {"a/b c", 4},         {"a/ //x", 3},   {"ab\t cd", 3}, {" x", 1},
        {"$FF", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(app::p3(c.line), c.pos) << c.line;
}

// The created text equals kCreatedLines byte for byte with CR LF ends, and it does not start with
// the UTF-8 byte order mark.
TEST(ConfigCreated, IsTheExactDefaultText) {
    const std::string text = app::CreatedConfigText();
    EXPECT_EQ(text, Join(kCreatedLines));
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
}

TEST(ConfigRead, CreatedTextReadsAsDefaultsButEventsLog3) {
    // The app never reads the created text back in the run that made it; the next start
    // does, and then the file's 3 on line 19 wins over the no-file default 2.
    const ConfigRead r = Read(app::CreatedConfigText());
    Settings expected;
    expected.EventsLog = 3;
    EXPECT_EQ(r.settings, expected);
    EXPECT_TRUE(r.friends.empty());
    EXPECT_TRUE(r.errors.empty());
}

// field picks the setting under test out of the read Settings as a long long, so one table covers
// ints and bools alike.
struct NumberCase {
    int line;
    const char* text;
    std::function<long long(const Settings&)> field;
    long long expected;
};

TEST(ConfigRead, NumberConversionsAndClamps) {
    const auto port = [](const Settings& s) { return s.ChatPort; };
    const auto bold = [](const Settings& s) { return s.FontBold; };
    const auto alpha = [](const Settings& s) { return s.BlackLayerAlpha; };
    const auto size = [](const Settings& s) { return s.FontSize; };
    const auto saveLogs = [](const Settings& s) { return s.SaveLogs ? 1 : 0; };
    const auto aside = [](const Settings& s) { return s.EventsAside; };
    const auto linesMax = [](const Settings& s) { return s.OverlayLinesMax; };
    // A leading "+" and hex with "0x" or "$" are accepted. Font size is clamped to 0..1 and
    // transparency to 1..255. Bold, events-aside and lines max keep only the low byte: 257 gives
    // 1, -1 gives 255, 300 gives 44 and $105 gives 5. Bold then turns any nonzero byte into 1, and
    // lines max is not clamped to 5..20 when read.
    const NumberCase cases[] = {
        {6, "12345", port, 12345},  // all value, no comment
        {6, "4000\t//port", port, 4000},
        {6, "4000//port", port, 4000},
        {6, "+4000 //x", port, 4000},
        {6, "0x1F //x", port, 31},
        {7, "-1 //x", [](const Settings& s) { return s.ChatHotkey; }, -1},
        {8, "$BB //x", [](const Settings& s) { return s.HideShowHotkey; }, 0xBB},
        {9, "65 //x", [](const Settings& s) { return s.MarkerHotkey; }, 65},
        {10, "5 //x", size, 1},
        {10, "-3 //x", size, 0},
        {10, "1 //x", size, 1},
        {11, "256 //x", bold, 0},
        {11, "7 //x", bold, 1},
        {11, "0 //x", bold, 0},
        {11, "257 //x", bold, 1},
        {12, "$FF //x", alpha, 255},
        {12, "300 //x", alpha, 255},
        {12, "0 //x", alpha, 1},
        {12, "-5 //x", alpha, 1},
        {12, "128 //x", alpha, 128},
        {13, "-20 //x", [](const Settings& s) { return s.OverlayX; }, -20},
        {14, "999 //x", [](const Settings& s) { return s.OverlayY; }, 999},
        {15, "0 //x", [](const Settings& s) { return s.ColoredText; }, 0},
        {16, "2 //x", [](const Settings& s) { return s.ShowTime; }, 2},
        {17, "0 //x", saveLogs, 0},
        {17, "5 //x", saveLogs, 1},
        {17, "-1 //x", saveLogs, 1},
        {18, "0 //x", [](const Settings& s) { return s.ReceiveMode; }, 0},
        {19, "1 //x", [](const Settings& s) { return s.EventsLog; }, 1},
        {20, "1 //x", aside, 1},
        {20, "257 //x", aside, 1},
        {20, "-1 //x", aside, 255},
        {21, "1 //x", [](const Settings& s) { return s.SoundNotify; }, 1},
        {22, "1 //x", [](const Settings& s) { return s.IconFlash; }, 1},
        {23, "300 //x", linesMax, 44},
        {23, "$105 //x", linesMax, 5},
        {23, "7 //x", linesMax, 7},
    };
    // Each case replaces one line of the created text, so every other setting keeps its created
    // value and no error may appear.
    for (const auto& c : cases) {
        const ConfigRead r = Read(FileWith(c.line, c.text));
        EXPECT_EQ(c.field(r.settings), c.expected) << "line " << c.line << ": " << c.text;
        EXPECT_TRUE(r.errors.empty()) << "line " << c.line << ": " << c.text;
    }
}

// A value that fails to parse leaves the setting at its default and adds one message quoting the
// value as cut by p3. A number too large for the setting, such as 99999999999, fails the same way.
TEST(ConfigRead, ValueThatIsNoNumberKeepsDefaultAndReportsIt) {
    const struct {
        int line;
        const char* text;
        const char* error;
    } cases[] = {
        {6, "", "'' is not a valid integer value"},
        {6, " 5 //x", "'' is not a valid integer value"},  // a leading blank ends the value at once
        {6, "abc //x", "'abc' is not a valid integer value"},
        {12, "5x //x", "'5x' is not a valid integer value"},
        {23, "1.5", "'1.5' is not a valid integer value"},
        {9, "99999999999 //x", "'99999999999' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const ConfigRead r = Read(FileWith(c.line, c.text));
        ASSERT_EQ(r.errors.size(), 1u) << c.text;
        EXPECT_EQ(r.errors[0], c.error);
        Settings expected;
        expected.EventsLog = 3;  // from the created text's line 19
        EXPECT_EQ(r.settings, expected) << c.text;
    }
}

// Reading goes on past a bad value. Messages collect in file order, good values on later lines
// still apply, and the friend lines are still loaded.
TEST(ConfigRead, BadValueInTheMiddleDoesNotStopTheRest) {
    std::vector<std::string> lines = kCreatedLines;
    lines[11] = "half //black layer transparency";  // line 12
    lines[12] = "77  //overlay x-position";        // line 13
    lines[16] = "0   //save chat logs";            // line 17
    lines[22] = "oops //overlay lines max";         // line 23
    lines.push_back("Al/1.2.3.4/$FFFFFF");
    lines.push_back("Bo/5.6.7.8/$00FF00");
    const ConfigRead r = Read(Join(lines));
    EXPECT_EQ(r.errors, (std::vector<std::string>{"'half' is not a valid integer value",
                                                  "'oops' is not a valid integer value"}));
    EXPECT_EQ(r.settings.BlackLayerAlpha, 50);
    EXPECT_EQ(r.settings.OverlayLinesMax, 20);
    EXPECT_EQ(r.settings.OverlayX, 77);
    EXPECT_FALSE(r.settings.SaveLogs);
    EXPECT_EQ(r.friends, (std::vector<FriendLine>{{"Al", "1.2.3.4", "FFFFFF"}, {"Bo", "5.6.7.8", "00FF00"}}));
}

// With only the three header lines, the name line reads as empty and the colour as "000000". Each
// of the 18 numeric lines reports an empty value, and the game events log keeps its no-file
// default rather than the created 3.
TEST(ConfigRead, OnlyHeaderLines) {
    const ConfigRead r = Read("a\r\nb\r\nc\r\n");
    EXPECT_EQ(r.settings.UserName, "");
    EXPECT_EQ(r.settings.UserColor, "000000");
    ASSERT_EQ(r.errors.size(), 18u);  // lines 6 to 23, each empty
    EXPECT_EQ(r.errors[0], "'' is not a valid integer value");
    Settings expected;
    expected.UserName = "";
    expected.UserColor = "000000";
    EXPECT_EQ(r.settings, expected);
    EXPECT_TRUE(r.friends.empty());
}

TEST(ConfigRead, EmptyFileAndNoLineEnds) {
    EXPECT_EQ(Read("").settings.UserName, "");
    // Bare LF line ends and a last line without its end read like CR LF.
    std::vector<std::string> lines = kCreatedLines;
    lines[5] = "1234 //port";
    lines.push_back("Al/1.2.3.4/$FFFFFF");
    lines.push_back("Bo/5.6.7.8/$00FF00");
    const ConfigRead crlf = Read(Join(lines));
    std::string lf = Join(lines, "\n");
    // Drops the final LF, so the last friend line has no end at all and must still be read.
    lf.pop_back();
    const ConfigRead bare = Read(lf);
    EXPECT_EQ(bare.settings, crlf.settings);
    EXPECT_EQ(bare.friends, crlf.friends);
    EXPECT_EQ(bare.friends.size(), 2u);
    EXPECT_EQ(bare.settings.ChatPort, 1234);
}

// The name is converted from UTF-8 and cut at the first blank or tab, and text that is not UTF-8
// gives an empty name. The colour keeps its first six characters and is padded with "0" to six,
// with no check that they are hex digits.
TEST(ConfigRead, UserNameAndColour) {
    const struct {
        const char* line4;
        const char* line5;
        const char* name;
        const char* colour;
    } cases[] = {
        {"Vasya  //user name", "00FF00 //user color", "Vasya", "00FF00"},
        {"\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F  //user name", "FF //c", "\xC2\xE0\xF1\xFF", "FF0000"},  // Вася
        {"\xFF\xFE  //user name", "1234567 //c", "", "123456"},  // not UTF-8: empty name
        {"Big Name //x", "", "Big", "000000"},
        {"Tab\tName", "zz //c", "Tab", "zz0000"},  // colour characters are not checked
        {"", "ABC//c", "", "ABC000"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = kCreatedLines;
        lines[3] = c.line4;
        lines[4] = c.line5;
        const ConfigRead r = Read(Join(lines));
        EXPECT_EQ(r.settings.UserName, c.name) << c.line4;
        EXPECT_EQ(r.settings.UserColor, c.colour) << c.line5;
        EXPECT_TRUE(r.errors.empty());
    }
}

// A friend line splits at its first "/" into the name, then at the first "/$" from that slash on
// into address and colour. The colour is the unchecked rest of the line. When the only "/" is the
// one starting "/$", the address is empty. A line without "/$", or with bytes that are not UTF-8,
// is skipped.
TEST(ConfigRead, FriendLines) {
    const struct {
        std::string line;
        bool loaded;
        FriendLine friendLine;
    } cases[] = {
        {"Al/1.2.3.4/$FFFFFF", true, {"Al", "1.2.3.4", "FFFFFF"}},  // short line, 18 characters
        {"A/1.2.3.4/$0", true, {"A", "1.2.3.4", "0"}},
        {"Al//$FFFFFF", true, {"Al", "", "FFFFFF"}},                 // as written for an empty address
        {"Al/$FFFFFF", true, {"Al", "", "FFFFFF"}},                  // "/" and "/$" coincide
        {"/1.2.3.4/$FF", true, {"", "1.2.3.4", "FF"}},
        {"a b/1.2/3/$d/$e", true, {"a b", "1.2/3", "d/$e"}},
        {"Al/1.2.3.4/$", true, {"Al", "1.2.3.4", ""}},
        {"\xD0\x9E\xD0\xBB\xD1\x8F/10.0.0.1/$FF00FF", true, {"\xCE\xEB\xFF", "10.0.0.1", "FF00FF"}},  // Оля
        {"", false, {}},
        {"junk", false, {}},
        {"Al/1.2.3.4", false, {}},                 // no "/$": the writer never writes that
        {"Al/1.2.3.4/FFFFFF", false, {}},
        {"\xFF" "Al/1.2.3.4/$FFFFFF", false, {}},  // not UTF-8
    };
    for (const auto& c : cases) {
        const ConfigRead r = Read(Join(kCreatedLines) + c.line + "\r\n");
        if (c.loaded) {
            ASSERT_EQ(r.friends.size(), 1u) << c.line;
            EXPECT_EQ(r.friends[0], c.friendLine) << c.line;
        } else {
            EXPECT_TRUE(r.friends.empty()) << c.line;
        }
    }
}

// After every tenth friend line come an empty line and a line without "/$". These are skipped
// without using up a place, so exactly the first 100 valid friends load and the 101st is dropped.
TEST(ConfigRead, AtMostHundredFriendsSkippedLinesDoNotCount) {
    std::vector<std::string> friendLines;
    for (int i = 1; i <= 101; ++i) {
        friendLines.push_back("f" + std::to_string(i) + "/10.0.0." + std::to_string(i) + "/$FFFFFF");
        if (i % 10 == 0) {
            friendLines.push_back("");
            friendLines.push_back("no colour mark");
        }
    }
    const ConfigRead r = Read(Join(kCreatedLines) + Join(friendLines));
    ASSERT_EQ(r.friends.size(), 100u);
    for (int i = 1; i <= 100; ++i) EXPECT_EQ(r.friends[i - 1].Name, "f" + std::to_string(i));
}

// After a first show with no file, the written text is the created text except for the hand-set
// port, the blank counts noted below and the game events log. That line carries the no-file
// default 2 rather than the created 3. The friends follow in UTF-8.
TEST(ConfigWrite, ExactRewrittenText) {
    Settings s = AfterFirstShow(Settings{});  // the run without a file
    s.ChatPort = 12345;                        // hand-set port is written as set
    const std::vector<FriendLine> friends = {{"Al", "1.2.3.4", "FFFFFF"},
                                             {"\xCE\xEB\xFF", "10.0.0.1", "FF00FF"}};
    const std::string text = app::WriteConfigText(s, "Me", friends, Codec());
    std::vector<std::string> expected = kCreatedLines;
    expected[5] = "12345   //port (default is 64999)";
    expected[8] = "-1 //marker hotkey (default is -1)";              // one blank when written
    expected[18] = "2   //game events log (0 none, 1 only chat, 2 only overlay, 3 both)";
    expected[22] = "20   //overlay lines max (from 5 to 20)";        // three blanks when written
    expected.push_back("Al/1.2.3.4/$FFFFFF");
    expected.push_back("\xD0\x9E\xD0\xBB\xD1\x8F/10.0.0.1/$FF00FF");
    EXPECT_EQ(text, Join(expected));
}

// Each case changes one field and checks only its line. Font size 8 and 10 are written as 0 and 1,
// SaveLogs as 0 or 1, and EventsAside the other way round. ChatHotkey 0xBD appears in decimal as
// 189.
TEST(ConfigWrite, WrittenValues) {
    const struct {
        std::function<void(Settings&)> change;
        int line;
        const char* text;
    } cases[] = {
        {[](Settings& s) { s.FontSize = 8; }, 10, "0   //font size (0 or 1)"},
        {[](Settings& s) { s.FontSize = 10; }, 10, "1   //font size (0 or 1)"},
        {[](Settings& s) { s.SaveLogs = false; }, 17, "0   //save chat logs (0 no, 1 yes)"},
        {[](Settings& s) { s.SaveLogs = true; }, 17, "1   //save chat logs (0 no, 1 yes)"},
        {[](Settings& s) { s.EventsAside = 0; }, 20,
         "1   //show system and game events messages on overlay (0 with user messages, 1 aside from user messages)"},
        {[](Settings& s) { s.EventsAside = 1; }, 20,
         "0   //show system and game events messages on overlay (0 with user messages, 1 aside from user messages)"},
        {[](Settings& s) { s.OverlayX = -40; }, 13, "-40  //overlay x-position"},
        {[](Settings& s) { s.FontBold = 0; }, 11, "0   //font style bold (0 or 1)"},
        {[](Settings& s) { s.OverlayLinesMax = 5; }, 23, "5   //overlay lines max (from 5 to 20)"},
        {[](Settings& s) { s.UserColor = "4F9BFF"; }, 5, "4F9BFF //user color"},
        {[](Settings& s) { s.ChatHotkey = 0xBD; }, 7, "189 //chat hotkey (default is 189)"},
    };
    for (const auto& c : cases) {
        Settings s = AfterFirstShow(Settings{});
        c.change(s);
        const auto lines = LinesOf(app::WriteConfigText(s, "Me", {}, Codec()));
        // 25 lines, the fixed text alone, since no friends are passed.
        ASSERT_EQ(lines.size(), 25u);
        EXPECT_EQ(lines[c.line - 1], c.text);
    }
}

// The user name is written converted to UTF-8. UserNameToSave puts "Me" in place of an empty name
// and passes any other name unchanged.
TEST(ConfigWrite, UserNameLine) {
    EXPECT_EQ(LinesOf(app::WriteConfigText(Settings{}, "\xC2\xE0\xF1\xFF", {}, Codec()))[3],
              "\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F  //user name");
    EXPECT_EQ(app::UserNameToSave(""), "Me");
    EXPECT_EQ(app::UserNameToSave("Vasya"), "Vasya");
}

// The events-aside value is read by low byte and then mapped by EventsAsideFromFile, and writing
// maps it back. So "2" is written back as "0", while "257" reads like "1" and is written as "1".
TEST(ConfigFirstShow, Conversions) {
    EXPECT_EQ(app::FontSizeFromFile(0), 8);
    EXPECT_EQ(app::FontSizeFromFile(1), 10);
    const struct {
        const char* line20;
        int aside;
        const char* written;
    } cases[] = {{"1", 0, "1"}, {"0", 1, "0"}, {"2", 1, "0"}, {"257", 0, "1"}};
    for (const auto& c : cases) {
        const ConfigRead r = Read(FileWith(20, c.line20));
        const Settings s = AfterFirstShow(r.settings);
        EXPECT_EQ(s.EventsAside, c.aside) << c.line20;
        const auto lines = LinesOf(app::WriteConfigText(s, "Me", {}, Codec()));
        // Cuts the written line at p3, so only the value is compared and not the comment.
        EXPECT_EQ(lines[19].substr(0, static_cast<std::size_t>(app::p3(lines[19]) - 1)), c.written) << c.line20;
    }
}

// A file as WriteConfigText writes it reads without errors. After the first-show conversions it is
// written back byte for byte, even a friend whose address and colour are not ASCII.
TEST(ConfigRoundTrip, WrittenFileReadsBackAndRewritesIdentically) {
    std::vector<std::string> lines = {
        "--------- palaverix ---------",
        "PLEASE, DON'T TOUCH ANYTHING!",
        "-------- chat configs -------",
        "\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F_2  //user name",
        "4F9BFF //user color",
        "23456   //port (default is 64999)",
        "13 //chat hotkey (default is 189)",
        "-1 //hide/show hotkey (default is 187)",
        "65 //marker hotkey (default is -1)",
        "1   //font size (0 or 1)",
        "0   //font style bold (0 or 1)",
        "255   //black layer transparency",
        "-5  //overlay x-position",
        "30  //overlay y-position",
        "0   //allow colored text (0 no, 1 yes)",
        "2   //show time (0 none, 1 system time, 2 in-game time)",
        "0   //save chat logs (0 no, 1 yes)",
        "1   //receive messages (0 only from players on chat list, 1 friend list and chat list, 2 all who send you)",
        "3   //game events log (0 none, 1 only chat, 2 only overlay, 3 both)",
        "1   //show system and game events messages on overlay (0 with user messages, 1 aside from user messages)",
        "1   //sound notification (0 no, 1 yes)",
        "1   //icon flashing (0 no, 1 yes)",
        "12   //overlay lines max (from 5 to 20)",
        "---------- friends ----------",
        "------ (name/IP/color) ------",
        "Al/1.2.3.4/$FFFFFF",
        "Jo//$000000",
        "\xD0\x81\xD0\xB6\xD0\xB8\xD0\xBA/192.168.100.200/$4F9BFF",  // Ёжик
        "\xD0\x90\xD0\xB4\xD1\x80/\xD0\xB0\xD0\xB4\xD1\x80/$\xD1\x86\xD0\xB2",  // Cyrillic address and colour
    };
    const std::string original = Join(lines);
    const ConfigRead r = Read(original);
    ASSERT_TRUE(r.errors.empty());
    ASSERT_EQ(r.friends.size(), 4u);
    // The friend name is held in memory as code-page bytes, not as the UTF-8 from the file.
    EXPECT_EQ(r.friends[2].Name, "\xA8\xE6\xE8\xEA");
    const std::string rewritten =
        app::WriteConfigText(AfterFirstShow(r.settings), r.settings.UserName, r.friends, Codec());
    EXPECT_EQ(rewritten, original);
}

// ToUtf8 maps each code-page byte to UTF-8. FromUtf8 returns false for each malformed input listed
// and leaves its output as it was.
TEST(Windows1251Codec, ConvertsLettersAndRejectsBadUtf8) {
    const auto& codec = Codec();
    EXPECT_EQ(codec.ToUtf8("A\xC0\xFF\xA8\xB8\x88\xB9"),
              "A\xD0\x90\xD1\x8F\xD0\x81\xD1\x91\xE2\x82\xAC\xE2\x84\x96");  // AАяЁё€№
    std::string ansi = "untouched";
    const char* invalid[] = {"\xFF", "\xC3", "a\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                             "\xF4\x90\x80\x80", "\xD0\x41"};
    for (const char* bad : invalid) {
        EXPECT_FALSE(codec.FromUtf8(bad, ansi)) << bad;
        EXPECT_EQ(ansi, "untouched");
    }
    // Characters outside the page come out as one "?" each, whatever their UTF-8 length.
    ASSERT_TRUE(codec.FromUtf8("\xC3\xA9\xF0\x9F\x98\x80z", ansi));  // é and an emoji are not in the page
    EXPECT_EQ(ansi, "??z");
    std::string all;
    // All 256 byte values survive ToUtf8 followed by FromUtf8, so the two directions undo each
    // other over the whole page.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    ASSERT_TRUE(codec.FromUtf8(codec.ToUtf8(all), ansi));
    EXPECT_EQ(ansi, all);
}

}  // namespace
