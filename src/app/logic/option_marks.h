#pragma once
// The thirteen option marks of the options panel as one table: each mark shows one
// value of a display or notification setting, as a radio mark (one of a group is on)
// or a check mark (on or off). Painting, clicking and hovering are all computed from
// the table, so a mark's behaviour is one row, not a hand-written case.
#include <array>
#include <optional>

#include "app/logic/settings.h"

namespace app {

enum class MarkKind { Radio, Check };

// The settings that marks show.
enum class MarkSetting { ReceiveMode, ColoredText, SoundNotify, IconFlash, ShowTime, EventsLog, EventsAside };

struct OptionMark {
    int number;  // mich1 .. mich14 (there is no 6)
    MarkKind kind;
    MarkSetting setting;
    // A radio mark: the value it sets. A check mark: the bit of the setting it shows,
    // or 0 when the whole setting is the flag (on at 1).
    int valueOrBit;
};

inline constexpr std::array<OptionMark, 13> kOptionMarks{{
    {1, MarkKind::Radio, MarkSetting::ReceiveMode, 0},   // only peers in the chat list
    {2, MarkKind::Radio, MarkSetting::ReceiveMode, 1},   // friend list and chat list
    {3, MarkKind::Radio, MarkSetting::ReceiveMode, 2},   // everybody
    {4, MarkKind::Radio, MarkSetting::ColoredText, 0},   // white text
    {5, MarkKind::Radio, MarkSetting::ColoredText, 1},   // coloured text
    {7, MarkKind::Check, MarkSetting::SoundNotify, 0},
    {8, MarkKind::Check, MarkSetting::IconFlash, 0},
    {9, MarkKind::Radio, MarkSetting::ShowTime, 0},      // no time stamp
    {10, MarkKind::Radio, MarkSetting::ShowTime, 1},     // local time
    {11, MarkKind::Radio, MarkSetting::ShowTime, 2},     // in-game time
    {12, MarkKind::Check, MarkSetting::EventsLog, 1},    // game events to the chat view
    {13, MarkKind::Check, MarkSetting::EventsLog, 2},    // game events to the overlay
    {14, MarkKind::Check, MarkSetting::EventsAside, 0},  // status and event lines aside in the strip
}};

// The row of mark `number`; nullptr for a number that is no mark.
const OptionMark* FindMark(int number);

int SettingValue(const Settings& settings, MarkSetting setting);
void SetSettingValue(Settings& settings, MarkSetting setting, int value);

// A radio mark is current when its setting holds its value; a check mark is on when
// its flag setting is 1, or when its bit is set in an events-log value of 0 to 3.
bool MarkOn(const Settings& settings, const OptionMark& mark);

// The BL1 picture that painting gives the mark, or nothing when the setting holds a
// value its group does not know (a hand-edited file): the picture then stays as it was.
// Radio groups know 0 to 2 (coloured text 2 shows both of its marks off), flag checks
// 0 and 1, the events-log checks 0 to 3.
std::optional<int> PaintedPicture(const Settings& settings, const OptionMark& mark);

// The picture while the pointer is over the mark, and after it left.
int HoverPicture(const Settings& settings, const OptionMark& mark);
int LeftPicture(const Settings& settings, const OptionMark& mark);

// A click: a radio mark sets its value; a flag check makes 1 - value (so a hand-edited
// 5 becomes -4); an events-log check flips its bit in a value of 0 to 3 and leaves any
// other value.
void ClickMark(Settings& settings, const OptionMark& mark);

}  // namespace app
