// Random command lines against random chat slots, applied as the main window applies
// them (fuzz_run.h: budget, seed, report). Every result must stay in range: the overlay's
// line limit 5 to 20, the font size 8 or 10, bold 0 or 1, every option mark's setting
// one of its values; a private-message toggle only for an occupied slot whose whole name
// is in the line; the steps in their fixed order.
#include <string>
#include <vector>

#include "app/logic/option_marks.h"
#include "app/logic/settings.h"
#include "chat/logic/commands.h"
#include "fuzz/fuzz_run.h"

namespace {

using chat::CommandStep;
using fuzz::Below;
using fuzz::OneIn;

// The pool holds each command spelling, upper-case and bare variants, a blank, and numbers inside
// and just outside the 5..20 line limit (4, 21, 100). It also holds "Al" and "Bob", so a line can
// carry a name that is only the start of another slot's name, such as "Alex".
const char* const kWords[] = {"/pm",    "/PM",    "/lines", "/aside", "/color0", "/color1", "/color",
                              "/sound", "/flash", "/time0", "/time1", "/time2",  "/size",   "/size0",
                              "/size1", "/bold",  "/bold0", "/bold1", " ",       "5",       "20",
                              "4",      "21",     "19",     "100",    "7",       "Al",      "Bob"};

std::string RandomName() {
    const char* const known[] = {"Al", "Bob", "Alex", "1", "/pm", "*x"};
    // Two times in three the name comes from the fixed list, which includes names that look like a
    // number, a command or a marked row; otherwise it is 1 to 8 random bytes.
    if (!OneIn(3)) return known[Below(std::size(known))];
    // A hand-edited file: any bytes, the zero byte included.
    std::string name(1 + Below(8), ' ');
    for (char& c : name) c = fuzz::AnyByte();
    return name;
}

struct World {
    ChatState chat;
    // Entry k is the list row for slot k, and entry 0 is unused. A row is the name, then the
    // bracketed address, with a leading "*" when the slot is a private-message target.
    std::vector<std::string> rows = std::vector<std::string>(kChatSlots + 1);
    app::Settings settings;
};

World RandomWorld() {
    World w;
    for (int k = 1; k <= kChatSlots; ++k) {
        // About half the slots stay free, with empty name and address, so a toggle of a free slot
        // can show up.
        if (OneIn(2)) continue;
        w.chat.ChatNames[k] = RandomName();
        w.chat.ChatIPs[k] = "10.0.0." + std::to_string(k);
        w.rows[k] = w.chat.ChatNames[k] + " [" + w.chat.ChatIPs[k] + "]";
        if (OneIn(3)) {
            // Targets are kept as one digit character per slot, e.g. slot 3 adds '3'. The row
            // gains its "*" at the same time, so rows and targets start in agreement.
            w.chat.PmTargets += static_cast<char>('0' + k);
            w.rows[k] = "*" + w.rows[k];
        }
    }
    app::Settings& s = w.settings;
    // Each setting is drawn only from the range the final checks accept, so a value out of range
    // afterwards can only come from a step.
    s.ReceiveMode = static_cast<int>(Below(3));
    s.ColoredText = static_cast<int>(Below(2));
    s.SoundNotify = static_cast<int>(Below(2));
    s.IconFlash = static_cast<int>(Below(2));
    s.ShowTime = static_cast<int>(Below(3));
    s.EventsLog = static_cast<int>(Below(4));
    s.EventsAside = static_cast<std::uint8_t>(Below(2));
    s.FontSize = OneIn(2) ? 8 : 10;
    s.FontBold = static_cast<std::uint8_t>(Below(2));
    // Below(16) gives 0..15, so the limit starts anywhere from 5 to 20.
    s.OverlayLinesMax = static_cast<std::uint8_t>(5 + Below(16));
    return w;
}

// "/" and then commands, partners' names and other bytes (never a zero byte: the line
// comes from an edit field), a few hundred bytes at most.
std::string RandomLine(const World& w) {
    std::string line = "/";
    // The target length is 0..299 and pieces are appended whole, so the line may overshoot it by
    // one piece. A target of 0 or 1 leaves just "/".
    const std::size_t target = Below(300);
    while (line.size() < target) {
        switch (Below(4)) {
        case 0:
        case 1: line += kWords[Below(std::size(kWords))]; break;
        case 2: {
            const std::string& name = w.chat.ChatNames[1 + Below(kChatSlots)];
            // The name is cut at its first zero byte, which keeps the line free of zeros while
            // still holding the visible part of a hand-edited name. A free slot adds nothing.
            line += name.substr(0, name.find('\0'));
            break;
        }
        // 1 + Below(255) gives bytes 1..255, never zero.
        default: line += static_cast<char>(1 + Below(255)); break;
        }
    }
    return line;
}

std::string Describe(const World& w, const std::string& line) {
    std::string text = "line=" + line + "\nnames:";
    for (int k = 1; k <= kChatSlots; ++k) text += " [" + w.chat.ChatNames[k] + "]";
    text += "\ntargets=" + w.chat.PmTargets;
    return text;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

void Check(World w, const std::string& line) {
    // The untouched world is kept, so a failure reports the state the line was read against rather
    // than one already changed by earlier steps.
    const World before = w;
    auto fail = [&](const std::string& what) { fuzz::Fail(what, Describe(before, line)); };
    const chat::CommandStart start{w.settings.ColoredText, w.settings.FontSize, w.settings.FontBold};
    // The whole step list is built from the starting state before any step is applied here.
    const std::vector<CommandStep> steps = chat::InterpretCommandLine(line, w.chat, start);

    // Step kinds must never decrease along the list. Repeats of one kind are allowed, and the
    // first step may be of any kind.
    int lastKind = CommandStep::TogglePmTarget;
    for (const CommandStep& step : steps) {
        if (step.kind < lastKind) fail("steps out of their order");
        lastKind = step.kind;
        switch (step.kind) {
        case CommandStep::TogglePmTarget: {
            const int k = step.value;
            if (!InRange(k, 1, kChatSlots)) fail("private-message slot out of 1..7");
            const std::string& name = w.chat.ChatNames[static_cast<std::size_t>(k)];
            if (name.empty() || w.chat.ChatIPs[static_cast<std::size_t>(k)].empty()) fail("toggled a free slot");
            if (line.find(name) == std::string::npos) fail("toggled a slot whose whole name is not in the line");
            // The toggle is applied to the copy, so later steps and the final checks see its
            // effect.
            chat::TogglePmTarget(w.chat, w.rows[static_cast<std::size_t>(k)], k);
            const bool target = chat::IsTarget(w.chat.PmTargets, k);
            // A name beginning with "*" makes its row's mark ambiguous; leave those out.
            if (name.find('*') == std::string::npos && (w.rows[static_cast<std::size_t>(k)].front() == '*') != target)
                fail("row mark disagrees with the targets");
            break;
        }
        case CommandStep::SetLinesMax:
            if (!InRange(step.value, 5, 20)) fail("line limit out of 5..20");
            w.settings.OverlayLinesMax = static_cast<std::uint8_t>(step.value);
            break;
        case CommandStep::ClickMark: {
            const app::OptionMark* mark = app::FindMark(step.value);
            if (mark == nullptr) fail("click on a mark that does not exist");
            app::ClickMark(w.settings, *mark);
            break;
        }
        case CommandStep::SetFontSize:
            if (step.value != 8 && step.value != 10) fail("font size not 8 or 10");
            w.settings.FontSize = step.value;
            break;
        case CommandStep::SetFontBold:
            if (step.value != 0 && step.value != 1) fail("bold not 0 or 1");
            w.settings.FontBold = static_cast<std::uint8_t>(step.value);
            break;
        default: fail("unknown step");
        }
    }
    const app::Settings& s = w.settings;
    // These are the same ranges the world was drawn in, so all the steps taken together must keep
    // each setting inside them.
    if (!InRange(s.ReceiveMode, 0, 2)) fail("receive mode out of 0..2");
    if (!InRange(s.ColoredText, 0, 1)) fail("coloured text out of 0..1");
    if (!InRange(s.SoundNotify, 0, 1)) fail("sound mark out of 0..1");
    if (!InRange(s.IconFlash, 0, 1)) fail("flash mark out of 0..1");
    if (!InRange(s.ShowTime, 0, 2)) fail("time mark out of 0..2");
    if (!InRange(s.EventsLog, 0, 3)) fail("events marks out of 0..3");
    if (s.EventsAside > 1) fail("aside mark out of 0..1");
    // Every target character must be a digit naming a slot; '0' or '8' would fail.
    for (char d : w.chat.PmTargets)
        if (!InRange(d - '0', 1, kChatSlots)) fail("target digit out of 1..7");
}

}  // namespace

int main(int argc, char** argv) {
    return fuzz::Main("commands", argc, argv, "command lines", [] {
        // Each run uses a fresh world and a single line built from that world's own names.
        const World w = RandomWorld();
        Check(w, RandomLine(w));
    });
}
