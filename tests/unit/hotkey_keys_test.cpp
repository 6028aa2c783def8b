// The hotkey dialog's keyboard as data: the key set, the twins and what a press does.
#include <gtest/gtest.h>

#include <set>

#include "gamelink/logic/hotkey_keys.h"

namespace {

using gamelink::KeyButton;
using gamelink::kNoKey;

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
            if (a.code >= b.code) continue;
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                               b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << a.code << " and " << b.code << " overlap";
        }
    EXPECT_FALSE(gamelink::InKeySet(91));
    EXPECT_FALSE(gamelink::InKeySet(-1));
}

TEST(HotkeyKeys, PressesOnKeys) {
    struct Case {
        int pick, code;
        KeyButton button;
        int after;
    };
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

TEST(HotkeyKeys, TwinsShowTogether) {
    EXPECT_TRUE(gamelink::ShowsPicked(16, 26));
    EXPECT_TRUE(gamelink::ShowsPicked(27, 17));
    EXPECT_TRUE(gamelink::ShowsPicked(23, 23));
    EXPECT_FALSE(gamelink::ShowsPicked(16, 17));
    EXPECT_FALSE(gamelink::ShowsPicked(kNoKey, 65));
    EXPECT_FALSE(gamelink::ShowsPicked(500, 500));
    EXPECT_EQ(gamelink::Twin(65), kNoKey);
}

}  // namespace
