#pragma once
// Keeps the game's process open from one use to the next while it is the same run of
// the game, so a tick costs no open and close of the process. Callers still open and
// close around each use (ScopedProcess); this layer turns that into one open per run.
//
// Contract, on top of GameAccess's:
// - OpenGameProcess(pid) gives the handle it holds when the pid is the one it was
//   opened for and the window last asked about (ProcessOfWindow) is the one that named
//   that pid: the same window and process id. While the handle is held the system
//   cannot give the id to another process, so the start time is the same as well.
//   Anything else is another run (or no game): the held handle is closed, and a new
//   one opened and held. So a restarted game is opened anew, and no read or write of
//   a new use goes through the old handle.
// - Close of the held handle keeps it; any other handle is closed.
// - Release() closes the held handle: when the link ends and when the program closes.
//   During a use (between an open and its close) the closing waits until the use
//   ends, so no handle is closed under a caller that still holds it.
#include <vector>

#include "gamelink/logic/game_access.h"

namespace gamelink {

class KeptProcess final : public GameAccess {
public:
    explicit KeptProcess(GameAccess& game) : game_(game) {}
    ~KeptProcess() override;
    KeptProcess(const KeptProcess&) = delete;
    KeptProcess& operator=(const KeptProcess&) = delete;

    void Release();
    ProcessHandle Held() const { return held_; }

    WindowHandle FindGameWindow() override { return game_.FindGameWindow(); }
    bool WindowRectangle(WindowHandle window, WindowRect& rect) override { return game_.WindowRectangle(window, rect); }
    ProcessId ProcessOfWindow(WindowHandle window) override;
    ProcessHandle OpenGameProcess(ProcessId pid) override;
    bool Read(ProcessHandle process, std::uint32_t address, void* destination, std::size_t count) override {
        return game_.Read(process, address, destination, count);
    }
    bool ProcessStartTime(ProcessHandle process, std::uint64_t& time) override {
        return game_.ProcessStartTime(process, time);
    }
    bool WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) override {
        return game_.WriteByte(process, address, value);
    }
    void Close(ProcessHandle process) override;

private:
    void Drop(ProcessHandle handle);  // closes it now, or when the last use ends

    GameAccess& game_;
    ProcessHandle held_ = 0;
    ProcessId heldPid_ = 0;
    WindowHandle heldWindow_ = 0;
    WindowHandle askedWindow_ = 0;  // the window of the last ProcessOfWindow, and its pid
    ProcessId askedPid_ = 0;
    int uses_ = 0;  // opens not yet closed
    std::vector<ProcessHandle> closeLater_;
};

}  // namespace gamelink
