// The hotkey dialog's keyboard as data: the key set, the twins and what a press does.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/hotkey_keys.h"
#include "gamelink/logic/typing_keys.h"

namespace {

using gamelink::KeyButton;
using gamelink::kNoKey;

// Each entry of kKeyboard must be a code in the key set and must fit inside a 703 by 195 area. The
// 90 distinct codes, together with the pairwise loop below, give each key its own rectangle.
TEST(HotkeyKeys, KeyboardPlacesEveryKeyOfTheSetOnceWithoutOverlap) {
    std::set<int> codes;
    for (const auto& k : gamelink::kKeyboard) {
        codes.insert(k.code);
        EXPECT_TRUE(gamelink::InKeySet(k.code)) << k.code;
        EXPECT_LE(k.left + k.width, 703) << k.code;
        EXPECT_LE(k.top + k.height, 195) << k.code;  // above the OK and Cancel buttons
    }
    EXPECT_EQ(codes.size(), 90u);
    for (const auto& a : gamelink::kKeyboard)
        for (const auto& b : gamelink::kKeyboard) {
            // Taking only pairs with a.code < b.code checks each pair of codes once and never
            // compares a key with itself.
            if (a.code >= b.code) continue;
            // Two rectangles are apart when one lies wholly left of, right of, above or below the
            // other; shared edges count as apart. Code 192 at left 8 with width 29 ends at 37, and
            // code 49 starts at 38.
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                               b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << a.code << " and " << b.code << " overlap";
        }
    // 91 falls in the gap between 90 and 93 of the key set, and -1 lies below every code.
    EXPECT_FALSE(gamelink::InKeySet(91));
    EXPECT_FALSE(gamelink::InKeySet(-1));
}

TEST(HotkeyKeys, EveryKeyAtItsPlaceAndSize) {
    // The keyboard as written down: per row its top edge and each key's code and left edge.
    const struct {
        int top;
        std::vector<std::pair<int, int>> keys;  // code, left
    } rows[] = {
        {8, {{117, 228}, {118, 258}, {119, 288}, {120, 336}, {145, 502}, {19, 532}}},
        {36, {{192, 8},   {49, 38},   {50, 68},   {51, 98},   {52, 128},  {53, 158},  {54, 188},
              {55, 218},  {56, 248},  {57, 278},  {48, 308},  {189, 338}, {187, 368}, {8, 398},
              {45, 472},  {36, 502},  {33, 532},  {144, 576}, {111, 606}, {106, 636}, {109, 666}}},
        {66, {{9, 8},     {81, 53},   {87, 83},   {69, 113},  {82, 143},  {84, 173},  {89, 203},
              {85, 233},  {73, 263},  {79, 293},  {80, 323},  {219, 353}, {221, 383}, {220, 413},
              {46, 472},  {35, 502},  {34, 532},  {103, 576}, {104, 606}, {105, 636}, {107, 666}}},
        {96, {{20, 8},    {65, 61},   {83, 91},   {68, 121},  {70, 151},  {71, 181},  {72, 211},  {74, 241},
              {75, 271},  {76, 301},  {186, 331}, {222, 361}, {13, 391},  {100, 576}, {101, 606}, {102, 636}}},
        {126, {{16, 8},    {90, 76},   {88, 106},  {67, 136},  {86, 166},  {66, 196},  {78, 226},  {77, 256},
               {188, 286}, {190, 316}, {191, 346}, {26, 376},  {38, 502},  {97, 576},  {98, 606},  {99, 636},
               {23, 666}}},
        {156, {{17, 8}, {32, 122}, {93, 380}, {27, 418}, {37, 472}, {40, 502}, {39, 532}, {96, 576}, {110, 636}}},
    };
    // 29 x 29 but for these.
    const std::map<int, std::pair<int, int>> sizes = {
        {19, {29, 14}}, {117, {29, 14}}, {118, {29, 14}}, {119, {29, 14}}, {120, {29, 14}}, {145, {29, 14}},
        {8, {57, 29}},  {9, {44, 29}},   {13, {64, 29}},  {16, {67, 29}},  {17, {37, 29}},  {27, {37, 29}},
        {93, {37, 29}}, {20, {52, 29}},  {23, {29, 59}},  {107, {29, 59}}, {26, {79, 29}},  {32, {181, 29}},
        {96, {59, 29}}, {220, {42, 29}},
    };
    std::map<int, gamelink::KeyPlace> placed;
    for (const auto& k : gamelink::kKeyboard) placed[k.code] = k;
    std::set<int> written;
    for (const auto& row : rows)
        for (const auto& [code, left] : row.keys) {
            written.insert(code);
            // A code missing from sizes is 29 by 29. Code 65 in the row at top 96 is expected at
            // {61, 96, 29, 29}, and code 13 at {391, 96, 64, 29}.
            const auto size = sizes.count(code) ? sizes.at(code) : std::pair<int, int>{29, 29};
            // ASSERT ends the test on a written code that was not placed, so placed.at below
            // cannot throw.
            ASSERT_TRUE(placed.count(code)) << code;
            const gamelink::KeyPlace& k = placed.at(code);
            EXPECT_EQ(std::vector<int>({k.left, k.top, k.width, k.height}),
                      std::vector<int>({left, row.top, size.first, size.second}))
                << "key " << code;
        }
    // placed is keyed by code, so a code listed twice in kKeyboard would shrink it below the 90
    // codes written.
    EXPECT_EQ(written.size(), 90u);
    EXPECT_EQ(placed.size(), written.size());

    // The key set as written down, and kKeySet rising in the keyboard's order.
    std::set<int> keySet = {8, 9, 13, 16, 17, 19, 20, 23, 26, 27, 45, 46, 93, 107, 109, 110, 111, 144, 145};
    // The 19 listed codes plus the ranges (9 + 10 + 26 + 11 + 4 + 7 + 4) give 90 codes.
    for (int c = 32; c <= 40; ++c) keySet.insert(c);
    for (int c = 48; c <= 57; ++c) keySet.insert(c);
    for (int c = 65; c <= 90; ++c) keySet.insert(c);
    for (int c = 96; c <= 106; ++c) keySet.insert(c);
    for (int c = 117; c <= 120; ++c) keySet.insert(c);
    for (int c = 186; c <= 192; ++c) keySet.insert(c);
    for (int c = 219; c <= 222; ++c) keySet.insert(c);
    EXPECT_EQ(written, keySet);
    // kKeySet must match the sorted std::set element by element, so it rises with no repeats.
    EXPECT_EQ(std::vector<int>(gamelink::kKeySet.begin(), gamelink::kKeySet.end()),
              std::vector<int>(keySet.begin(), keySet.end()));
    // Entry i of the keyboard carries kKeySet[i], so kKeyboard is also ordered by rising code. Its
    // first entry is code 8, even though code 117 sits in the top row.
    for (std::size_t i = 0; i < gamelink::kKeyboard.size(); ++i)
        EXPECT_EQ(gamelink::kKeyboard[i].code, gamelink::kKeySet[i]);
}

TEST(HotkeyKeys, PressesOnKeys) {
    struct Case {
        // pick is the key already chosen or kNoKey, code is the key pressed, and after is the pick
        // PressKey returns.
        int pick, code;
        KeyButton button;
        int after;
    };
    // Any button on another key picks that key. Right on the picked key clears the pick to kNoKey,
    // while Left or Middle keep it. Pressing 26 with nothing picked gives 16, and 23 gives 13.
    // With 16 picked, 26 acts as the picked key. The code 500 is picked like any other.
    const Case cases[] = {
        {187, 65, KeyButton::Left, 65},       {187, 65, KeyButton::Right, 65},   {187, 65, KeyButton::Middle, 65},
        {187, 187, KeyButton::Right, kNoKey}, {187, 187, KeyButton::Left, 187},  {187, 187, KeyButton::Middle, 187},
        {kNoKey, 26, KeyButton::Left, 16},    {kNoKey, 23, KeyButton::Left, 13}, {kNoKey, 27, KeyButton::Right, 17},
        {16, 26, KeyButton::Right, kNoKey},   {16, 26, KeyButton::Left, 16},     {13, 16, KeyButton::Left, 16},
        {26, 16, KeyButton::Left, 26},        {26, 16, KeyButton::Right, kNoKey}, {500, 500, KeyButton::Left, 500},
        {500, 65, KeyButton::Left, 65},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gamelink::PressKey(c.pick, c.code, c.button), c.after) << c.pick << " press " << c.code;
}

// ShowsPicked(pick, code) tells whether key code is drawn as picked. A key and its twin show
// together, and a key shows with itself.
TEST(HotkeyKeys, TwinsShowTogether) {
    EXPECT_TRUE(gamelink::ShowsPicked(16, 26));
    EXPECT_TRUE(gamelink::ShowsPicked(27, 17));
    EXPECT_TRUE(gamelink::ShowsPicked(23, 23));
    EXPECT_FALSE(gamelink::ShowsPicked(16, 17));
    // With nothing picked no key shows, and an out-of-set pick such as 500 shows not even on
    // itself.
    EXPECT_FALSE(gamelink::ShowsPicked(kNoKey, 65));
    EXPECT_FALSE(gamelink::ShowsPicked(500, 500));
    // A plain letter has no twin.
    EXPECT_EQ(gamelink::Twin(65), kNoKey);
}

// The dialog's key set and the game's key-state table are two different sizes; every
// key the dialog offers (and every code a pick stores) is a byte of the game's table.
TEST(HotkeyKeys, EveryOfferedKeyIsAByteOfTheGamesKeyTable) {
    // StoredCode is checked against the table size as well as the offered code itself.
    for (int code : gamelink::kKeySet) {
        EXPECT_TRUE(gamelink::IsKeyCode(code)) << code;
        EXPECT_LT(code, gamelink::kKeyTableSize) << code;
        EXPECT_LT(gamelink::StoredCode(code), gamelink::kKeyTableSize) << code;
    }
}

}  // namespace
