#include "gamelink/logic/game_events.h"

#include <algorithm>
#include <iterator>

#include "app/logic/skin.h"

namespace gamelink {

namespace {

constexpr std::int32_t kKillMilestones[] = {100, 200, 300, 400, 500, 1000};
constexpr std::int32_t kPhaseMarks[] = {11, 21, 31, 41, 51, 61, 71, 81, 91, 101};
constexpr std::int32_t kDecided = 1;    // end counter: the fight is decided
constexpr std::int32_t kOver = 100;     // end counter: the fight is over
constexpr std::int32_t kBeginsWithin = 75;  // frames: a fight seen later starts silently
constexpr std::int32_t kStageMode = 1;
constexpr std::int32_t kStageWord = 50;
constexpr std::uint8_t kRecCancelled = 3;

std::string Num(std::int32_t value) { return std::to_string(value); }

// The destinations of one tick's reads. The game's cells are read one call each; a
// read that fails leaves its destination as it was, so it yields the value of the read
// before it into the same destination (0 at the start of the tick). The winners' loop
// has a destination of its own, so the winning team read before it stays put.
//
// A read at one of the game's fixed addresses fails only when the game is ending under
// the tick, which then counts as not whole. A player object's cell is read through an
// address the game gives, which may name memory that cannot be read: that costs the
// player's own lines in this tick and nothing else.
class TickReads {
public:
    TickReads(GameAccess& game, ProcessHandle process) : game_(game), process_(process) {}

    bool Whole() const { return whole_; }

    std::int32_t Int(std::uint32_t address) {
        if (!ReadInt32(game_, process_, address, value_)) whole_ = false;
        return value_;
    }
    std::uint8_t Byte(std::uint32_t address) {
        if (!ReadByte(game_, process_, address, byte_)) whole_ = false;
        return byte_;
    }
    // A cell of the object at the game's 32-bit object address; `read` says whether
    // it could be read.
    std::int32_t ObjectInt(std::int32_t object, std::uint32_t offset, bool& read) {
        read = ReadInt32(game_, process_, Cell(object, offset), value_);
        return value_;
    }
    std::int32_t WinnersObject(int slot) {
        if (!ReadInt32(game_, process_, PlayerObjAddress(slot), winners_)) whole_ = false;
        return winners_;
    }
    std::int32_t WinnersTeam(std::int32_t object, bool& read) {
        read = ReadInt32(game_, process_, Cell(object, kObjTeam), winners_);
        return winners_;
    }

private:
    static std::uint32_t Cell(std::int32_t object, std::uint32_t offset) {
        return static_cast<std::uint32_t>(object) + offset;
    }

    GameAccess& game_;
    ProcessHandle process_;
    bool whole_ = true;
    std::int32_t value_ = 0;
    std::uint8_t byte_ = 0;
    std::int32_t winners_ = 0;
};

void Players(TickReads& reads, LinkRun& run, EventSink& sink) {
    if (reads.Int(GmFightFlag) != 1) {
        // Out of a fight every slot counts anew.
        run.KillMark.fill(0);
        run.DeathCount.fill(0);
        return;
    }
    for (int s = 1; s <= kPlayerSlots; ++s) {
        if (reads.Byte(SlotUsedAddress(s)) != 1) continue;
        const std::string& name = run.PlayerName[s];

        bool killsRead = false, hpRead = false;
        const std::int32_t kills = reads.ObjectInt(reads.Int(PlayerObjAddress(s)), kObjKills, killsRead);
        const std::int32_t hp = reads.ObjectInt(reads.Int(PlayerObjAddress(s)), kObjHitPoints, hpRead);
        // A player whose object cannot be read is passed over in this tick: no line,
        // and what was counted for him stays as it was.
        if (!killsRead || !hpRead) continue;

        if (IsKillMilestone(kills) && run.KillMark[s] < kills) {
            run.KillMark[s] = kills;
            sink.ShowEvent(KillLine(name, kills), skin::kYellow, true);
        }

        std::int32_t& d = run.DeathCount[s];
        if (hp > 0 && d > 0) d = -d;  // up again
        if (hp <= 0 && d < 0) {
            d = -d + 1;
            sink.ShowEvent(DeathLine(name, d), skin::kRed, true);
        }
        if (hp <= 0 && d == 0) {
            d = 1;
            sink.ShowEvent(DeathLine(name, d), skin::kRed, true);
        }
    }
}

void Winners(TickReads& reads, LinkRun& run, EventSink& sink) {
    const std::int32_t winningTeam = reads.Int(GmWinTeam);
    run.WinnerCount = 0;
    std::string names;
    for (int s = 1; s <= kPlayerSlots; ++s) {
        if (reads.Byte(SlotUsedAddress(s)) != 1) continue;
        bool teamRead = false;
        const std::int32_t team = reads.WinnersTeam(reads.WinnersObject(s), teamRead);
        // A player whose team cannot be read is not among the winners.
        if (!teamRead || team != winningTeam) continue;
        if (++run.WinnerCount > 1) names.append(", ");
        names.append(run.PlayerName[s]);
    }
    if (run.WinnerCount > 0) {
        std::string line = run.WinnerCount == 1 ? "Glory to the winner: " : "Glory to the winners: ";
        line.append(names).append(" !");
        sink.ShowEvent(line, skin::kYellow, true);
        return;
    }
    // No winner: a stage, whose result is the phase reached.
    if (reads.Int(GmModeWord) != kStageMode) return;
    if (reads.Int(GmStageWord) != kStageWord) return;
    const std::int32_t phase = reads.Int(GmPhase);
    sink.MarkLogDirty();
    sink.ShowEvent(StageResultLine(phase), skin::kYellow, true);
}

void FightAndStage(TickReads& reads, LinkRun& run, EventSink& sink) {
    const std::uint8_t rec = reads.Byte(GmRecState);
    if (rec == kRecCancelled && run.RecCancelSeen == 0) {
        run.RecCancelSeen = 1;
        std::string line = "Recording canceled! [";
        line.append(run.ReplayName).append("]");
        sink.ShowEvent(line, skin::kRed, false);
    }
    if (rec < kRecCancelled && run.RecCancelSeen == 1) run.RecCancelSeen = 0;

    const std::int32_t fight = reads.Int(GmFightFlag);
    if (run.FightState == 0 && fight == 1) {
        run.FightState = 1;
        if (run.Frames < kBeginsWithin) {
            std::string line = "The fight begins! [";
            line.append(run.ReplayName).append("]");
            sink.ShowEvent(line, skin::kGreen, false);
        }
    }
    if (run.FightState > 0 && fight == 0) run.FightState = 0;

    const std::int32_t end = reads.Int(GmEndCounter);
    if (run.FightState == 2 && end >= kOver) {
        run.FightState = 3;
        std::string line = "The fight is over! [";
        line.append(run.ReplayName).append("]");
        sink.ShowEvent(line, skin::kYellow, true);
    }
    if (run.FightState == 1 && end >= kDecided) {
        sink.MarkLogDirty();
        run.FightState = 2;
        Winners(reads, run, sink);
    }

    const std::int32_t phase = reads.Int(GmPhase);
    if (run.LastPhase < phase && IsPhaseMark(phase)) {
        run.LastPhase = phase;
        sink.ShowEvent(PhaseLine(sink.RandomBelow(4), phase - 1), skin::kGreen, true);
    }
    // A new stage starts low again and reports its marks anew.
    if (run.LastPhase > phase) run.LastPhase = phase;
}

}  // namespace

std::string KillLine(const std::string& name, std::int32_t kills) {
    std::string line = name;
    line.append(" get ").append(Num(kills)).append(" kills!");
    return line;
}

std::string DeathLine(const std::string& name, std::int32_t deaths) {
    std::string line = name;
    if (deaths <= 1) return line.append(" died.");
    if (deaths == 2) return line.append(" died. Again.");
    return line.append(" died x").append(Num(deaths));
}

std::string StageResultLine(std::int32_t p) {
    const std::string n = Num(p);
    std::string line;
    if (p >= 101) return line.append("You are godlike player! Your result is ").append(n).append("!");
    if (p >= 91) return line.append("This is the end. ").append(n).append(" is awesome!");
    if (p >= 81) return line.append("Wow... ").append(n).append("th phase. Very cool!");
    if (p >= 51) return line.append("Your result is ").append(n).append(". Good!");
    if (p >= 41) return line.append("Your result is ").append(n).append(". Not bad!");
    if (p >= 31) return line.append("Your result is ").append(n).append(". You can do better.");
    if (p >= 21) return line.append(n).append("th phase. Is it all you can?");
    if (p >= 7) return line.append("This is the end. ").append(n).append(" is your limit?!");
    if (p >= 2) return "Oops... This was by accident?";
    return "Already?!";
}

std::string PhaseLine(int choice, std::int32_t passed) {
    const std::string n = Num(passed);
    std::string line;
    switch (choice) {
    case 1: return line.append("Amazing! ").append(n).append("th phase is completed!");
    case 2: return line.append("You passed ").append(n).append("th phase! Keep it up!");
    case 3: return line.append("Awesome! You have finish ").append(n).append("th phase!");
    default: return line.append("Congratulations! You have passed ").append(n).append("th phase!");
    }
}

std::string NoteLine(const std::string& clockText, const std::string& replayName) {
    std::string line = "New note: time [";
    line.append(clockText).append("], replay [").append(replayName).append("]");
    return line;
}

bool IsKillMilestone(std::int32_t kills) {
    return std::ranges::find(kKillMilestones, kills) != std::end(kKillMilestones);
}

bool IsPhaseMark(std::int32_t phase) { return std::ranges::find(kPhaseMarks, phase) != std::end(kPhaseMarks); }

bool DetectEvents(GameAccess& game, ProcessHandle process, LinkRun& run, EventSink& sink) {
    TickReads reads(game, process);
    Players(reads, run, sink);
    FightAndStage(reads, run, sink);
    return reads.Whole();
}

EventRoute RouteEvent(int eventsLog, int eventsAside) {
    EventRoute route;
    if (eventsLog < 0) return route;
    route.log = eventsLog > 0;
    if (eventsLog > 3) return route;
    route.chatView = (eventsLog & 1) != 0;
    route.overlay = (eventsLog & 2) != 0;
    route.strip = route.overlay && eventsAside == 1;
    return route;
}

std::string EventLogLine(const ui::LocalTime& now, const std::string& timePrefix, bool prefixed,
                         const std::string& text) {
    std::string line = ui::LogStamp(now).append(" ");
    if (prefixed) line.append(timePrefix);
    return line.append(text);
}

}  // namespace gamelink
