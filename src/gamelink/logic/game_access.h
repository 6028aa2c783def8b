#pragma once
// The seam between the game link and the outside game "Little Fighter 2": every
// contact with the game's window and process memory goes through GameAccess, so the
// game-link logic runs against a simulated game in tests and against the real one
// (WinGameAccess) in the program.
#include <cstddef>
#include <cstdint>

namespace gamelink {

using WindowHandle = std::uintptr_t;   // 0: no window
using ProcessHandle = std::uintptr_t;  // 0: the process could not be opened
using ProcessId = std::uint32_t;       // 0: no process

// Screen rectangle of a window in pixels.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Contract.
// - Callers: the game-link timer tick (find, process, open, reads, writes, close), the
//   overlay following the game window (rectangle), and the give-back of the players'
//   control bytes from the link button and at exit (find, process, open, write, close).
//   All of them run on the one UI thread; nothing here is locked or re-entered.
// - Only FindGameWindow's result is relied on. Every other operation may fail quietly:
//   a caller goes on with whatever its destination held before, so a failed read or
//   rectangle leaves the destination exactly as it was, and the bool results exist
//   for tests; callers need not look at them.
// - A caller holds a process handle for one use, a tick or a give-back: opened at its
//   start and closed at its end (ScopedProcess below), never kept between uses. (The
//   program's own access keeps the real process open beneath that, per run of the
//   game, and serves each use's reads from a snapshot: KeptProcess, TickSnapshot.) A
//   failed open gives 0; reads and writes through 0 fail, and closing 0 does nothing.
// - Addresses are absolute 32-bit addresses in the game process; values wider than a
//   byte are little-endian there (ReadInt32 decodes them).
class GameAccess {
public:
    virtual ~GameAccess() = default;

    // The game's main window (class "Marti", title "Little Fighter 2"), 0 when the
    // game is not running. With several such windows, whichever the system gives.
    virtual WindowHandle FindGameWindow() = 0;

    // The window's rectangle on the screen; on failure `rect` is left unchanged.
    virtual bool WindowRectangle(WindowHandle window, WindowRect& rect) = 0;

    // The process that owns the window; 0 when there is none.
    virtual ProcessId ProcessOfWindow(WindowHandle window) = 0;

    // Opens the process for reading and writing its memory; 0 on failure.
    virtual ProcessHandle OpenGameProcess(ProcessId pid) = 0;

    // Copies `count` bytes from `address` in the process to `destination`. Only a
    // complete read reaches `destination`; a failed or partial one leaves it as it was.
    virtual bool Read(ProcessHandle process, std::uint32_t address, void* destination,
                      std::size_t count) = 0;

    // When the process started (any clock, as long as two runs of the game never share
    // a value). With the process id it tells one run of the game from another: ids are
    // reused, start times are not. On failure `time` is left unchanged.
    virtual bool ProcessStartTime(ProcessHandle process, std::uint64_t& time) = 0;

    // Writes one byte at `address` in the process.
    virtual bool WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) = 0;

    // Closes a handle from OpenGameProcess; 0 is accepted and ignored.
    virtual void Close(ProcessHandle process) = 0;
};

// One byte; `value` is unchanged when the read fails.
inline bool ReadByte(GameAccess& game, ProcessHandle process, std::uint32_t address,
                     std::uint8_t& value) {
    return game.Read(process, address, &value, 1);
}

// A little-endian 32-bit value; `value` is unchanged when the read fails.
inline bool ReadInt32(GameAccess& game, ProcessHandle process, std::uint32_t address,
                      std::int32_t& value) {
    std::uint8_t bytes[4] = {};
    if (!game.Read(process, address, bytes, sizeof bytes)) return false;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) |
                                      static_cast<std::uint32_t>(bytes[1]) << 8 |
                                      static_cast<std::uint32_t>(bytes[2]) << 16 |
                                      static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

// Holds the game process open for one use (a tick, a give-back) and closes it when the
// use ends, however it ends. The handle is closed even when the open failed (0), which
// both implementations take as a no-op.
class ScopedProcess {
public:
    ScopedProcess(GameAccess& game, ProcessId pid)
        : game_(game), handle_(game.OpenGameProcess(pid)) {}
    ~ScopedProcess() { game_.Close(handle_); }
    ScopedProcess(const ScopedProcess&) = delete;
    ScopedProcess& operator=(const ScopedProcess&) = delete;

    ProcessHandle Get() const { return handle_; }

private:
    GameAccess& game_;
    ProcessHandle handle_;
};

}  // namespace gamelink
