#pragma once
// Fixed addresses of the game process's memory that the program reads or writes, with
// their widths and strides, and the values it compares with. The addresses are the
// same for "ver 2.0a" and "ver 2.0". What the cells mean beyond these values is the
// game's own affair.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gamelink {

// Version markers: the marker text and a 0 byte, one address per known version.
inline constexpr std::string_view kVersionMarker = "TamPikWasQuiteTallSinceTheyFedHimLots";
inline constexpr std::size_t kMarkerReadSize = 38;  // the 37 letters and the 0 byte
inline constexpr std::uint32_t GmMarker20a = 0x44892C;
inline constexpr std::uint32_t GmMarker20 = 0x44891C;
inline constexpr std::uint32_t GmMarker19c = 0x446890;  // recognised and refused

// Fight and clock (32-bit integers unless said otherwise).
inline constexpr std::uint32_t GmFightFlag = 0x450B80;   // 1 while a fight runs
inline constexpr std::uint32_t GmClockGate1 = 0x450B84;  // 0: one clock condition
inline constexpr std::uint32_t GmClockGate2 = 0x450B88;  // 0: the other one
inline constexpr std::uint32_t GmFrames = 0x450BBC;      // signed, 30 frames per second
inline constexpr std::uint32_t GmRecState = 0x450B70;    // byte; 3: recording cancelled
inline constexpr std::uint32_t GmEndCounter = 0x450BDC;  // signed; >= 1 decided, >= 100 over
inline constexpr std::uint32_t GmWinTeam = 0x450BF8;
inline constexpr std::uint32_t GmModeWord = 0x451160;   // 1: one stage-result condition
inline constexpr std::uint32_t GmStageWord = 0x450B94;  // 50: the other one
inline constexpr std::uint32_t GmPhase = 0x44F880;      // signed

// Replay name: 30 bytes, ended by a 0 byte when shorter.
inline constexpr std::uint32_t GmReplayName = 0x44FD98;
inline constexpr std::size_t kReplayNameSize = 30;

// Per player slot s = 1..8.
inline constexpr int kPlayerSlots = 8;
inline constexpr std::uint32_t GmPlayerNames = 0x44FCC0;  // 10 bytes each, 11 apart
inline constexpr std::size_t kPlayerNameSize = 10;
inline constexpr std::uint32_t kPlayerNameStride = 11;
inline constexpr std::uint32_t GmSlotUsed = 0x458B04;  // byte each, 1 apart; 1: takes part
inline constexpr std::uint32_t GmPlayerObj = 0x458C94;  // 32-bit object address each, 4 apart
inline constexpr std::uint32_t GmPlayerCtl = 0x44FB70;  // control byte each, 80 apart
inline constexpr std::uint32_t kPlayerCtlStride = 80;

// Cells of a player object, as offsets from the object's address.
inline constexpr std::uint32_t kObjHitPoints = 0x2FC;  // signed; 0 or less: down
inline constexpr std::uint32_t kObjKills = 0x358;
inline constexpr std::uint32_t kObjTeam = 0x364;

// Control byte values: in-game typing writes 3 where it finds 0, and 0 back later.
inline constexpr std::uint8_t kCtlFree = 0;
inline constexpr std::uint8_t kCtlTyping = 3;

// Key-state table: one byte per virtual-key code 0..255.
inline constexpr std::uint32_t GmKeyTable = 0x455378;
inline constexpr int kKeyTableSize = 256;
inline constexpr std::uint8_t kKeyDown = 100;  // 'd'
inline constexpr std::uint8_t kKeyUp = 117;    // 'u'

// Address helpers; slots are numbered 1..8 as the program numbers them.
constexpr std::uint32_t PlayerNameAddress(int slot) {
    return GmPlayerNames + kPlayerNameStride * static_cast<std::uint32_t>(slot - 1);
}
constexpr std::uint32_t SlotUsedAddress(int slot) {
    return GmSlotUsed + static_cast<std::uint32_t>(slot - 1);
}
constexpr std::uint32_t PlayerObjAddress(int slot) {
    return GmPlayerObj + 4u * static_cast<std::uint32_t>(slot - 1);
}
constexpr std::uint32_t PlayerCtlAddress(int slot) {
    return GmPlayerCtl + kPlayerCtlStride * static_cast<std::uint32_t>(slot - 1);
}
constexpr std::uint32_t KeyStateAddress(int key) {
    return GmKeyTable + static_cast<std::uint32_t>(key);
}

// Where the fixed cells above lie: a tick's reads at fixed addresses all fall in this
// span of the game's image, from the version markers to the player objects' addresses,
// so a tick can take them in one read. (Under Wine a read costs about the same for a
// few bytes as for tens of kilobytes: one span is cheaper than two with a gap between.)
struct MemorySpan {
    std::uint32_t start;
    std::uint32_t end;  // one past the last byte
    constexpr bool Holds(std::uint32_t address, std::size_t count) const {
        return address >= start && count <= end - start && address - start <= end - start - count;
    }
};
inline constexpr MemorySpan kFixedSpans[] = {
    {GmMarker19c, GmPlayerObj + 4u * kPlayerSlots},
};

constexpr bool InFixedSpans(std::uint32_t address, std::size_t count) {
    for (const MemorySpan& span : kFixedSpans)
        if (span.Holds(address, count)) return true;
    return false;
}
static_assert(InFixedSpans(GmMarker20a, kMarkerReadSize) && InFixedSpans(GmMarker20, kMarkerReadSize) &&
              InFixedSpans(GmMarker19c, kMarkerReadSize));
static_assert(InFixedSpans(GmFightFlag, 4) && InFixedSpans(GmClockGate1, 4) && InFixedSpans(GmClockGate2, 4) &&
              InFixedSpans(GmFrames, 4) && InFixedSpans(GmRecState, 1) && InFixedSpans(GmEndCounter, 4) &&
              InFixedSpans(GmWinTeam, 4) && InFixedSpans(GmModeWord, 4) && InFixedSpans(GmStageWord, 4) &&
              InFixedSpans(GmPhase, 4) && InFixedSpans(GmReplayName, kReplayNameSize) &&
              InFixedSpans(GmKeyTable, kKeyTableSize));
static_assert(InFixedSpans(GmPlayerNames, kPlayerNameStride * (kPlayerSlots - 1) + kPlayerNameSize) &&
              InFixedSpans(GmSlotUsed, kPlayerSlots) && InFixedSpans(GmPlayerObj, 4 * kPlayerSlots) &&
              InFixedSpans(GmPlayerCtl, kPlayerCtlStride * (kPlayerSlots - 1) + 1));

// A player object's cells that the program reads, from the lowest to the end of the
// highest: one read takes all three.
inline constexpr std::uint32_t kObjCellsStart = kObjHitPoints;
inline constexpr std::uint32_t kObjCellsEnd = kObjTeam + 4;

static_assert(kVersionMarker.size() + 1 == kMarkerReadSize);

}  // namespace gamelink
