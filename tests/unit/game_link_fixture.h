#pragma once
// The game link's tick against the simulated game, with a stand-in for the main
// window that records what the tick asks of it: pictures, the timer, the clock label,
// event lines with their colour and time prefix.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/link_tick.h"
#include "support/simulated_game.h"

namespace gamelink {

struct EventLine {
    std::string text;
    std::uint32_t color;
    bool prefixed;
    std::string prefix;  // the tick's time prefix when the line was shown
    bool operator==(const EventLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const EventLine& l) {
    return os << "{\"" << l.text << "\", " << std::hex << l.color << std::dec << (l.prefixed ? ", prefixed \"" : ", bare \"")
              << l.prefix << "\"}";
}

// The main window as the tick sees it. Unlink does to the state what the window's
// unlink does: the link and the timer off, the clock hidden.
class FakeWindow final : public LinkHost {
public:
    explicit FakeWindow(LinkRun& run) : run_(run) {}

    void Linked() override { ++linkedCalls; }
    void Unlink() override {
        ++unlinkCalls;
        run_.GameLinked = 0;
        timerOn = false;
        clockVisible = false;
    }
    void SetClockVisible(bool visible) override { clockVisible = visible; }
    std::string ClockCaption() const override { return caption; }
    void SetClockCaption(const std::string& text) override {
        ++captionSets;
        caption = text;
    }
    void SeedRandom() override { ++seeds; }
    int RandomBelow(int range) override {
        ranges.push_back(range);
        if (draws.empty()) return 0;
        const int d = draws.front();
        draws.pop_front();
        return d;
    }
    void ShowEvent(const std::string& text, std::uint32_t color, bool prefixed) override {
        lines.push_back({text, color, prefixed, run_.TimePrefix});
        ++logDirty;
    }
    void MarkLogDirty() override { ++logDirty; }
    void ControlStep() override {
        ++controlSteps;
        if (onControlStep) onControlStep();
    }

    bool timerOn = true;
    bool clockVisible = false;
    std::string caption = "00:00:00";
    int linkedCalls = 0, unlinkCalls = 0, controlSteps = 0, seeds = 0, captionSets = 0, logDirty = 0;
    std::deque<int> draws;  // what RandomBelow answers, in turn (0 when empty)
    std::vector<int> ranges;
    std::vector<EventLine> lines;
    std::function<void()> onControlStep;

private:
    LinkRun& run_;
};

// One tick of a scripted run: the memory is changed before the tick, then the tick's
// lines are compared.
struct Step {
    const char* what;
    std::function<void(SimulatedGame&)> set;
    std::vector<EventLine> lines;
};

class LinkTickTest : public ::testing::Test {
protected:
    void Play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            if (s.set) s.set(game);
            EXPECT_EQ(Tick(), s.lines);
        }
    }
    void SetUp() override { game.LayOutGame(GameVersion::V20a); }

    // One timer tick, if the timer runs; returns the lines it showed.
    std::vector<EventLine> Tick() {
        window.lines.clear();
        if (window.timerOn) RunLinkTick(game, run, window);
        return window.lines;
    }
    // A fight in progress with the clock running at `frames`.
    void Fight(std::int32_t frames) {
        game.SetInt32(GmFightFlag, 1);
        game.SetInt32(GmClockGate1, 0);
        game.SetInt32(GmClockGate2, 0);
        game.SetInt32(GmFrames, frames);
    }
    void NoFight() { game.SetInt32(GmFightFlag, 0); }

    SimulatedGame game;
    LinkRun run;
    FakeWindow window{run};
};

}  // namespace gamelink
