/*
 * Answers the GameAccess calls from state held in the object, with memory kept as a list of
 * non-overlapping, zero-filled regions that are searched one by one. Read and WriteByte go through
 * an open handle and fail without effect when any byte they touch is unmapped, while the test
 * setters bypass handles and throw std::out_of_range. Each handle comes from a counter and keeps
 * the start time that was current when it was opened. LayOutGame maps its regions before it calls
 * any setter, because the setters need mapped bytes.
 */
#include "support/simulated_game.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "gamelink/logic/game_memory_map.h"

namespace gamelink {

namespace {

// The first byte past [start, start + size) as a 64-bit value, so ranges that reach
// the top of the 32-bit space compare without wrapping.
std::uint64_t End(std::uint32_t start, std::size_t size) {
    // For example, start 0xFFFFFFF0 with size 0x20 gives 0x100000010, where 32-bit arithmetic
    // would wrap to 0x10.
    return static_cast<std::uint64_t>(start) + size;
}

}  // namespace

SimulatedGame::SimulatedGame() = default;

WindowHandle SimulatedGame::FindGameWindow() {
    // The call is counted even when no window is present.
    ++findCalls_;
    return windowPresent_ ? kWindow : 0;
}

bool SimulatedGame::WindowRectangle(WindowHandle window, WindowRect& rect) {
    // Only kWindow is accepted, and only while the window is present.
    if (!windowPresent_ || window != kWindow) return false;
    rect = rect_;
    return true;
}

ProcessId SimulatedGame::ProcessOfWindow(WindowHandle window) {
    return windowPresent_ && window == kWindow ? pid_ : 0;
}

ProcessHandle SimulatedGame::OpenGameProcess(ProcessId pid) {
    ++openCalls_;
    // After SetProcessId, the previous pid no longer opens.
    if (openFails_ || pid == 0 || pid != pid_) return 0;
    const ProcessHandle handle = nextHandle_;
    // Handles start at 0x100 and step by 4, so each open, even for the same pid, gives a new
    // non-zero handle, and 0 stays the failure value.
    nextHandle_ += 4;
    // The start time is stored at opening, so a later SetStartTime does not change what this
    // handle reports.
    openHandles_.emplace(handle, startTime_);
    return handle;
}

bool SimulatedGame::Read(ProcessHandle process, std::uint32_t address, void* destination,
                         std::size_t count) {
    ++readCalls_;
    // onRead runs before the handle and mapping checks, so it also sees reads that fail, and any
    // memory it changes is what this read returns.
    if (onRead) onRead(address, count);
    // The whole span is checked before any copying, so a failing read leaves the destination
    // untouched.
    if (openHandles_.count(process) == 0 || !IsMapped(address, count)) return false;
    // Region by region: a fuzzer reads the game's whole fixed spans every tick.
    auto* out = static_cast<std::uint8_t*>(destination);
    // Copies the span in runs, one per region. For example, with regions [0x1000,0x1010) and
    // [0x1010,0x1020), a read at 0x100C of 8 bytes takes 4 bytes from the first region, then 4
    // bytes from the second.
    for (std::size_t done = 0; done < count;) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(done);
        const Region& r = *RegionOf(at);
        const std::size_t part = std::min<std::size_t>(count - done, r.bytes.size() - (at - r.start));
        std::memcpy(out + done, &r.bytes[at - r.start], part);
        done += part;
    }
    return true;
}

bool SimulatedGame::ProcessStartTime(ProcessHandle process, std::uint64_t& time) {
    const auto open = openHandles_.find(process);
    if (startTimeFails_ || open == openHandles_.end()) return false;
    time = open->second;
    return true;
}

bool SimulatedGame::WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) {
    // A write to an unmapped byte or through a handle that is not open changes nothing, but it is
    // still recorded with `applied` false.
    const bool ok = openHandles_.count(process) != 0 && IsMapped(address, 1);
    if (ok) *Find(address) = value;
    writes_.push_back({address, value, ok});
    return ok;
}

void SimulatedGame::Close(ProcessHandle process) {
    ++closeCalls_;
    // Closing 0 counts as a close call but not as a stray close.
    if (process == 0) return;
    // Closing the same handle a second time counts as a stray close.
    if (openHandles_.erase(process) == 0) ++strayCloses_;
}

void SimulatedGame::MapRegion(std::uint32_t start, std::uint32_t size) {
    const std::uint64_t end = End(start, size);
    // A region must be non-empty and end at or below 2^32; start 0xFFFFF000 with size 0x1000 ends
    // exactly at 0x100000000 and is allowed.
    if (size == 0 || end > 0x100000000ull) throw std::out_of_range("bad region");
    for (const Region& r : regions_) {
        // This is a half-open overlap test, so regions that only touch end to start are allowed.
        if (start < End(r.start, r.bytes.size()) && r.start < end) {
            throw std::out_of_range("region overlaps a mapped one");
        }
    }
    regions_.push_back({start, std::vector<std::uint8_t>(size, 0)});
}

void SimulatedGame::UnmapRegion(std::uint32_t start) {
    // Only a region whose start matches exactly is removed; an address inside a region removes
    // nothing.
    std::erase_if(regions_, [start](const Region& r) { return r.start == start; });
}

void SimulatedGame::UnmapAll() { regions_.clear(); }

const SimulatedGame::Region* SimulatedGame::RegionOf(std::uint32_t address) const {
    for (const Region& r : regions_) {
        if (address >= r.start && address < End(r.start, r.bytes.size())) return &r;
    }
    return nullptr;
}

const std::uint8_t* SimulatedGame::Find(std::uint32_t address) const {
    const Region* r = RegionOf(address);
    return r ? &r->bytes[address - r->start] : nullptr;
}

std::uint8_t* SimulatedGame::Find(std::uint32_t address) {
    // The const overload does the search; the const_cast is valid because this object is not const
    // here.
    return const_cast<std::uint8_t*>(std::as_const(*this).Find(address));
}

std::uint8_t& SimulatedGame::At(std::uint32_t address) {
    std::uint8_t* p = Find(address);
    if (p == nullptr) throw std::out_of_range("unmapped address");
    return *p;
}

bool SimulatedGame::IsMapped(std::uint32_t address, std::size_t count) const {
    // A span that would run past 2^32 counts as unmapped. A count of 0 skips the loop and gives
    // true.
    if (End(address, count) > 0x100000000ull) return false;
    for (std::size_t done = 0; done < count;) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(done);
        const Region* r = RegionOf(at);
        if (r == nullptr) return false;
        // Each step moves to the end of the span or the end of the region, whichever comes first;
        // a gap between regions makes RegionOf give null on the next step.
        done += std::min<std::size_t>(count - done, r->bytes.size() - (at - r->start));
    }
    return true;
}

void SimulatedGame::SetByte(std::uint32_t address, std::uint8_t value) { At(address) = value; }

void SimulatedGame::SetInt32(std::uint32_t address, std::int32_t value) {
    // Little-endian through two's complement: 0x12345678 becomes the bytes 78 56 34 12, and -1
    // becomes four bytes of 0xFF.
    const auto u = static_cast<std::uint32_t>(value);
    SetBytes(address, {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                       static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
}

void SimulatedGame::SetBytes(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    // The whole span is checked first, so a throw never leaves a write half done.
    if (!IsMapped(address, bytes.size())) throw std::out_of_range("unmapped address");
    for (std::size_t i = 0; i < bytes.size(); ++i) At(address + static_cast<std::uint32_t>(i)) = bytes[i];
}

void SimulatedGame::SetText(std::uint32_t address, const std::string& text, bool terminate) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (terminate) bytes.push_back(0);
    SetBytes(address, bytes);
}

std::uint8_t SimulatedGame::Byte(std::uint32_t address) const {
    const std::uint8_t* p = Find(address);
    if (p == nullptr) throw std::out_of_range("unmapped address");
    return *p;
}

std::int32_t SimulatedGame::Int32(std::uint32_t address) const {
    std::uint32_t u = 0;
    // Rebuilds the value lowest byte first; it throws if any of the four bytes is unmapped.
    for (std::uint32_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(Byte(address + i)) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void SimulatedGame::LayOutGame(GameVersion version) {
    // Clearing first keeps earlier regions from overlapping the new ones, which would make
    // MapRegion throw.
    UnmapAll();
    MapRegion(kGameBase, kGameSize);
    // One object of kObjectSize bytes per player slot, matching ObjectAddress.
    MapRegion(kObjectBase, kObjectSize * kPlayerSlots);
    switch (version) {
        // SetText's default `terminate` puts a 0 byte after the marker.
        case GameVersion::V20a: SetText(GmMarker20a, std::string(kVersionMarker)); break;
        case GameVersion::V20: SetText(GmMarker20, std::string(kVersionMarker)); break;
        case GameVersion::V19c: SetText(GmMarker19c, std::string(kVersionMarker)); break;
        case GameVersion::Unknown: break;
    }
    for (int k = 0; k < kKeyTableSize; ++k) SetKey(k, false);
    AddPlayer(1, "Alpha", 1, 500, 0);
    AddPlayer(2, "Bravo", 2, 500, 0);
    AddPlayer(5, "Echo", 1, 500, 0);
}

void SimulatedGame::AddPlayer(int slot, const std::string& name, std::int32_t team,
                              std::int32_t hitPoints, std::int32_t kills) {
    // A name of exactly kPlayerNameSize bytes fills the field and leaves no 0 byte after it.
    if (slot < 1 || slot > kPlayerSlots || name.size() > kPlayerNameSize) {
        throw std::out_of_range("bad player");
    }
    std::vector<std::uint8_t> field(kPlayerNameSize, 0);
    std::copy(name.begin(), name.end(), field.begin());
    SetBytes(PlayerNameAddress(slot), field);
    SetByte(SlotUsedAddress(slot), 1);
    // The slot's pointer holds its object address, so code that follows it reaches the team, hit
    // points and kills written next.
    SetInt32(PlayerObjAddress(slot), static_cast<std::int32_t>(ObjectAddress(slot)));
    SetTeam(slot, team);
    SetHitPoints(slot, hitPoints);
    SetKills(slot, kills);
}

// Only the used byte changes; the name and the object stay as they were.
void SimulatedGame::RemovePlayer(int slot) { SetByte(SlotUsedAddress(slot), 0); }

void SimulatedGame::SetHitPoints(int slot, std::int32_t hp) {
    SetInt32(ObjectAddress(slot) + kObjHitPoints, hp);
}

void SimulatedGame::SetKills(int slot, std::int32_t kills) {
    SetInt32(ObjectAddress(slot) + kObjKills, kills);
}

void SimulatedGame::SetTeam(int slot, std::int32_t team) {
    SetInt32(ObjectAddress(slot) + kObjTeam, team);
}

void SimulatedGame::SetKey(int key, bool down) {
    SetByte(KeyStateAddress(key), down ? kKeyDown : kKeyUp);
}

}  // namespace gamelink
