#pragma once
// The game's memory as one use of the game process sees it (one tick, one give-back),
// taken in a few reads instead of one per cell. Under Wine every read of another
// process's memory is a round trip to the Wine server; a tick that made one per cell
// took a third of a core for a feed that changes thirty times a second.
//
// Contract, on top of GameAccess's:
// - A snapshot lives from the first read through a process handle after it was opened
//   until that use ends: every OpenGameProcess and every Close drops it, so no value
//   is ever served from an earlier tick (or from another use inside it).
// - The fixed spans of the game's image (kFixedSpans) are read whole on first use. The
//   first time a player's cells are asked for, the cells of every used slot's object
//   are read together in one read when they lie close enough (kPlayersReadLimit), or
//   else each object's cells in a read of their own when first asked for.
//   A read that lies wholly in what was taken is served from it. A span or object that
//   could not be read is asked again cell by cell, as the reads would be without the
//   snapshot: a game that is closing fails them too, and a hole in the span costs only
//   time. A joint read of the players that failed is not tried again for the same
//   stretch of memory (until the game is opened anew), so a hole between the objects
//   costs one failed read, not one per tick.
// - Writes go to the game at once. One that the game took is also put into the
//   snapshot, so a later read in the same use sees what the game holds.
// - Reads through any other handle, and everything else, pass straight through.
#include <array>
#include <cstdint>
#include <vector>

#include "gamelink/logic/game_access.h"
#include "gamelink/logic/game_memory_map.h"

namespace gamelink {

class TickSnapshot final : public GameAccess {
public:
    // The most a joint read of the players' cells takes in: under Wine a read of a few
    // tens of kilobytes costs about as much as two small ones.
    static constexpr std::uint32_t kPlayersReadLimit = 0x8000;

    explicit TickSnapshot(GameAccess& game);

    WindowHandle FindGameWindow() override { return game_.FindGameWindow(); }
    bool WindowRectangle(WindowHandle window, WindowRect& rect) override { return game_.WindowRectangle(window, rect); }
    ProcessId ProcessOfWindow(WindowHandle window) override { return game_.ProcessOfWindow(window); }
    ProcessHandle OpenGameProcess(ProcessId pid) override;
    bool Read(ProcessHandle process, std::uint32_t address, void* destination, std::size_t count) override;
    bool ProcessStartTime(ProcessHandle process, std::uint64_t& time) override {
        return game_.ProcessStartTime(process, time);
    }
    bool WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) override;
    void Close(ProcessHandle process) override;

private:
    enum class Taken { NotYet, Whole, Failed };
    // A piece of the game's memory as this use read it.
    struct Piece {
        std::uint32_t start = 0;
        std::vector<std::uint8_t> bytes;
        Taken taken = Taken::NotYet;
        bool Holds(std::uint32_t address, std::size_t count) const {
            return address >= start && count <= bytes.size() && address - start <= bytes.size() - count;
        }
    };

    void Drop();
    // The used slots' cells in one read, once per use, when they lie close enough.
    void TakePlayersTogether();
    // The taken piece that holds the cells, reading it first if needed; nullptr when
    // no piece holds them or its read failed.
    const Piece* Serve(std::uint32_t address, std::size_t count);
    bool Take(Piece& piece);
    // The object address of a used slot as the fixed span holds it.
    bool ObjectAddress(int slot, std::uint32_t& object);

    GameAccess& game_;
    ProcessHandle process_ = 0;  // the handle this use reads through; 0: no use open
    std::array<Piece, std::size(kFixedSpans)> spans_;
    std::array<Piece, kPlayerSlots + 1> objects_;  // per slot 1..8, index 0 unused
    Piece players_;                                 // the used slots' cells, read together
    std::uint32_t refusedStart_ = 0, refusedEnd_ = 0;  // a joint read that failed
    ProcessId refusedPid_ = 0;                         // in the game of this process id
};

}  // namespace gamelink
