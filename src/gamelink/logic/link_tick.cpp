#include "gamelink/logic/link_tick.h"

#include <array>
#include <cstring>

#include "gamelink/logic/game_clock.h"
#include "gamelink/logic/game_memory_map.h"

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
    run.ReplayName = TextUpToZero(replay.data(), replay.size());

    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::array<std::uint8_t, kPlayerNameSize> name{};
        game.Read(process, PlayerNameAddress(s), name.data(), name.size());
        run.PlayerName[s] = TextWithoutZeros(name.data(), name.size());
    }
}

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

    ReadTickValues(game, run.GameProcess, run);
    Clock(game, run.GameProcess, run, host);
    host.SeedRandom();
    // The clock label shows exactly while the clock ran in this tick, with its text.
    run.TimePrefix = ClockRuns(run) ? TimePrefix(run.ClockText) : std::string();
    DetectEvents(game, run.GameProcess, run, host);
    host.ControlStep();
}

}  // namespace gamelink
