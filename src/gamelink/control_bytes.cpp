#include "gamelink/control_bytes.h"

#include "gamelink/control_state.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"

using namespace gamelink;

namespace {

// The run of the game behind `process`; unknown when its start time cannot be read.
GameRun RunOf(GameAccess& game, ProcessHandle process, ProcessId pid) {
    GameRun run;
    if (process == 0 || pid == 0) return run;
    run.known = game.ProcessStartTime(process, run.startTime);
    run.pid = pid;
    return run;
}

bool SameRun(const GameRun& a, const GameRun& b) {
    return a.known && b.known && a.pid == b.pid && a.startTime == b.startTime;
}

}  // namespace

void TakeCtl(ProcessHandle process, ProcessId pid) {
    GameAccess& game = Game();
    GameControl.CtlRun = RunOf(game, process, pid);
    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::uint8_t& saved = GameControl.SavedCtl[static_cast<std::size_t>(s)];
        // A byte that cannot be read, or a game whose run cannot be told, is left
        // alone: the program could not be sure to give it back.
        std::uint8_t found = 0;
        saved = 0;
        if (!GameControl.CtlRun.known || !ReadByte(game, process, PlayerCtlAddress(s), found)) continue;
        saved = found;
        if (found != kCtlFree) continue;
        // Owed back only when it was really written.
        saved = game.WriteByte(process, PlayerCtlAddress(s), kCtlTyping) ? kCtlTyping : 0;
    }
}

void GiveBackCtl(ProcessHandle process, ProcessId pid) {
    GameAccess& game = Game();
    const bool sameRun = SameRun(GameControl.CtlRun, RunOf(game, process, pid));
    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::uint8_t& saved = GameControl.SavedCtl[static_cast<std::size_t>(s)];
        if (saved != kCtlTyping) continue;
        saved = 0;
        if (sameRun) game.WriteByte(process, PlayerCtlAddress(s), kCtlFree);
    }
}

void GiveBackFromOutside() {
    GameAccess& game = Game();
    Link.GameWnd = game.FindGameWindow();
    if (Link.GameWnd == 0) {
        // The game is gone, and with it the bytes that were owed.
        GiveBackCtl(0, 0);
        return;
    }
    Link.GamePid = game.ProcessOfWindow(Link.GameWnd);
    ScopedProcess process(game, Link.GamePid);
    Link.GameProcess = process.Get();
    GiveBackCtl(process.Get(), Link.GamePid);
    Link.GameProcess = 0;
}
