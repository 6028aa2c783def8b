#pragma once
// The hotkey dialog's on-screen keyboard as data: the 90 key codes it offers, their
// places, the twin keys that count as one, and what a press on a key does to the pick.
#include <array>

namespace gamelink {

inline constexpr int kNoKey = -1;
inline constexpr int kKeySetSize = 90;
// Windows virtual-key codes, rising; 23, 26 and 27 stand for the keypad Enter, the right
// Shift and the right Ctrl.
extern const std::array<int, kKeySetSize> kKeySet;

struct KeyPlace {
    int code, left, top, width, height;
};
// Every key's place and size on the dialog, in the order of kKeySet.
extern const std::array<KeyPlace, kKeySetSize> kKeyboard;

bool InKeySet(int code);
// The other key of a pair (13/23, 16/26, 17/27), kNoKey for the others.
int Twin(int code);
// The code a pick stores: the left key of a pair for its right twin.
int StoredCode(int code);
// Whether the key shows as picked while `pick` is the pick: the picked key and its twin.
bool ShowsPicked(int pick, int code);

enum class KeyButton { Left, Right, Middle };
// The pick after a press of `button` on the key `code`: on the picked key (or its twin)
// the right button takes the pick away and the others do nothing; on any other key,
// any button picks it.
int PressKey(int pick, int code, KeyButton button);

}  // namespace gamelink
