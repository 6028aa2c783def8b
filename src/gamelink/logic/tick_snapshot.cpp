#include "gamelink/logic/tick_snapshot.h"

#include <algorithm>
#include <cstring>

namespace gamelink {

TickSnapshot::TickSnapshot(GameAccess& game) : game_(game) {
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        spans_[i].start = kFixedSpans[i].start;
        spans_[i].bytes.resize(kFixedSpans[i].end - kFixedSpans[i].start);
    }
    for (Piece& object : objects_) object.bytes.resize(kObjCellsEnd - kObjCellsStart);
}

ProcessHandle TickSnapshot::OpenGameProcess(ProcessId pid) {
    Drop();
    if (pid != refusedPid_) refusedStart_ = refusedEnd_ = 0;
    refusedPid_ = pid;
    process_ = game_.OpenGameProcess(pid);
    return process_;
}

void TickSnapshot::Close(ProcessHandle process) {
    Drop();
    process_ = 0;
    game_.Close(process);
}

void TickSnapshot::Drop() {
    for (Piece& span : spans_) span.taken = Taken::NotYet;
    for (Piece& object : objects_) object.taken = Taken::NotYet;
    players_.taken = Taken::NotYet;
}

bool TickSnapshot::Take(Piece& piece) {
    if (piece.taken == Taken::NotYet)
        piece.taken = game_.Read(process_, piece.start, piece.bytes.data(), piece.bytes.size()) ? Taken::Whole
                                                                                                : Taken::Failed;
    return piece.taken == Taken::Whole;
}

bool TickSnapshot::ObjectAddress(int slot, std::uint32_t& object) {
    std::uint8_t cells[4];
    if (!Read(process_, PlayerObjAddress(slot), cells, sizeof cells)) return false;
    object = static_cast<std::uint32_t>(cells[0]) | static_cast<std::uint32_t>(cells[1]) << 8 |
             static_cast<std::uint32_t>(cells[2]) << 16 | static_cast<std::uint32_t>(cells[3]) << 24;
    return true;
}

void TickSnapshot::TakePlayersTogether() {
    if (players_.taken != Taken::NotYet) return;
    players_.taken = Taken::Failed;  // unless the read below succeeds
    // Only from a whole reading of the slots: asking them cell by cell would cost more
    // reads than the joint one saves.
    const Piece* slots = Serve(GmSlotUsed, kPlayerSlots);
    if (slots == nullptr || slots != Serve(GmPlayerObj, 4u * kPlayerSlots)) return;
    std::uint32_t start = UINT32_MAX, end = 0;
    int objects = 0;
    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::uint32_t object = 0;
        if (slots->bytes[SlotUsedAddress(s) - slots->start] != 1 || !ObjectAddress(s, object)) continue;
        if (object > UINT32_MAX - kObjCellsEnd) continue;
        start = std::min(start, object + kObjCellsStart);
        end = std::max(end, object + kObjCellsEnd);
        ++objects;
    }
    if (objects < 2 || end - start > kPlayersReadLimit) return;
    if (start == refusedStart_ && end == refusedEnd_) return;
    players_.start = start;
    players_.bytes.resize(end - start);
    players_.taken = Taken::NotYet;
    if (!Take(players_)) {
        refusedStart_ = start;
        refusedEnd_ = end;
    }
}

const TickSnapshot::Piece* TickSnapshot::Serve(std::uint32_t address, std::size_t count) {
    for (Piece& span : spans_)
        if (span.Holds(address, count)) return Take(span) ? &span : nullptr;
    TakePlayersTogether();
    if (players_.taken == Taken::Whole && players_.Holds(address, count)) return &players_;
    // A player's cells: the object a slot names in this use's own reading of the span.
    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::uint32_t object = 0;
        if (!ObjectAddress(s, object)) return nullptr;
        if (object > UINT32_MAX - kObjCellsEnd) continue;  // its cells would lie past 4 GB
        Piece& cells = objects_[static_cast<std::size_t>(s)];
        if (cells.taken == Taken::NotYet) cells.start = object + kObjCellsStart;
        if (cells.start != object + kObjCellsStart || !cells.Holds(address, count)) continue;
        return Take(cells) ? &cells : nullptr;
    }
    return nullptr;
}

bool TickSnapshot::Read(ProcessHandle process, std::uint32_t address, void* destination, std::size_t count) {
    if (process != 0 && process == process_ && destination != nullptr) {
        if (const Piece* piece = Serve(address, count)) {
            std::memcpy(destination, piece->bytes.data() + (address - piece->start), count);
            return true;
        }
    }
    return game_.Read(process, address, destination, count);
}

bool TickSnapshot::WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) {
    const bool written = game_.WriteByte(process, address, value);
    if (!written || process == 0 || process != process_) return written;
    const auto put = [&](Piece& piece) {
        if (piece.taken == Taken::Whole && piece.Holds(address, 1)) piece.bytes[address - piece.start] = value;
    };
    for (Piece& span : spans_) put(span);
    for (Piece& object : objects_) put(object);
    put(players_);
    return written;
}

}  // namespace gamelink
