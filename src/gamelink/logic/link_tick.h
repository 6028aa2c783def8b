#pragma once
// One tick of the game link: find the game's window, open its process, check the
// game's version, link or wait or unlink, read what the tick needs, keep the in-game
// clock, find the game events, hand over to the hotkeys and in-game typing, and close
// the process. The main window binds it to its timer, pictures, clock label and line
// boxes through LinkHost.
#include <cstdint>
#include <string>

#include "gamelink/logic/game_access.h"
#include "gamelink/logic/game_events.h"
#include "gamelink/logic/link_run.h"

namespace gamelink {

// The version names the check ends with; none of them is ever shown.
enum class VersionName { NotFound, Ver20a, Ver20, Ver19c };

constexpr bool IsSupported(VersionName version) {
    return version == VersionName::Ver20a || version == VersionName::Ver20;
}

// Reads the 38 bytes at each version's marker address into one buffer (zeroed once,
// before the first read) and compares the text up to its first 0 byte with the marker
// text. All three are read and compared, in the order 2.0a, 2.0, 1.9c; a later match
// overrides an earlier one. Longer text, or no 0 byte within the 38, does not match.
VersionName CheckVersion(GameAccess& game, ProcessHandle process);

// Game strings, taken only within their fixed fields: the bytes up to the first 0
// (all of them when there is none), and the bytes that are not 0, in order.
std::string TextUpToZero(const std::uint8_t* bytes, std::size_t size);
std::string TextWithoutZeros(const std::uint8_t* bytes, std::size_t size);

// What a tick asks of the main window. Called on the UI thread, within the tick.
class LinkHost : public EventSink {
public:
    virtual void Linked() = 0;   // the link is made: the linked pictures
    virtual void Unlink() = 0;   // the whole unlink (pictures, timer, clock label, overlay)
    virtual void SetClockVisible(bool visible) = 0;
    virtual std::string ClockCaption() const = 0;
    virtual void SetClockCaption(const std::string& caption) = 0;
    virtual void SeedRandom() = 0;
    // The hotkeys, the overlay's following and raising, and in-game typing, with the
    // game process still open.
    virtual void ControlStep() = 0;
};

// One tick, in its fixed order. Raises nothing of its own; the process is closed
// however the tick ends. Only the window search's result is relied on: a process that
// cannot be opened, or a game that ends during the tick, only makes reads fail: the
// version stays "not found", and a value keeps what its destination held. A tick in
// which a read at one of the game's fixed addresses failed shows no event lines: what
// it found is not the game. A player whose object cannot be read costs only his lines.
void RunLinkTick(GameAccess& game, LinkRun& run, LinkHost& host);

}  // namespace gamelink
