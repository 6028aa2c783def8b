#pragma once
// A simulated game behind GameAccess for tests: a window that is there or not, a
// process that opens or not, and a sparse 32-bit memory of mapped regions. Reads and
// writes behave like the real calls: anything that touches an unmapped byte, or goes
// through a handle that is not open, fails and changes nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gamelink/logic/game_access.h"

namespace gamelink {

enum class GameVersion { V20a, V20, V19c, Unknown };

class SimulatedGame final : public GameAccess {
public:
    // One WriteByte call as the program made it; `applied` is false when it failed.
    struct WriteRecord {
        std::uint32_t address;
        std::uint8_t value;
        bool applied;
        bool operator==(const WriteRecord&) const = default;
    };

    // Where LayOutGame puts the player objects (outside the game's fixed range);
    // the object of slot s starts at kObjectBase + kObjectSize * (s - 1).
    static constexpr std::uint32_t kObjectBase = 0x00600000;
    static constexpr std::uint32_t kObjectSize = 0x400;
    // The fixed range the memory map lies in.
    static constexpr std::uint32_t kGameBase = 0x00440000;
    static constexpr std::uint32_t kGameSize = 0x00020000;

    SimulatedGame();

    // GameAccess
    WindowHandle FindGameWindow() override;
    bool WindowRectangle(WindowHandle window, WindowRect& rect) override;
    ProcessId ProcessOfWindow(WindowHandle window) override;
    ProcessHandle OpenGameProcess(ProcessId pid) override;
    bool Read(ProcessHandle process, std::uint32_t address, void* destination,
              std::size_t count) override;
    bool ProcessStartTime(ProcessHandle process, std::uint64_t& time) override;
    bool WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) override;
    void Close(ProcessHandle process) override;

    // The window: present or not, where it is, which process owns it. A new pid
    // stands for another copy of the game (earlier handles stay what they were).
    void SetWindowPresent(bool present) { windowPresent_ = present; }
    void SetWindowRect(const WindowRect& rect) { rect_ = rect; }
    void SetProcessId(ProcessId pid) { pid_ = pid; }
    // The start time that handles opened from now on report; a handle keeps the one of
    // the run it was opened in.
    void SetStartTime(std::uint64_t time) { startTime_ = time; }
    // While set, ProcessStartTime fails.
    void SetStartTimeFails(bool fails) { startTimeFails_ = fails; }
    static constexpr WindowHandle kWindow = 0x10A2C;
    ProcessId Pid() const { return pid_; }
    // While set, OpenGameProcess gives 0.
    void SetOpenFails(bool fails) { openFails_ = fails; }

    // Memory. Mapping zero-fills; a region must not overlap one already mapped.
    // Setters and getters are for the test's own use: they bypass handles, are not
    // logged, and throw std::out_of_range on unmapped bytes.
    void MapRegion(std::uint32_t start, std::uint32_t size);
    void UnmapRegion(std::uint32_t start);  // the region mapped at exactly `start`
    void UnmapAll();
    bool IsMapped(std::uint32_t address, std::size_t count) const;
    void SetByte(std::uint32_t address, std::uint8_t value);
    void SetInt32(std::uint32_t address, std::int32_t value);
    void SetBytes(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
    // The text's bytes and, when `terminate`, a 0 byte after them.
    void SetText(std::uint32_t address, const std::string& text, bool terminate = true);
    std::uint8_t Byte(std::uint32_t address) const;
    std::int32_t Int32(std::uint32_t address) const;

    // A fresh game of the given version: clears the memory, maps the game's range and
    // the player objects, puts the version marker and its 0 byte where the version has
    // it (nowhere for Unknown), sets every key up (117), and adds the default players:
    // slot 1 "Alpha" team 1, slot 2 "Bravo" team 2, slot 5 "Echo" team 1, each with
    // 500 hit points and 0 kills. Everything else is 0.
    void LayOutGame(GameVersion version);
    // Takes slot s into the fight: used byte 1, object address, name (at most 10
    // bytes; the rest of the field 0), team, hit points and kills.
    void AddPlayer(int slot, const std::string& name, std::int32_t team, std::int32_t hitPoints,
                   std::int32_t kills);
    void RemovePlayer(int slot);  // used byte 0
    std::uint32_t ObjectAddress(int slot) const { return kObjectBase + kObjectSize * (slot - 1); }
    void SetHitPoints(int slot, std::int32_t hp);
    void SetKills(int slot, std::int32_t kills);
    void SetTeam(int slot, std::int32_t team);
    void SetKey(int key, bool down);

    // Called at the start of every Read with its address and count, before the bytes
    // are taken: lets a test change the memory between two reads of one tick.
    std::function<void(std::uint32_t address, std::size_t count)> onRead;

    // Bookkeeping for tests.
    int FindCalls() const { return findCalls_; }
    int ReadCalls() const { return readCalls_; }
    int OpenCalls() const { return openCalls_; }
    int CloseCalls() const { return closeCalls_; }
    int OpenHandleCount() const { return static_cast<int>(openHandles_.size()); }
    int StrayCloses() const { return strayCloses_; }  // closes of non-zero handles not open
    const std::vector<WriteRecord>& Writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }

private:
    struct Region {
        std::uint32_t start;
        std::vector<std::uint8_t> bytes;
    };
    const Region* RegionOf(std::uint32_t address) const;
    std::uint8_t* Find(std::uint32_t address);
    const std::uint8_t* Find(std::uint32_t address) const;
    std::uint8_t& At(std::uint32_t address);

    bool windowPresent_ = true;
    WindowRect rect_{100, 80, 100 + 640, 80 + 480};
    ProcessId pid_ = 4242;
    bool openFails_ = false;
    std::vector<Region> regions_;
    std::uint64_t startTime_ = 1000;
    bool startTimeFails_ = false;
    std::map<ProcessHandle, std::uint64_t> openHandles_;  // handle -> start time of its run
    ProcessHandle nextHandle_ = 0x100;
    int findCalls_ = 0;
    int readCalls_ = 0;
    int openCalls_ = 0;
    int closeCalls_ = 0;
    int strayCloses_ = 0;
    std::vector<WriteRecord> writes_;
};

}  // namespace gamelink
