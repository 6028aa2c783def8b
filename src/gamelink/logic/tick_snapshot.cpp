#include "gamelink/logic/tick_snapshot.h"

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

const TickSnapshot::Piece* TickSnapshot::Serve(std::uint32_t address, std::size_t count) {
    for (Piece& span : spans_)
        if (span.Holds(address, count)) return Take(span) ? &span : nullptr;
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
    return written;
}

}  // namespace gamelink
