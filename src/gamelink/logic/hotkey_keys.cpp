#include "gamelink/logic/hotkey_keys.h"

#include <algorithm>

namespace gamelink {

namespace {
constexpr int kKey = 29;  // most keys are 29 x 29

KeyPlace At(int code, int left, int top) {
    int w = kKey, h = kKey;
    switch (code) {
    case 19: case 117: case 118: case 119: case 120: case 145: h = 14; break;
    case 8: w = 57; break;
    case 9: w = 44; break;
    case 13: w = 64; break;
    case 16: w = 67; break;
    case 17: case 27: case 93: w = 37; break;
    case 20: w = 52; break;
    case 23: case 107: h = 59; break;
    case 26: w = 79; break;
    case 32: w = 181; break;
    case 96: w = 59; break;
    case 220: w = 42; break;
    default: break;
    }
    return {code, left, top, w, h};
}

// The keyboard by rows: top edge, then each key's code and left edge.
std::array<KeyPlace, kKeySetSize> BuildKeyboard() {
    struct Row {
        int top;
        std::initializer_list<std::pair<int, int>> keys;
    };
    const Row rows[] = {
        {8, {{117, 228}, {118, 258}, {119, 288}, {120, 336}, {145, 502}, {19, 532}}},
        {36, {{192, 8}, {49, 38}, {50, 68}, {51, 98}, {52, 128}, {53, 158}, {54, 188}, {55, 218}, {56, 248},
              {57, 278}, {48, 308}, {189, 338}, {187, 368}, {8, 398}, {45, 472}, {36, 502}, {33, 532},
              {144, 576}, {111, 606}, {106, 636}, {109, 666}}},
        {66, {{9, 8}, {81, 53}, {87, 83}, {69, 113}, {82, 143}, {84, 173}, {89, 203}, {85, 233}, {73, 263},
              {79, 293}, {80, 323}, {219, 353}, {221, 383}, {220, 413}, {46, 472}, {35, 502}, {34, 532},
              {103, 576}, {104, 606}, {105, 636}, {107, 666}}},
        {96, {{20, 8}, {65, 61}, {83, 91}, {68, 121}, {70, 151}, {71, 181}, {72, 211}, {74, 241}, {75, 271},
              {76, 301}, {186, 331}, {222, 361}, {13, 391}, {100, 576}, {101, 606}, {102, 636}}},
        {126, {{16, 8}, {90, 76}, {88, 106}, {67, 136}, {86, 166}, {66, 196}, {78, 226}, {77, 256}, {188, 286},
               {190, 316}, {191, 346}, {26, 376}, {38, 502}, {97, 576}, {98, 606}, {99, 636}, {23, 666}}},
        {156, {{17, 8}, {32, 122}, {93, 380}, {27, 418}, {37, 472}, {40, 502}, {39, 532}, {96, 576}, {110, 636}}},
    };
    std::array<KeyPlace, kKeySetSize> keyboard{};
    size_t n = 0;
    for (const Row& row : rows)
        for (const auto& [code, left] : row.keys)
            if (n < keyboard.size()) keyboard[n++] = At(code, left, row.top);
    std::sort(keyboard.begin(), keyboard.end(), [](const KeyPlace& a, const KeyPlace& b) { return a.code < b.code; });
    return keyboard;
}
}  // namespace

const std::array<int, kKeySetSize> kKeySet = {
    8,   9,   13,  16,  17,  19,  20,  23,  26,  27,  32,  33,  34,  35,  36,  37,  38,  39,
    40,  45,  46,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  65,  66,  67,  68,  69,
    70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,
    88,  89,  90,  93,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 109, 110,
    111, 117, 118, 119, 120, 144, 145, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222,
};

const std::array<KeyPlace, kKeySetSize> kKeyboard = BuildKeyboard();

bool InKeySet(int code) { return std::binary_search(kKeySet.begin(), kKeySet.end(), code); }

int Twin(int code) {
    switch (code) {
    case 13: case 16: case 17: return code + 10;
    case 23: case 26: case 27: return code - 10;
    default: return kNoKey;
    }
}

int StoredCode(int code) { return (code == 23 || code == 26 || code == 27) ? code - 10 : code; }

bool ShowsPicked(int pick, int code) {
    if (!InKeySet(code) || !InKeySet(pick)) return false;
    return code == pick || code == Twin(pick);
}

int PressKey(int pick, int code, KeyButton button) {
    if (!InKeySet(code)) return pick;
    if (ShowsPicked(pick, code)) return button == KeyButton::Right ? kNoKey : pick;
    return StoredCode(code);
}

}  // namespace gamelink
