#include "gamelink/logic/link_tick.h"

#include <array>
#include <cstring>
#include <vector>

#include "gamelink/logic/game_clock.h"
#include "gamelink/logic/game_memory_map.h"
#include "platform/logic/one_line_text.h"

namespace gamelink {

namespace {

// The clock runs while a fight runs and neither gate holds it.
bool ClockRuns(const LinkRun& run) { return run.FightFlag == 1 && run.ClockGate1 == 0 && run.ClockGate2 == 0; }

void ReadTickValues(GameAccess& game, ProcessHandle process, LinkRun& run) {
    run.FightFlag = run.ClockGate1 = run.ClockGate2 = 0;
    ReadInt32(game, process, GmFightFlag, run.FightFlag);
    ReadInt32(game, process, GmClockGate1, run.ClockGate1);
    ReadInt32(game, process, GmClockGate2, run.ClockGate2);

    std::array<std::uint8_t, kReplayNameSize> replay{};
    game.Read(process, GmReplayName, replay.data(), replay.size());
    run.ReplayName = ui::OneLineText(TextUpToZero(replay.data(), replay.size()));

    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::array<std::uint8_t, kPlayerNameSize> name{};
        game.Read(process, PlayerNameAddress(s), name.data(), name.size());
        run.PlayerName[s] = ui::OneLineText(TextWithoutZeros(name.data(), name.size()));
    }
}

// The game's memory as the tick reads it, remembering whether any read failed. These
// cells sit at fixed addresses in a process the tick holds open, so a read fails only
// when the game is ending under the tick.
class WatchedReads final : public GameAccess {
public:
    explicit WatchedReads(GameAccess& game) : game_(game) {}
    bool AnyFailed() const { return failed_; }

    WindowHandle FindGameWindow() override { return game_.FindGameWindow(); }
    bool WindowRectangle(WindowHandle window, WindowRect& rect) override { return game_.WindowRectangle(window, rect); }
    ProcessId ProcessOfWindow(WindowHandle window) override { return game_.ProcessOfWindow(window); }
    ProcessHandle OpenGameProcess(ProcessId pid) override { return game_.OpenGameProcess(pid); }
    bool Read(ProcessHandle process, std::uint32_t address, void* destination, std::size_t count) override {
        const bool ok = game_.Read(process, address, destination, count);
        if (!ok) failed_ = true;
        return ok;
    }
    bool ProcessStartTime(ProcessHandle process, std::uint64_t& time) override {
        return game_.ProcessStartTime(process, time);
    }
    bool WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) override {
        return game_.WriteByte(process, address, value);
    }
    void Close(ProcessHandle process) override { game_.Close(process); }

private:
    GameAccess& game_;
    bool failed_ = false;
};

// A tick's event lines, held until its reads are known to be whole. A game that ends
// while the tick reads it leaves empty names and stale values behind ("died." for
// every player as the game closes).
class HeldEvents final : public EventSink {
public:
    explicit HeldEvents(EventSink& host) : host_(host) {}

    void ShowEvent(const std::string& text, std::uint32_t color, bool prefixed) override {
        lines_.push_back({text, color, prefixed});
    }
    void MarkLogDirty() override { logDirty_ = true; }
    int RandomBelow(int range) override { return host_.RandomBelow(range); }

    void Release() {
        if (logDirty_) host_.MarkLogDirty();
        for (const Line& line : lines_) host_.ShowEvent(line.text, line.color, line.prefixed);
    }

private:
    struct Line {
        std::string text;
        std::uint32_t color;
        bool prefixed;
    };
    EventSink& host_;
    std::vector<Line> lines_;
    bool logDirty_ = false;
};

void Clock(GameAccess& game, ProcessHandle process, LinkRun& run, LinkHost& host) {
    run.Frames = 0;
    if (!ClockRuns(run)) {
        host.SetClockVisible(false);
        return;
    }
    host.SetClockVisible(true);
    ReadInt32(game, process, GmFrames, run.Frames);
    run.ClockText = ClockText(run.Frames);
    if (host.ClockCaption() != run.ClockText) host.SetClockCaption(run.ClockText);
}

}  // namespace

VersionName CheckVersion(GameAccess& game, ProcessHandle process) {
    struct Marker {
        std::uint32_t address;
        VersionName version;
    };
    constexpr Marker kMarkers[] = {
        {GmMarker20a, VersionName::Ver20a},
        {GmMarker20, VersionName::Ver20},
        {GmMarker19c, VersionName::Ver19c},
    };
    VersionName version = VersionName::NotFound;
    std::array<std::uint8_t, kMarkerReadSize> buffer{};
    for (const Marker& m : kMarkers) {
        game.Read(process, m.address, buffer.data(), buffer.size());
        if (TextUpToZero(buffer.data(), buffer.size()) == kVersionMarker) version = m.version;
    }
    return version;
}

std::string TextUpToZero(const std::uint8_t* bytes, std::size_t size) {
    const void* zero = std::memchr(bytes, 0, size);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes) : size;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

std::string TextWithoutZeros(const std::uint8_t* bytes, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) text.push_back(static_cast<char>(bytes[i]));
    return text;
}

void RunLinkTick(GameAccess& game, LinkRun& run, LinkHost& host) {
    run.GameWnd = game.FindGameWindow();
    if (run.GameWnd == 0) {
        host.Unlink();  // no process was opened
        return;
    }
    run.GamePid = game.ProcessOfWindow(run.GameWnd);
    ScopedProcess process(game, run.GamePid);
    run.GameProcess = process.Get();
    struct ForgetHandle {
        LinkRun& run;
        ~ForgetHandle() { run.GameProcess = 0; }
    } forget{run};

    if (!IsSupported(CheckVersion(game, run.GameProcess))) {
        // Waiting goes on; a linked game replaced by an unsupported one unlinks.
        if (run.GameLinked == 1) host.Unlink();
        return;
    }
    if (run.GameLinked == 0) {
        host.Linked();
        run.GameLinked = 1;
    }

    WatchedReads reads(game);
    ReadTickValues(reads, run.GameProcess, run);
    Clock(reads, run.GameProcess, run, host);
    host.SeedRandom();
    // The clock label shows exactly while the clock ran in this tick, with its text.
    run.TimePrefix = ClockRuns(run) ? TimePrefix(run.ClockText) : std::string();
    // A tick whose reads at the game's fixed addresses failed shows nothing and leaves
    // the events' state as it was, so a death it took for one is still reported when
    // it happens. (A player whose own cells fail costs only his lines.)
    const LinkRun before = run;
    HeldEvents events(host);
    const bool whole = DetectEvents(game, run.GameProcess, run, events);
    if (reads.AnyFailed() || !whole)
        run = before;
    else
        events.Release();
    host.ControlStep();
}

}  // namespace gamelink
