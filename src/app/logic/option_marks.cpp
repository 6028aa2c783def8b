/*
 * Maps the option-mark table onto the settings. SettingValue and SetSettingValue read and write
 * the one setting a row names. MarkOn decides from the row's kind and valueOrBit whether the mark
 * is on, and the picture functions build on it. ClickMark writes through SetSettingValue. No state
 * is kept here; every result comes from the Settings passed in.
 */
#include "app/logic/option_marks.h"

#include "app/logic/skin.h"

namespace app {

// A linear search of the 13 rows: 6 and any number outside 1..14 give nullptr.
const OptionMark* FindMark(int number) {
    for (const OptionMark& mark : kOptionMarks)
        if (mark.number == number) return &mark;
    return nullptr;
}

int SettingValue(const Settings& s, MarkSetting setting) {
    switch (setting) {
    case MarkSetting::ReceiveMode: return s.ReceiveMode;
    case MarkSetting::ColoredText: return s.ColoredText;
    case MarkSetting::SoundNotify: return s.SoundNotify;
    case MarkSetting::IconFlash: return s.IconFlash;
    case MarkSetting::ShowTime: return s.ShowTime;
    case MarkSetting::EventsLog: return s.EventsLog;
    case MarkSetting::EventsAside: return s.EventsAside;
    }
    // Reached only by a MarkSetting value outside the listed enumerators.
    return 0;
}

void SetSettingValue(Settings& s, MarkSetting setting, int value) {
    switch (setting) {
    case MarkSetting::ReceiveMode: s.ReceiveMode = value; break;
    case MarkSetting::ColoredText: s.ColoredText = value; break;
    case MarkSetting::SoundNotify: s.SoundNotify = value; break;
    case MarkSetting::IconFlash: s.IconFlash = value; break;
    case MarkSetting::ShowTime: s.ShowTime = value; break;
    case MarkSetting::EventsLog: s.EventsLog = value; break;
    case MarkSetting::EventsAside: s.EventsAside = static_cast<std::uint8_t>(value); break;
    }
}

namespace {
// The values for which painting sets the mark's picture.
bool Painted(const OptionMark& mark, int value) {
    // A flag check (valueOrBit 0) paints for 0 and 1 and a bit check for 0..3; only the range is
    // tested, not whether a mark in the group matches.
    if (mark.kind == MarkKind::Radio) return value >= 0 && value <= 2;
    if (mark.valueOrBit == 0) return value == 0 || value == 1;
    return value >= 0 && value <= 3;
}
}  // namespace

bool MarkOn(const Settings& settings, const OptionMark& mark) {
    const int value = SettingValue(settings, mark.setting);
    if (mark.kind == MarkKind::Radio) return value == mark.valueOrBit;
    if (mark.valueOrBit == 0) return value == 1;
    // EventsLog 3 turns marks 12 and 13 on, and 2 turns on only mark 13; a value above 3 turns
    // both off.
    return value >= 0 && value <= 3 && (value & mark.valueOrBit) != 0;
}

std::optional<int> PaintedPicture(const Settings& settings, const OptionMark& mark) {
    if (!Painted(mark, SettingValue(settings, mark.setting))) return std::nullopt;
    return LeftPicture(settings, mark);
}

int HoverPicture(const Settings& settings, const OptionMark& mark) {
    const bool on = MarkOn(settings, mark);
    if (mark.kind == MarkKind::Radio) return on ? skin::kRadioOn : skin::kRadioOffOver;
    return on ? skin::kCheckOnOver : skin::kCheckOffOver;
}

int LeftPicture(const Settings& settings, const OptionMark& mark) {
    const bool on = MarkOn(settings, mark);
    if (mark.kind == MarkKind::Radio) return on ? skin::kRadioOn : skin::kRadioOff;
    return on ? skin::kCheckOn : skin::kCheckOff;
}

void ClickMark(Settings& settings, const OptionMark& mark) {
    const int value = SettingValue(settings, mark.setting);
    if (mark.kind == MarkKind::Radio) {
        SetSettingValue(settings, mark.setting, mark.valueOrBit);
    } else if (mark.valueOrBit == 0) {
        SetSettingValue(settings, mark.setting, 1 - value);
    } else if (value >= 0 && value <= 3) {
        // Example: with EventsLog 2, a click on mark 12 (bit 1) gives 2 ^ 1 = 3, which turns both
        // event marks on.
        SetSettingValue(settings, mark.setting, value ^ mark.valueOrBit);
    }
}

}  // namespace app
