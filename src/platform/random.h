#pragma once
// The process's one random generator. Each user seeds it right before it draws, from
// the high-resolution performance counter (the tick count when that counter fails), so
// draws differ from run to run. Tests put a generator of their own in its place.
#include <cstdint>
#include <functional>

namespace ui {

// Seeds the generator from the performance counter (or the tick count).
void SeedRandom();
// A whole number from 0 to range-1, each equally likely; 0 when range is below 1.
int RandomBelow(int range);

// Tests: `draw(range)` answers every RandomBelow in place of the generator (and seeding
// does nothing); an empty function restores the generator.
void SetRandomForTests(std::function<int(int)> draw);

}  // namespace ui
