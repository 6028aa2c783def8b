#pragma once
// Game events: the lines that changes in the game's memory make, and the rules that
// find those changes from one linked tick to the next. Texts are the program's own and
// are used exactly as they stand; numbers are plain decimal.
#include <cstdint>
#include <string>

#include "gamelink/logic/game_access.h"
#include "gamelink/logic/link_run.h"
#include "platform/logic/local_time.h"

namespace gamelink {

std::string KillLine(const std::string& name, std::int32_t kills);
// The line of the death that made `deaths` (1, 2, 3, ...).
std::string DeathLine(const std::string& name, std::int32_t deaths);
// The line of a fight decided without winners in a stage, by the phase reached.
std::string StageResultLine(std::int32_t phase);
// One of the four phase lines (choice 0..3; others count as 0) for the passed phase.
std::string PhaseLine(int choice, std::int32_t passed);
std::string NoteLine(const std::string& clockText, const std::string& replayName);
bool IsKillMilestone(std::int32_t kills);
bool IsPhaseMark(std::int32_t phase);

// What the event rules ask of their surroundings.
class EventSink {
public:
    virtual ~EventSink() = default;
    // One event line; `prefixed` says whether its log line carries the time prefix.
    virtual void ShowEvent(const std::string& text, std::uint32_t color, bool prefixed) = 0;
    // The fight was decided: something happened worth a chat log, line or not.
    virtual void MarkLogDirty() = 0;
    // A whole number from 0 to range-1 from the process's random generator.
    virtual int RandomBelow(int range) = 0;
};

// Kills and deaths, the recording, the fight's start, decision and end, and the phases
// of one linked tick, in that order, through the tick's open process. Uses the run's
// names, replay name and frame count of this tick; reads each cell with a call of its
// own; a failed read yields what the destination held before (0 at the tick's start,
// or the value of the read before it into the same destination). A player whose
// object's cells cannot be read gets no kill or death line in the tick, keeps his
// counts as they were and is not among the winners. Returns false when a read at one
// of the game's fixed addresses failed: the game is ending, and what the tick found
// is not the game.
bool DetectEvents(GameAccess& game, ProcessHandle process, LinkRun& run, EventSink& sink);

// Where an event line goes, by the events setting (bit 0 the chat view, bit 1 the
// overlay; 4 or more the log buffer alone; below 0 nowhere) and the aside setting.
struct EventRoute {
    bool chatView = false;
    bool overlay = false;
    bool strip = false;  // the overlay's strip rather than its main box
    bool log = false;
};
EventRoute RouteEvent(int eventsLog, int eventsAside);

// The log buffer's line: "[yyyy.mm.dd hh:mm:ss] " + the time prefix (when the line
// carries it) + the text.
std::string EventLogLine(const ui::LocalTime& now, const std::string& timePrefix, bool prefixed,
                         const std::string& text);

}  // namespace gamelink
