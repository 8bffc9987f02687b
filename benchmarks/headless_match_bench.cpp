// Headless matches between two computer opponents, as `wuxing --ai-vs-ai` plays them: each match
// is a fresh world with the game's content and the duel scene, played to its end (or its round
// limit). Reported as matches per second; the same seed every time, so that the figure is one
// match's, whatever the number of iterations.
#include <benchmark/benchmark.h>

#include <string>

#include "app/headless_match.h"
#include "engine/world.h"

namespace {

void BM_HeadlessComputerMatches(benchmark::State& state) {
  constexpr int kSeed = 1;
  long rounds = 0;
  for (auto _ : state) {
    engine::World world;
    engine::WorldScope scope(world);
    std::string error;
    if (!wx::SetUpComputerMatch(world, kSeed, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    const wx::MatchOutcome outcome = wx::PlayOutMatch(world, nullptr);
    rounds += outcome.rounds;
    world.Quit();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["matches_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rounds_per_match"] =
      benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessComputerMatches)->Unit(benchmark::kMillisecond);

}  // namespace
