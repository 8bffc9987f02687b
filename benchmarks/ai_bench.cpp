// The computer opponent: one turn's search, every candidate operation rated by the board it
// leaves (each spell played on hidden copies of the two creatures, which are built and torn down
// for it); and whole matches of two computers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "duel/ai_elementals_analyzer.h"
#include "duel/ai_mage_behaviour.h"
#include "duel/creature.h"
#include "duel/tests/ai_duel.h"
#include "engine/object.h"
#include "engine/world.h"
#include "rules/board/elements_board.h"

namespace {

using wx::ai_test::AiDuel;

// The duel of two computers in a world of its own, before any round, the player's board dealt.
struct DealtDuel {
  DealtDuel() : scope(world) {
    world.random().InitState(3);
    duel.rounds->SetAutoPlayOnStart(false);
    world.Tick(1.f / 60);
    // A board deals its tiles once the match plays; this one is dealt before.
    duel.player->ElementsBoard()->CheckButtonsCount();
  }
  engine::World world;
  engine::WorldScope scope;
  AiDuel duel{world};
};

// One search of the player's computer on its dealt board of fourteen tiles, run frame by frame to
// its end, the last frame tearing down the copies of the last rating.
void BM_AiSearchOfOneTurn(benchmark::State& state) {
  DealtDuel dealt;
  engine::World& world = dealt.world;
  AiDuel& duel = dealt.duel;
  wx::AiMageBehaviour* ai = AiDuel::Ai(duel.player);
  std::size_t candidates = 0;
  for (auto _ : state) {
    std::vector<wx::AiMageBehaviour::AiAction> found;
    const engine::RoutineHandle search = ai->StartRoutine(ai->Search(found));
    while (search.IsRunning()) world.Tick(1.f / 60);
    world.Tick(1.f / 60);
    candidates = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_AiSearchOfOneTurn)->Unit(benchmark::kMillisecond);

// One rating of a run of three as its spell (the fireball): the two copies built, the cast played
// on them, the change read, the copies torn down at the end of the frame.
void BM_AiRatingOfOneSpell(benchmark::State& state) {
  DealtDuel dealt;
  engine::World& world = dealt.world;
  AiDuel& duel = dealt.duel;
  using Analyzer = wx::AiElementalsAnalyzer;
  Analyzer::ObjectList board(14);
  for (int slot = 7; slot < 10; ++slot) board[slot] = std::make_shared<const Analyzer::ElementalObject>(wx::ElementType::Fire);
  Analyzer analysis(board, duel.player);
  const Analyzer::ObjectList run(board.begin() + 7, board.begin() + 10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis.RateSpellChoice(run));
    world.Tick(1.f / 60);
  }
}
BENCHMARK(BM_AiRatingOfOneSpell)->Unit(benchmark::kMicrosecond);

// A whole match of two computers in instant mode, in a world of its own, from the first round to
// a death; frames of 1/60 s, each running as fast as it can.
void BM_AiWholeMatch(benchmark::State& state) {
  int seed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(wx::ai_test::PlayWholeMatch(++seed));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AiWholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
