/*
 * Checks the logic behind in-game typing: the latch that lets a held key act once, which values
 * are key codes, the tag given to a keyboard layout, CharacterOfKey's tables, the keys IsTypedKey
 * accepts, and ScanKeys, which handles one tick of a 256-byte key table. In these tables 100 reads
 * as down and 117 as up, and the tests show bytes such as 0 or kUnreadable changing nothing.
 * ScanKeys keeps its latches, Shift and Enter guard in TypingKeys and edits a TypingLine in place.
 * So the KeyScan fixture runs ticks in order, and each tick starts from what the one before left.
 */
#include "gamelink/logic/typing_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gamelink;

TEST(HotkeyLatch, APressActsOnceAndAgainOnlyAfterTheKeyReadUp) {
    // Bytes per tick for one hotkey; what the press step reports and the latch after
    // the release step.
    struct Tick {
        std::uint8_t byte;
        bool acts;
        std::uint8_t heldAfter;
    };
    // Trace: 117 clears the latch, so the next 100 acts and sets it to 1, and later 100s do
    // nothing until another 117. The bytes 0 and 42 neither act nor release, so 0 after a press
    // keeps the key latched.
    const std::vector<Tick> ticks = {
        {117, false, 0}, {100, true, 1}, {100, false, 1},  // held: once
        {0, false, 1},                                     // neither down nor up: nothing
        {117, false, 0}, {100, true, 1}, {117, false, 0},  // up for one tick, then again
        {42, false, 0},
    };
    std::uint8_t held = 0;
    int n = 0;
    for (const Tick& t : ticks) {
        // The press step runs before the release step on the same byte; heldAfter is the latch
        // once both are done.
        EXPECT_EQ(TakePress(held, t.byte), t.acts) << "tick " << n;
        TakeRelease(held, t.byte);
        EXPECT_EQ(held, t.heldAfter) << "tick " << n;
        ++n;
    }
}

TEST(HotkeyLatch, OnlyKeyCodesNameKeys) {
    // The bounds sit at 0 and 255: both pass, while -1 and 256 fail. The lowest int is written as
    // -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    for (int v : {-1, -2, 256, 1000, -2147483647 - 1}) EXPECT_FALSE(IsKeyCode(v)) << v;
    for (int v : {0, 13, 189, 255}) EXPECT_TRUE(IsKeyCode(v)) << v;
}

TEST(KeyboardLayout, OnlyTheTwoKnownLayoutsHaveATag) {
    // Only the exact English and Russian layout values get a tag; another English layout, German
    // and 0 all map to Other.
    EXPECT_EQ(TagOfLayout(0x04090409u), LayoutTag::Eng);
    EXPECT_EQ(TagOfLayout(0x04190419u), LayoutTag::Rus);
    EXPECT_EQ(TagOfLayout(0x04070407u), LayoutTag::Other);  // German
    EXPECT_EQ(TagOfLayout(0x08090809u), LayoutTag::Other);  // English (UK)
    EXPECT_EQ(TagOfLayout(0), LayoutTag::Other);
}

// Builds a string from raw byte values, so single-byte characters above 127 compare without
// depending on how the source file is encoded.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(CharacterTables, EveryKindOfKeyByLayoutAndShift) {
    struct Case {
        int key;
        bool shift;
        LayoutTag tag;
        std::string typed;
    };
    const auto E = LayoutTag::Eng, R = LayoutTag::Rus, O = LayoutTag::Other;
    // These rows sample all the tables, and the cell-by-cell tests below cover each table whole.
    // Keypad key 108, and digit 51 with Shift under Other, both give an empty string.
    const Case cases[] = {
        {32, false, R, " "},        {32, true, O, " "},
        // Numeric keypad: the same for every layout and Shift; 108 types nothing.
        {96, true, R, "0"},         {105, false, E, "9"},       {106, false, O, "*"},
        {107, true, R, "+"},        {108, false, E, ""},        {109, false, E, "-"},
        {110, true, R, "."},        {111, false, R, "/"},
        // Punctuation.
        {186, false, E, ";"},       {186, true, E, ":"},        {186, false, R, Bytes({0xE6})},
        {186, true, R, Bytes({0xC6})}, {187, true, R, "+"},     {188, true, O, "<"},
        {188, false, R, Bytes({0xE1})}, {190, true, R, Bytes({0xDE})}, {191, false, R, "."},
        {191, true, R, ","},        {191, true, E, "?"},        {192, false, E, "`"},
        {192, true, E, "~"},        {192, false, R, Bytes({0xB8})}, {192, true, R, Bytes({0xA8})},
        {219, true, R, Bytes({0xD5})}, {220, false, R, "\\"},   {220, true, R, "/"},
        {220, true, E, "|"},        {221, false, R, Bytes({0xFA})}, {222, true, E, "\""},
        {222, true, R, Bytes({0xDD})}, {222, false, O, "'"},
        // Digits: Shift by layout; nothing for another layout.
        {48, false, O, "0"},        {49, true, E, "!"},         {50, true, E, "@"},
        {50, true, R, "\""},        {51, true, R, Bytes({0xB9})}, {52, true, R, ";"},
        {54, true, E, "^"},         {54, true, R, ":"},         {55, true, R, "?"},
        {57, true, R, "("},         {51, true, O, ""},
        // Letters.
        {65, false, E, "a"},        {90, true, E, "Z"},         {77, false, O, "m"},
        {65, false, R, Bytes({0xF4})}, {65, true, R, Bytes({0xD4})}, {72, false, R, Bytes({0xF0})},
        {90, false, R, Bytes({0xFF})}, {90, true, R, Bytes({0xDF})}, {81, false, R, Bytes({0xE9})},
        // Keys that type nothing themselves.
        {8, false, E, ""},          {13, false, E, ""},         {16, true, E, ""},
        {112, false, E, ""},        {200, false, R, ""},        {255, false, E, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterOfKey(c.key, c.shift, c.tag), c.typed) << "key " << c.key << " shift " << c.shift;
}

TEST(CharacterTables, TheRussianLettersOfEveryKey) {
    const std::string lower = Bytes({0xF4, 0xE8, 0xF1, 0xE2, 0xF3, 0xE0, 0xEF, 0xF0, 0xF8, 0xEE, 0xEB, 0xE4, 0xFC,
                                     0xF2, 0xF9, 0xE7, 0xE9, 0xEA, 0xFB, 0xE5, 0xE3, 0xEC, 0xF6, 0xF7, 0xED, 0xFF});
    // lower holds, in key order, the byte each letter key A to Z types under Rus without Shift;
    // with Shift each letter types that byte minus 32.
    for (int k = 'A'; k <= 'Z'; ++k) {
        const auto expected = static_cast<unsigned char>(lower[static_cast<std::size_t>(k - 'A')]);
        EXPECT_EQ(CharacterOfKey(k, false, LayoutTag::Rus), Bytes({expected})) << k;
        EXPECT_EQ(CharacterOfKey(k, true, LayoutTag::Rus), Bytes({static_cast<unsigned char>(expected - 32)})) << k;
    }
}

// The character tables whole, cell by cell, as written down for in-game typing (the
// Russian letters are checked whole above). Latin stands for every layout but the
// Russian one; Cyrillic cells are Windows-1251 bytes.
TEST(CharacterTables, EveryCellOfTheKeypadTable) {
    const struct {
        int key;
        const char* typed;
    } keypad[] = {
        {96, "0"},  {97, "1"},  {98, "2"},  {99, "3"},  {100, "4"}, {101, "5"}, {102, "6"}, {103, "7"},
        {104, "8"}, {105, "9"}, {106, "*"}, {107, "+"}, {108, ""},  {109, "-"}, {110, "."}, {111, "/"},
    };
    for (const auto& cell : keypad)
        for (const LayoutTag tag : {LayoutTag::Eng, LayoutTag::Rus, LayoutTag::Other})
            for (const bool shift : {false, true})
                EXPECT_EQ(CharacterOfKey(cell.key, shift, tag), cell.typed)
                    << "key " << cell.key << " shift " << shift << " tag " << static_cast<int>(tag);
}

TEST(CharacterTables, EveryCellOfThePunctuationTable) {
    const struct {
        int key;
        std::string latin, latinShift, rus, rusShift;
    } punctuation[] = {
        {186, ";", ":", Bytes({0xE6}), Bytes({0xC6})},
        {187, "=", "+", "=", "+"},
        {188, ",", "<", Bytes({0xE1}), Bytes({0xC1})},
        {189, "-", "_", "-", "_"},
        {190, ".", ">", Bytes({0xFE}), Bytes({0xDE})},
        {191, "/", "?", ".", ","},
        {192, Bytes({0x60}), "~", Bytes({0xB8}), Bytes({0xA8})},
        {219, "[", "{", Bytes({0xF5}), Bytes({0xD5})},
        {220, Bytes({0x5C}), Bytes({0x7C}), Bytes({0x5C}), "/"},
        {221, "]", "}", Bytes({0xFA}), Bytes({0xDA})},
        {222, "'", Bytes({0x22}), Bytes({0xFD}), Bytes({0xDD})},
    };
    for (const auto& row : punctuation) {
        // Eng and Other share the Latin columns: unlike shifted digits, punctuation types the same
        // under every layout but Rus.
        for (const LayoutTag latin : {LayoutTag::Eng, LayoutTag::Other}) {
            EXPECT_EQ(CharacterOfKey(row.key, false, latin), row.latin)
                << row.key << " tag " << static_cast<int>(latin);
            EXPECT_EQ(CharacterOfKey(row.key, true, latin), row.latinShift)
                << row.key << " shift, tag " << static_cast<int>(latin);
        }
        EXPECT_EQ(CharacterOfKey(row.key, false, LayoutTag::Rus), row.rus) << row.key << " rus";
        EXPECT_EQ(CharacterOfKey(row.key, true, LayoutTag::Rus), row.rusShift) << row.key << " rus shift";
    }
}

TEST(CharacterTables, EveryCellOfTheShiftedDigitTable) {
    const struct {
        int key;
        std::string eng, rus;
    } digits[] = {
        {48, ")", ")"}, {49, "!", "!"}, {50, "@", Bytes({0x22})}, {51, "#", Bytes({0xB9})}, {52, "$", ";"},
        {53, "%", "%"}, {54, "^", ":"}, {55, "&", "?"},           {56, "*", "*"},           {57, "(", "("},
    };
    for (const auto& cell : digits) {
        EXPECT_EQ(CharacterOfKey(cell.key, true, LayoutTag::Eng), cell.eng) << cell.key;
        EXPECT_EQ(CharacterOfKey(cell.key, true, LayoutTag::Rus), cell.rus) << cell.key;
        // Other has no shifted digit table, so Shift with a digit types nothing there.
        EXPECT_EQ(CharacterOfKey(cell.key, true, LayoutTag::Other), "") << cell.key;
        // Without Shift a digit key types its digit in every layout.
        const std::string digit(1, static_cast<char>(cell.key));
        // Digit key codes 48 to 57 are the ASCII digits, so the unshifted character is the code
        // itself as a char.
        for (const LayoutTag tag : {LayoutTag::Eng, LayoutTag::Rus, LayoutTag::Other})
            EXPECT_EQ(CharacterOfKey(cell.key, false, tag), digit) << cell.key << " tag " << static_cast<int>(tag);
    }
}

TEST(TypedKeys, TheKeysTypingActsOn) {
    std::string typed;
    // Collects every code from 0 to 255 that IsTypedKey accepts and compares the whole list, so an
    // extra key fails as surely as a missing one.
    for (int k = 0; k < 256; ++k)
        if (IsTypedKey(k)) typed += std::to_string(k) + " ";
    std::string expected = "8 13 23 32 ";
    for (int k = 48; k <= 57; ++k) expected += std::to_string(k) + " ";
    for (int k = 65; k <= 90; ++k) expected += std::to_string(k) + " ";
    for (int k = 96; k <= 111; ++k) expected += std::to_string(k) + " ";
    for (int k = 186; k <= 192; ++k) expected += std::to_string(k) + " ";
    for (int k = 219; k <= 222; ++k) expected += std::to_string(k) + " ";
    EXPECT_EQ(typed, expected);
}

// A sequence of ticks against the key scan: which keys are down in each tick, what the
// line holds after it, and what the tick did.
class KeyScan : public ::testing::Test {
protected:
    struct Tick {
        std::vector<int> down;  // every other key reads up
        std::string line;       // after the tick
        ScanResult result = ScanResult::Typed;
    };

    // Builds one tick's key table: 117 for every key and 100 for those in down. ScanKeys updates
    // state and line, which carry over to the next tick along with hotkeys, tag and caps.
    ScanOutcome RunTick(const std::vector<int>& down) {
        KeyTable table;
        table.fill(117);
        for (int k : down) table[static_cast<std::size_t>(k)] = 100;
        return ScanKeys(state, table, line, hotkeys, tag, caps);
    }

    void Run(const std::vector<Tick>& ticks) {
        int n = 0;
        for (const Tick& t : ticks) {
            const ScanOutcome out = RunTick(t.down);
            EXPECT_EQ(line.text, t.line) << "tick " << n;
            EXPECT_EQ(out.result, t.result) << "tick " << n;
            ++n;
        }
    }

    TypingKeys state;
    TypingLine line;
    // In the EnterRules cases the first place is the chat key and the third the marker key; -1 is
    // not a key code.
    Hotkeys hotkeys{189, 187, -1};
    LayoutTag tag = LayoutTag::Eng;
    bool caps = false;
};

using R = ScanResult;

TEST_F(KeyScan, OneEventPerTickInAscendingKeyOrder) {
    // A tick ends at its first event, whether a press that types or the release of a latched key,
    // and keys are scanned from the lowest code. That is why 66's press waits a tick behind 65's
    // release.
    Run({
        {{65, 49}, "1", R::Typed},         // "1" (49) before "a" (65), whatever came first
        {{65, 49}, "1a", R::Typed},
        {{65, 49}, "1a", R::None},         // held keys type once
        {{65}, "1a", R::Released},         // 49 up: its release is the tick's event
        {{65, 49}, "1a1", R::Typed},
        {{}, "1a1", R::Released},          // 49's release ends the scan before 65's
        {{66}, "1a1", R::Released},        // 65's release; the new press of 66 waits
        {{66}, "1a1b", R::Typed},
    });
}

TEST_F(KeyScan, HotkeysAreNotTypedAndTheScanGoesOnPastThem) {
    // The scan skips the three hotkeys without latching them and types 68 in the first tick; in
    // the second tick it finds only held keys.
    hotkeys = {65, 66, 67};
    Run({
        {{65, 66, 67, 68}, "d", R::Typed},
        {{65, 66, 67, 68}, "d", R::None},  // never taken: looked at again each tick
    });
    EXPECT_EQ(state.KeyDone[65], 0);
}

TEST_F(KeyScan, AnEnterSetAsHotkeyStillActsAsEnter) {
    // 13 is both Enter and the chat key: the non-empty line is still sent, but the guard that a
    // plain Enter clears stays at 1.
    hotkeys = {13, 187, -1};
    line.text = "gg";
    Run({{{13}, "gg", R::SendLine}});
    EXPECT_EQ(state.KeyDone[13], 1);
    EXPECT_EQ(state.EnterGuard, 1) << "the chat key is an Enter: the guard stays up after every key";
}

TEST_F(KeyScan, SixtyCharactersTakeOnlyBackspaceAndEnter) {
    // At 60 characters a typing key is refused and left unlatched. Once Backspace frees a place,
    // the still-held A types in the next tick, and B is then refused because the line is full
    // again.
    line.text = std::string(60, 'x');
    Run({
        {{65}, std::string(60, 'x'), R::None},      // refused; not marked done
        {{65, 8}, std::string(59, 'x'), R::Typed},  // Backspace acts
        {{65, 8}, std::string(59, 'x') + "a", R::Typed},  // the held A types at once
        {{65, 8, 66}, std::string(59, 'x') + "a", R::None},
    });
    line.text = std::string(60, 'x');
    state = {};
    Run({{{23}, std::string(60, 'x'), R::SendLine}});
}

TEST_F(KeyScan, BackspaceRemovesOneCharacterAndWithShiftTheLine) {
    line.text = "abc";
    // Shift is only updated when the scan reaches key 16, and key 8 ends the scan first, so each
    // Backspace uses the Shift state read in an earlier tick.
    Run({
        {{8}, "ab", R::Typed},
        {{}, "ab", R::Released},
        // Backspace (8) comes before Shift (16) in the scan: Shift counts from the tick
        // that read it.
        {{16, 8}, "a", R::Typed},
        {{16}, "a", R::Released},
        {{16, 8}, "", R::Typed},
    });
}

// On an empty line Backspace removes nothing, yet it is still the tick's event and is latched, so
// A types only in the second tick.
TEST_F(KeyScan, BackspaceOnAnEmptyLineIsTheTicksKey) {
    Run({
        {{8, 65}, "", R::Typed},
        {{8, 65}, "a", R::Typed},
    });
    EXPECT_EQ(state.KeyDone[8], 1);
}

TEST_F(KeyScan, EnterRules) {
    struct Case {
        const char* what;
        Hotkeys hotkeys;
        std::uint8_t guard;
        std::string text;
        bool placeholder;
        int key;
        ScanResult result;
        std::uint8_t guardAfter;
    };
    // A plain Enter or keypad Enter sends a non-empty line, leaves typing on an empty one, and
    // clears the guard. When one Enter is the chat key it types instead, and the guard stays at 1
    // even when the other Enter leaves. As the marker key it types, but the guard drops to 0. In
    // every case the Enter ends latched.
    const Case cases[] = {
        {"non-empty line is sent", {189, 187, -1}, 1, "hi", false, 13, R::SendLine, 0},
        {"keypad Enter too", {189, 187, -1}, 0, "hi", false, 23, R::SendLine, 0},
        {"empty line leaves typing", {189, 187, -1}, 0, "", false, 13, R::LeaveTyping, 0},
        {"the guard is cleared by an Enter that is no hotkey", {189, 187, -1}, 1, "", false, 13, R::LeaveTyping, 0},
        {"placeholder counts as empty", {189, 187, -1}, 0, "> enter your text here...", true, 23, R::LeaveTyping, 0},
        {"Enter as chat key keeps the guard", {13, 187, -1}, 1, "", false, 13, R::Typed, 1},
        {"the other Enter still leaves", {13, 187, -1}, 1, "", false, 23, R::LeaveTyping, 1},
        {"keypad Enter as chat key", {23, 187, -1}, 1, "", false, 23, R::Typed, 1},
        {"Enter as marker key keeps the guard once", {189, 187, 13}, 1, "", false, 13, R::Typed, 0},
    };
    for (const Case& c : cases) {
        state = {};
        state.EnterGuard = c.guard;
        hotkeys = c.hotkeys;
        // A line still showing the placeholder counts as empty; when the placeholder is set, the
        // text must also end cleared.
        line = {c.text, c.placeholder};
        const ScanOutcome out = RunTick({c.key});
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(state.EnterGuard, c.guardAfter) << c.what;
        EXPECT_EQ(state.KeyDone[static_cast<std::size_t>(c.key)], 1) << c.what << ": marked done";
        if (c.placeholder) {
            EXPECT_TRUE(out.placeholderCleared) << c.what;
            EXPECT_EQ(line.text, "") << c.what;
        }
    }
}

TEST_F(KeyScan, TheFirstHandledKeyRemovesThePlaceholder) {
    // The placeholder goes before the key is applied, so the line ends as just "h" and both flags
    // report the change.
    line = {"> enter your text here...", true};
    const ScanOutcome out = RunTick({72});
    EXPECT_TRUE(out.placeholderCleared);
    EXPECT_TRUE(out.lineChanged);
    EXPECT_EQ(line.text, "h");
    EXPECT_FALSE(line.placeholder);
}

TEST_F(KeyScan, OnlyKey16IsShift) {
    Run({
        {{16, 65}, "A", R::Typed},
        {{16, 65, 49}, "A!", R::Typed},
    });
    line.text.clear();
    state = {};
    Run({
        {{26, 65}, "a", R::Typed},  // the right Shift is not Shift
        {{26, 65, 186}, "a;", R::Typed},
    });
}

TEST_F(KeyScan, CapsLockTurnsLettersOnlyAndStaysTurnedUntilShiftIsRead) {
    // With caps set, the Shift read for a letter is inverted, so Shift up types capitals; digits
    // and punctuation follow the real Shift.
    caps = true;
    Run({
        {{65}, "A", R::Typed},          // Shift 0, inverted to 1 before the letter
        {{}, "A", R::Released},         // key 16 read first (up): Shift 0 again
        {{49}, "A1", R::Typed},         // digits follow Shift alone
        {{}, "A1", R::Released},
        {{16, 66}, "A1b", R::Typed},    // Shift with Caps Lock: lower case
        {{16}, "A1b", R::Released},
        {{16, 186}, "A1b:", R::Typed},  // punctuation follows Shift
    });
    // A key below 16 ends the scan before Shift is read: the inversion lasts.
    state = {};
    line.text = "xy";
    Run({
        {{8}, "x", R::Typed},  // ShiftDown 0 → inverted to 1 after the key
        {{}, "x", R::Released},  // 8's release ends the scan before key 16
        {{8}, "", R::Typed},   // still inverted: Backspace clears the line
    });
}

TEST_F(KeyScan, LayoutsPickTheLetters) {
    tag = LayoutTag::Rus;
    Run({{{16, 71}, Bytes({0xCF}), R::Typed}, {{16}, Bytes({0xCF}), R::Released}, {{72}, Bytes({0xCF, 0xF0}), R::Typed}});
    tag = LayoutTag::Other;
    line.text.clear();
    // The first tick releases key 72, still latched from the Rus run. Then 16 is read before 50,
    // so Shift+2 under Other is the tick's event even though it types nothing, and H comes a tick
    // later.
    Run({{{}, "", R::Released}, {{16, 50, 72}, "", R::Typed}, {{16, 50, 72}, "H", R::Typed}});
}

TEST_F(KeyScan, UnreadableBytesAreNeitherDownNorUp) {
    // Starts with A latched and Shift down, then gives bytes that are neither 100 nor 117; the
    // latch and Shift must stay as they were.
    state.KeyDone[65] = 1;
    state.ShiftDown = 1;
    KeyTable table;
    table.fill(kUnreadable);
    const ScanOutcome out = ScanKeys(state, table, line, hotkeys, tag, caps);
    EXPECT_EQ(out.result, R::None);
    EXPECT_EQ(state.KeyDone[65], 1);
    EXPECT_EQ(state.ShiftDown, 1);
    table.fill(0);  // other values change nothing either
    EXPECT_EQ(ScanKeys(state, table, line, hotkeys, tag, caps).result, R::None);
    EXPECT_EQ(state.ShiftDown, 1);
}

}  // namespace
