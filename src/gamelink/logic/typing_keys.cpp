/*
 * Turns the game's key-state table into in-game typing. ScanKeys walks the keys 0..255 in
 * ascending order, tracks Shift, and stops at the first event: a release of a done key, or a
 * handled new press. A handled press edits the line and appends the byte that CharacterOfKey gives
 * for the layout and Shift state. KeyDone marks a key once its press is acted on and is cleared
 * only by a scan that reads it up. TakePress and TakeRelease keep the same once-per-press latch
 * for single keys.
 */
#include "gamelink/logic/typing_keys.h"

#include "gamelink/logic/game_memory_map.h"

namespace gamelink {

namespace {

// Windows-1251 bytes of the Russian letters on the keys A to Z, lower case; the
// capital of each is the byte minus 32.
constexpr unsigned char kRussianLetters[26] = {
    0xF4, 0xE8, 0xF1, 0xE2, 0xF3, 0xE0, 0xEF, 0xF0, 0xF8, 0xEE, 0xEB, 0xE4, 0xFC,  // A..M
    0xF2, 0xF9, 0xE7, 0xE9, 0xEA, 0xFB, 0xE5, 0xE3, 0xEC, 0xF6, 0xF7, 0xED, 0xFF,  // N..Z
};

// Digits with Shift, keys 48..57.
constexpr char kShiftedDigitsEng[] = ")!@#$%^&*(";
constexpr unsigned char kShiftedDigitsRus[10] = {')', '!', '"', 0xB9, ';', '%', ':', '?', '*', '('};

// Punctuation keys: Latin, Latin with Shift, Russian, Russian with Shift.
struct Punctuation {
    int key;
    unsigned char latin, latinShift, rus, rusShift;
};
constexpr Punctuation kPunctuation[] = {
    {186, ';', ':', 0xE6, 0xC6}, {187, '=', '+', '=', '+'},   {188, ',', '<', 0xE1, 0xC1},
    {189, '-', '_', '-', '_'},   {190, '.', '>', 0xFE, 0xDE}, {191, '/', '?', '.', ','},
    {192, '`', '~', 0xB8, 0xA8}, {219, '[', '{', 0xF5, 0xD5}, {220, '\\', '|', '\\', '/'},
    {221, ']', '}', 0xFA, 0xDA}, {222, '\'', '"', 0xFD, 0xDD},
};

// Casting to char keeps a byte such as 0xE0 as one byte of the string.
std::string Byte(unsigned char c) { return std::string(1, static_cast<char>(c)); }

bool IsEnter(int key) { return key == kKeyEnter || key == kKeyPadEnter; }

bool IsHotkey(int key, const Hotkeys& hotkeys) {
    return key == hotkeys.chat || key == hotkeys.hideShow || key == hotkeys.marker;
}

// Whether a new press is acted on at all.
bool PressIsHandled(int key, const TypingLine& line, const Hotkeys& hotkeys) {
    // An Enter is still handled when it is also a hotkey; any other hotkey is never typed.
    if (!IsEnter(key) && IsHotkey(key, hotkeys)) return false;
    // At 60 characters only Backspace and the Enters pass. Any other key stays not done, so it is
    // looked at again next tick.
    if (line.text.size() >= kTypingLimit && key != kKeyBackspace && !IsEnter(key)) return false;
    return IsTypedKey(key);
}

}  // namespace

bool TakePress(std::uint8_t& held, std::uint8_t keyByte) {
    if (held != 0 || keyByte != kKeyDown) return false;
    held = 1;
    return true;
}

void TakeRelease(std::uint8_t& held, std::uint8_t keyByte) {
    if (held == 1 && keyByte == kKeyUp) held = 0;
}

// Only these two exact values are tagged. With Other, letters type Latin and shifted digits type
// nothing.
LayoutTag TagOfLayout(std::uintptr_t layout) {
    if (layout == 0x04090409u) return LayoutTag::Eng;
    if (layout == 0x04190419u) return LayoutTag::Rus;
    return LayoutTag::Other;
}

// The ranges match the keys that CharacterOfKey and kPunctuation cover, plus Backspace and the
// Enters.
bool IsTypedKey(int key) {
    return key == kKeyBackspace || IsEnter(key) || key == kKeySpace || (key >= '0' && key <= '9') ||
           (key >= 'A' && key <= 'Z') || (key >= 96 && key <= 111) || (key >= 186 && key <= 192) ||
           (key >= 219 && key <= 222);
}

std::string CharacterOfKey(int key, bool shiftDown, LayoutTag tag) {
    if (key == kKeySpace) return " ";
    // Keypad digits: key 99 gives '3'.
    if (key >= 96 && key <= 105) return Byte(static_cast<unsigned char>('0' + key - 96));
    // Key 108 is typed but not listed here, so it falls through and types nothing.
    switch (key) {
    case 106: return "*";
    case 107: return "+";
    case 109: return "-";
    case 110: return ".";
    case 111: return "/";
    default: break;
    }
    // Any tag but Rus, Other included, takes the Latin columns.
    for (const Punctuation& p : kPunctuation) {
        if (p.key != key) continue;
        if (tag == LayoutTag::Rus) return Byte(shiftDown ? p.rusShift : p.rus);
        return Byte(shiftDown ? p.latinShift : p.latin);
    }
    if (key >= '0' && key <= '9') {
        const int digit = key - '0';
        if (!shiftDown) return Byte(static_cast<unsigned char>(key));
        if (tag == LayoutTag::Eng) return Byte(static_cast<unsigned char>(kShiftedDigitsEng[digit]));
        if (tag == LayoutTag::Rus) return Byte(kShiftedDigitsRus[digit]);
        // Unshifted digits type themselves in every layout, but shifted ones type nothing under
        // Other.
        return {};
    }
    if (key >= 'A' && key <= 'Z') {
        const int index = key - 'A';
        if (tag == LayoutTag::Rus) {
            const unsigned char lower = kRussianLetters[index];
            // For example, index 5 gives 0xE0, and with Shift it gives 0xC0.
            return Byte(shiftDown ? static_cast<unsigned char>(lower - 32) : lower);
        }
        return Byte(static_cast<unsigned char>(shiftDown ? 'A' + index : 'a' + index));
    }
    return {};
}

ScanOutcome ScanKeys(TypingKeys& state, const KeyTable& table, TypingLine& line, const Hotkeys& hotkeys,
                     LayoutTag tag, bool capsLock) {
    ScanOutcome out;
    for (int k = 0; k < kKeyTableSize; ++k) {
        const int b = table[static_cast<std::size_t>(k)];
        std::uint8_t& done = state.KeyDone[static_cast<std::size_t>(k)];
        // Shift is updated before the release check, so keys below 16 see the previous scan's
        // Shift state.
        if (k == kKeyShift) {
            if (b == kKeyDown) state.ShiftDown = 1;
            else if (b == kKeyUp) state.ShiftDown = 0;
        }
        // A kUnreadable byte matches neither test, so the key stays done.
        if (b == kKeyUp && done == 1) {
            done = 0;
            out.result = ScanResult::Released;
            out.key = k;
            return out;
        }
        if (b != kKeyDown || done != 0 || !PressIsHandled(k, line, hotkeys)) continue;

        out.key = k;
        out.result = ScanResult::Typed;
        const std::string before = line.text;
        // The placeholder is dropped first, so Backspace and Enter see an empty line.
        if (line.placeholder) {
            line.text.clear();
            line.placeholder = false;
            out.placeholderCleared = true;
        }
        if (k == kKeyBackspace && !line.text.empty()) {
            // Shift+Backspace empties the whole line.
            if (state.ShiftDown == 1) line.text.clear();
            else line.text.pop_back();
        }
        if (IsEnter(k)) {
            // With Enter as the chat hotkey, the guard from the previous press keeps an empty-line
            // Enter as Typed rather than LeaveTyping.
            if (!IsHotkey(k, hotkeys)) state.EnterGuard = 0;
            if (!line.text.empty()) out.result = ScanResult::SendLine;
            else if (state.EnterGuard == 0) out.result = ScanResult::LeaveTyping;
        }
        // Digits and punctuation follow Shift alone; Caps Lock turns the Shift state
        // round before the letters, and it stays turned until the scan passes Shift.
        if (!(k >= 'A' && k <= 'Z')) line.text += CharacterOfKey(k, state.ShiftDown == 1, tag);
        if (capsLock) state.ShiftDown = static_cast<std::uint8_t>(1 - state.ShiftDown);
        // Caps Lock on and Shift up: ShiftDown becomes 1, so 'A' in Eng types 'A'.
        if (k >= 'A' && k <= 'Z') line.text += CharacterOfKey(k, state.ShiftDown == 1, tag);

        done = 1;
        // This is set after every handled press, and is 1 only while chat is bound to an Enter.
        state.EnterGuard = (hotkeys.chat == kKeyEnter || hotkeys.chat == kKeyPadEnter) ? 1 : 0;
        // A handled press can leave the line as it was, for example Backspace on an empty line.
        out.lineChanged = out.placeholderCleared || line.text != before;
        return out;
    }
    return out;
}

}  // namespace gamelink
