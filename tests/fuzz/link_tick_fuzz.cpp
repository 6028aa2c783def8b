// The game-link tick, with the hotkeys, the overlay's control and in-game typing, run
// against a simulated game whose memory is random or hostile (fuzz_run.h: budget, seed,
// report): a modded or different game build, or a program that only takes the game's
// window class and version marker. Random bytes in every fixed cell, names without a
// terminating zero, object addresses pointing anywhere, extreme numbers, reads failing
// at random, random key tables and hotkeys, the game closing and restarting, the link
// button and the exit giving the control bytes back.
//
// Asserts: no exception leaves the tick; every shown or logged event line and every
// typed line is one line within its bounds; the clock text follows its formula; every
// write into the game is a 3 or a 0 at a player's control byte, a 3 only where a 0 was
// read, a 0 only where a 3 is owed (set by typing, or found when typing was switched
// on) and only into the run of the game it was owed in.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/logic/skin.h"
#include "fuzz/fuzz_run.h"
#include "gamelink/logic/game_control.h"
#include "gamelink/logic/game_events.h"
#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/kept_process.h"
#include "gamelink/logic/link_tick.h"
#include "gamelink/logic/tick_snapshot.h"
#include "support/simulated_game.h"

namespace {

using namespace gamelink;
using fuzz::Below;
using fuzz::OneIn;

std::string trail;  // what the current session did, for the report

[[noreturn]] void Fail(const std::string& what) { fuzz::Fail(what, trail); }

// A run of the game: its process id and start time.
struct Run {
    ProcessId pid = 0;
    std::uint64_t start = 0;
    bool operator==(const Run&) const = default;
};

int SlotOfControlByte(std::uint32_t address) {
    for (int s = 1; s <= kPlayerSlots; ++s)
        if (PlayerCtlAddress(s) == address) return s;
    return 0;
}

// The simulated game seen through the checks: reads fail at random, the control bytes
// read through each handle are remembered, and every write is judged.
class CheckedGame final : public GameAccess {
public:
    CheckedGame(SimulatedGame& sim, const Run& current) : sim_(sim), current_(current) {}

    int failOneIn = 0;         // 0: reads never fail on purpose
    bool anyReadFailed = false;

    WindowHandle FindGameWindow() override { return sim_.FindGameWindow(); }
    bool WindowRectangle(WindowHandle window, WindowRect& rect) override { return sim_.WindowRectangle(window, rect); }
    ProcessId ProcessOfWindow(WindowHandle window) override { return sim_.ProcessOfWindow(window); }
    ProcessHandle OpenGameProcess(ProcessId pid) override {
        const ProcessHandle h = sim_.OpenGameProcess(pid);
        if (h != 0) handles_[h] = {current_, {}};
        return h;
    }
    bool Read(ProcessHandle process, std::uint32_t address, void* destination, std::size_t count) override {
        if (Dead(process) || (failOneIn > 0 && OneIn(static_cast<std::size_t>(failOneIn)))) {
            anyReadFailed = true;
            return false;
        }
        const bool ok = sim_.Read(process, address, destination, count);
        if (!ok) {
            anyReadFailed = true;
            return false;
        }
        auto it = handles_.find(process);
        if (it != handles_.end())
            for (int s = 1; s <= kPlayerSlots; ++s) {
                const std::uint32_t at = PlayerCtlAddress(s);
                if (at >= address && at - address < count) {
                    const std::uint8_t value = static_cast<const std::uint8_t*>(destination)[at - address];
                    it->second.ctlRead[s] = value;
                    lastRead_[s] = {it->second.run, value};
                }
            }
        return true;
    }
    bool ProcessStartTime(ProcessHandle process, std::uint64_t& time) override {
        return sim_.ProcessStartTime(process, time);
    }
    bool WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) override {
        const int slot = SlotOfControlByte(address);
        if (slot == 0) Fail("a write outside the control bytes at " + std::to_string(address));
        if (value != kCtlTyping && value != kCtlFree) Fail("a control byte written with " + std::to_string(value));
        auto it = handles_.find(process);
        if (it == handles_.end()) Fail("a write through a handle that is not open");
        const Handle& h = it->second;
        if (value == kCtlTyping) {
            const auto read = h.ctlRead.find(slot);
            if (read == h.ctlRead.end() || read->second != kCtlFree)
                Fail("a 3 written where no 0 was read, slot " + std::to_string(slot));
            const bool ok = Written(process, slot, value);
            if (ok) owed_[slot] = h.run;
            trail += "  wrote 3 into slot " + std::to_string(slot) + "\n";
            return ok;
        }
        const auto owed = owed_.find(slot);
        if (owed == owed_.end()) Fail("a 0 written where no 3 is owed, slot " + std::to_string(slot));
        if (!(owed->second == h.run)) Fail("a 0 written into another run of the game, slot " + std::to_string(slot));
        owed_.erase(owed);
        trail += "  wrote 0 into slot " + std::to_string(slot) + "\n";
        return Written(process, slot, value);
    }
    void Close(ProcessHandle process) override {
        handles_.erase(process);
        sim_.Close(process);
    }

    // Typing was switched on in the tick just ended (also after leaving it in the same
    // tick): a control byte it read as 3 is given back as 0 like one it set, so it is
    // owed too.
    void TypingSwitchedOn() {
        for (const auto& [slot, read] : lastRead_)
            if (read.second == kCtlTyping) owed_[slot] = read.first;
    }

private:
    // A write that the game took is what the byte holds now, as a read right after it
    // would find: the program may go by it (typing left and switched on in one tick).
    bool Written(ProcessHandle process, int slot, std::uint8_t value) {
        if (Dead(process) || !sim_.WriteByte(process, PlayerCtlAddress(slot), value)) return false;
        Handle& h = handles_.at(process);
        h.ctlRead[slot] = value;
        lastRead_[slot] = {h.run, value};
        return true;
    }
    // A handle of a run of the game that has ended reaches nothing.
    bool Dead(ProcessHandle process) const {
        const auto it = handles_.find(process);
        return it != handles_.end() && !(it->second.run == current_);
    }
    struct Handle {
        Run run;
        std::map<int, std::uint8_t> ctlRead;  // control bytes read through the handle
    };
    SimulatedGame& sim_;
    const Run& current_;
    std::map<ProcessHandle, Handle> handles_;
    std::map<int, std::pair<Run, std::uint8_t>> lastRead_;  // slot -> the last value read, and its run
    std::map<int, Run> owed_;  // slot -> the run a 3 was written into (or read in)
};

void MustBeOneLine(const std::string& line, std::size_t most, const char* what) {
    if (line.size() > most) Fail(std::string(what) + " longer than " + std::to_string(most) + ": " + line);
    for (char c : line)
        if (static_cast<unsigned char>(c) < 32) Fail(std::string(what) + " holds a byte below 32: " + line);
}

// The clock text by its formula, in wide arithmetic: seconds rounded to the nearest,
// each part divided towards zero, a "0" before every part below 10.
std::string ClockByFormula(std::int32_t frames) {
    if (frames > 2591955) return "To long!";
    std::int64_t s = (static_cast<std::int64_t>(frames) + 15) / 30;
    std::int64_t m = s / 60;
    const std::int64_t h = m / 60;
    s -= 60 * m;
    m -= 60 * h;
    auto part = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return part(h) + ":" + part(m) + ":" + part(s);
}

// The main window and the overlay as the tick sees them.
class FakeWindow final : public LinkHost, public ControlHost {
public:
    FakeWindow(GameAccess& game, KeptProcess& kept, LinkRun& link) : game_(game), kept_(kept), link_(link) {}

    ControlRun control;
    int typingOn = 0, overlayOn = 0, caretTick = kCaretOff;
    bool typingSwitchedOn = false;  // in the tick just run, whatever typingOn shows after it
    std::string caretStr;
    ControlSettings settings;
    bool timerOn = true;
    bool clockVisible = false;
    std::string caption = "00:00:00";
    Front front = Front::Other;
    std::uintptr_t layout = 0x04090409;
    bool caps = false, sliderDragged = false;
    std::string message = skin::kMessagePlaceholder;

    // LinkHost
    void Linked() override {}
    void Unlink() override {
        link_.GameLinked = 0;
        overlayOn = 0;
        timerOn = false;
        clockVisible = false;
        kept_.Release();  // the game's process is kept open only while the link runs
    }
    void SetClockVisible(bool visible) override { clockVisible = visible; }
    std::string ClockCaption() const override { return caption; }
    void SetClockCaption(const std::string& text) override { caption = text; }
    void SeedRandom() override {}
    int RandomBelow(int range) override { return static_cast<int>(Below(static_cast<std::size_t>(range))); }
    void ShowEvent(const std::string& text, std::uint32_t, bool prefixed) override {
        MustBeOneLine(text, 128, "event line");
        MustBeOneLine(link_.TimePrefix, 32, "time prefix");
        MustBeOneLine(EventLogLine({2024, 1, 31, 20, 15, 7}, link_.TimePrefix, prefixed, text), 192, "logged event line");
        trail += "  line: " + text + "\n";
    }
    void MarkLogDirty() override {}
    void ControlStep() override {
        RunControlStep(game_, link_, control, {typingOn, overlayOn, caretTick, caretStr}, settings, *this);
    }

    // ControlHost
    void SwitchOverlay(bool on, ToggledBy) override { trail += on ? "  overlay on\n" : "  overlay off\n"; }
    bool ClockVisible() override { return clockVisible; }
    void NoteLine() override { ShowEvent(gamelink::NoteLine(caption, link_.ReplayName), skin::kYellow, true); }
    void FollowGame(const WindowRect&) override {}
    Front Foreground() override { return front; }
    void RaiseOverlay() override {}
    void KeepRaisedOrder() override {}
    void HideOverlay() override {}
    void HandFrontToGame() override { front = Front::Game; }
    bool SliderDragged() override { return sliderDragged; }
    void PreviewOverlay() override {}
    TypingLine MessageLine() override { return {message, message == skin::kMessagePlaceholder}; }
    void SetMessageText(const std::string& text) override {
        MustBeOneLine(text, kTypingLimit, "typed line");
        message = text;
    }
    void TakeOutPlaceholder() override {
        if (message == skin::kMessagePlaceholder) message.clear();
    }
    void ShowPlaceholder() override { message = skin::kMessagePlaceholder; }
    void KeepMessageMargins() override {}
    void MirrorInputLine() override {
        const std::string input = message == skin::kMessagePlaceholder ? "" : message + caretStr;
        MustBeOneLine(input, kTypingLimit + 1, "input line");
    }
    // Shown only as typing is switched on.
    void ShowInputLine(bool shown) override { typingSwitchedOn = typingSwitchedOn || shown; }
    void SendLine() override {
        MustBeOneLine(message, kTypingLimit, "sent line");
        trail += "  sent: " + message + "\n";
        if (message.empty() || message[0] != '/') message.clear();  // a command line stays
    }
    std::uintptr_t KeyboardLayout() override { return layout; }
    bool CapsLockOn() override { return caps; }

private:
    GameAccess& game_;
    KeptProcess& kept_;
    LinkRun& link_;
};

std::int32_t RandomNumber() {
    switch (Below(6)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return static_cast<std::int32_t>(Below(200)) - 50;
    case 3: return OneIn(2) ? INT32_MAX : INT32_MIN;
    case 4: return static_cast<std::int32_t>(fuzz::Rng()());
    default: {
        const std::int32_t near[] = {3, 50, 75, 100, 200, 1000, 2591955, 2591956, 11, 41, 101};
        return near[Below(std::size(near))];
    }
    }
}

std::vector<std::uint8_t> RandomBytes(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    const std::uint8_t risky[] = {'\r', '\n', 0, '\t', 27, 'A', 'z', 0xE9};
    for (auto& b : bytes) b = OneIn(2) ? risky[Below(sizeof risky)] : static_cast<std::uint8_t>(Below(256));
    return bytes;
}

int RandomHotkey() {
    const int usual[] = {-1, 13, 23, 16, 189, 187, 65, 48, 8, 32};
    switch (Below(4)) {
    case 0: return static_cast<int>(Below(256));
    case 1: return OneIn(2) ? 300 : -7;
    default: return usual[Below(std::size(usual))];
    }
}

// Changes one part of the game's memory at random.
void Mutate(SimulatedGame& sim) {
    const std::uint32_t cells[] = {GmFightFlag, GmClockGate1, GmClockGate2, GmFrames, GmEndCounter,
                                   GmWinTeam,   GmModeWord,   GmStageWord,  GmPhase};
    switch (Below(10)) {
    case 0:
    case 1: sim.SetInt32(cells[Below(std::size(cells))], RandomNumber()); break;
    case 2: sim.SetByte(GmRecState, static_cast<std::uint8_t>(OneIn(2) ? Below(5) : Below(256))); break;
    case 3: sim.SetBytes(PlayerNameAddress(static_cast<int>(1 + Below(kPlayerSlots))), RandomBytes(kPlayerNameSize)); break;
    case 4: sim.SetBytes(GmReplayName, RandomBytes(kReplayNameSize + 1)); break;
    case 5: {
        const int s = static_cast<int>(1 + Below(kPlayerSlots));
        sim.SetByte(SlotUsedAddress(s), static_cast<std::uint8_t>(OneIn(4) ? Below(256) : Below(2)));
        // The object anywhere: its own, another's, nowhere readable, or half readable.
        const std::uint32_t at[] = {sim.ObjectAddress(s), sim.ObjectAddress(static_cast<int>(1 + Below(8))), 0,
                                    static_cast<std::uint32_t>(fuzz::Rng()()),
                                    SimulatedGame::kObjectBase + SimulatedGame::kObjectSize * 8 - 0x300};
        sim.SetInt32(PlayerObjAddress(s), static_cast<std::int32_t>(at[Below(std::size(at))]));
        break;
    }
    case 6: {
        const int s = static_cast<int>(1 + Below(kPlayerSlots));
        switch (Below(3)) {
        case 0: sim.SetHitPoints(s, RandomNumber()); break;
        case 1: sim.SetKills(s, RandomNumber()); break;
        default: sim.SetTeam(s, RandomNumber()); break;
        }
        break;
    }
    case 7: sim.SetByte(PlayerCtlAddress(static_cast<int>(1 + Below(kPlayerSlots))),
                        static_cast<std::uint8_t>(OneIn(2) ? 0 : OneIn(2) ? 3 : Below(256)));
        break;
    default: {
        const int k = static_cast<int>(Below(256));
        sim.SetByte(KeyStateAddress(k), OneIn(8) ? static_cast<std::uint8_t>(Below(256))
                                                 : (OneIn(2) ? kKeyDown : kKeyUp));
        break;
    }
    }
}

void RandomGame(SimulatedGame& sim) {
    const GameVersion versions[] = {GameVersion::V20a, GameVersion::V20, GameVersion::V20a, GameVersion::V19c,
                                    GameVersion::Unknown};
    sim.LayOutGame(versions[Below(std::size(versions))]);
    if (OneIn(3)) {
        // Only the window and the marker are the game's: everything else is noise.
        for (int i = 0; i < 200; ++i) Mutate(sim);
    }
}

void Session() {
    trail.clear();
    SimulatedGame sim;
    Run current{4242, 1000};
    sim.SetProcessId(current.pid);
    sim.SetStartTime(current.start);
    CheckedGame game(sim, current);
    game.failOneIn = OneIn(2) ? 0 : static_cast<int>(3 + Below(60));
    RandomGame(sim);

    // The program reaches the game through the same layers: the process kept open per
    // run of the game, each use's reads served from a snapshot.
    KeptProcess kept(game);
    TickSnapshot program(kept);
    LinkRun link;
    FakeWindow window(program, kept, link);
    window.settings.hotkeys = {RandomHotkey(), RandomHotkey(), RandomHotkey()};
    trail += "hotkeys chat " + std::to_string(window.settings.hotkeys.chat) + " hide/show " +
             std::to_string(window.settings.hotkeys.hideShow) + " marker " +
             std::to_string(window.settings.hotkeys.marker) + ", reads fail 1 in " + std::to_string(game.failOneIn) + "\n";

    const int ticks = 20 + static_cast<int>(Below(300));
    for (int t = 0; t < ticks; ++t) {
        trail += "tick " + std::to_string(t) + "\n";
        const int changes = static_cast<int>(Below(6));
        for (int i = 0; i < changes; ++i) Mutate(sim);
        if (window.settings.hotkeys.chat >= 0 && window.settings.hotkeys.chat < 256 && OneIn(6))
            sim.SetByte(KeyStateAddress(window.settings.hotkeys.chat), OneIn(2) ? kKeyDown : kKeyUp);
        if (window.settings.hotkeys.hideShow >= 0 && window.settings.hotkeys.hideShow < 256 && OneIn(10))
            sim.SetByte(KeyStateAddress(window.settings.hotkeys.hideShow), OneIn(2) ? kKeyDown : kKeyUp);
        window.front = static_cast<Front>(Below(4));
        const std::uintptr_t layouts[] = {0x04090409, 0x04190419, 0x04070407};
        window.layout = layouts[Below(3)];
        window.caps = OneIn(5);
        window.sliderDragged = OneIn(5);

        switch (Below(40)) {
        case 0:  // the game closes
            trail += "game closed\n";
            sim.SetWindowPresent(false);
            break;
        case 1:  // the game starts again: another run, maybe another build
            // While the program holds the process open, the system gives its id to no
            // other process; once nothing holds it, the id may come again.
            current = {static_cast<ProcessId>(sim.OpenHandleCount() == 0 && OneIn(2) ? current.pid : current.pid + 1),
                       current.start + 1};
            trail += "game restarted\n";
            sim.SetProcessId(current.pid);
            sim.SetStartTime(current.start);
            sim.SetWindowPresent(true);
            RandomGame(sim);
            break;
        case 2:
            sim.SetOpenFails(OneIn(2));
            break;
        case 3:
            sim.SetStartTimeFails(OneIn(2));
            break;
        case 4:  // the link button
            trail += "link button\n";
            if (!window.timerOn) {
                window.timerOn = true;
            } else {
                if (window.typingOn == 1) {
                    window.typingOn = 0;
                    GiveBackFromOutside(program, link, window.control);
                }
                if (link.GameLinked == 1) window.Unlink();
            }
            break;
        case 5:  // the exit gives the bytes back while typing is on
            if (window.typingOn == 1) {
                trail += "exit give-back\n";
                GiveBackFromOutside(program, link, window.control);
            }
            break;
        default:
            break;
        }
        if (!window.timerOn) {
            if (OneIn(3)) window.timerOn = true;
            continue;
        }

        const std::string captionBefore = window.caption;
        window.typingSwitchedOn = false;
        game.anyReadFailed = false;
        try {
            RunLinkTick(program, link, window);
        } catch (const std::exception& e) {
            Fail(std::string("an exception left the tick: ") + e.what());
        } catch (...) {
            Fail("an exception left the tick");
        }
        if (sim.OpenHandleCount() > 1) Fail("more than one handle of the game held open");
        if (window.typingSwitchedOn) game.TypingSwitchedOn();
        MustBeOneLine(window.caption, 24, "clock caption");
        if (window.clockVisible) {
            // A failed read of the frame count leaves it 0, or the caption as it was.
            const std::string byMemory = ClockByFormula(sim.Int32(GmFrames));
            const bool excused =
                game.anyReadFailed && (window.caption == ClockByFormula(0) || window.caption == captionBefore);
            if (window.caption != byMemory && !excused)
                Fail("clock caption " + window.caption + " for " + std::to_string(sim.Int32(GmFrames)) + " frames");
        }
        if (window.clockVisible && !game.anyReadFailed &&
            (sim.Int32(GmFightFlag) != 1 || sim.Int32(GmClockGate1) != 0 || sim.Int32(GmClockGate2) != 0))
            Fail("the clock shows while no fight runs");
    }
}

}  // namespace

int main(int argc, char** argv) { return fuzz::Main("link_tick", argc, argv, "sessions", Session); }
