// The computer opponent: one search, every candidate operation rated by the board it leaves
// (each spell played on hidden copies of the two creatures, built for the search or kept by the
// turn, and reset for each rating); and whole matches of two computers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "duel/ai_elementals_analyzer.h"
#include "duel/ai_mage_behaviour.h"
#include "duel/creature.h"
#include "duel/creature_dummies_simulator.h"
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
// its end, and the frame after it (which tears down copies the search made); the candidates found.
std::size_t SearchToItsEnd(DealtDuel& dealt, const std::shared_ptr<wx::AiSearchTrials>& trials) {
  wx::AiMageBehaviour* ai = AiDuel::Ai(dealt.duel.player);
  std::vector<wx::AiMageBehaviour::AiAction> found;
  const engine::RoutineHandle search = ai->StartRoutine(ai->Search(found, trials));
  while (search.IsRunning()) dealt.world.Tick(1.f / 60);
  dealt.world.Tick(1.f / 60);
  return found.size();
}

// A search that builds its copies and tears them down, as the first search of a turn.
void BM_AiSearchOfOneTurn(benchmark::State& state) {
  DealtDuel dealt;
  std::size_t candidates = 0;
  for (auto _ : state) benchmark::DoNotOptimize(candidates = SearchToItsEnd(dealt, nullptr));
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_AiSearchOfOneTurn)->Unit(benchmark::kMillisecond);

// The same search on copies the turn made for an earlier search, as the turn's later searches
// run: the copies are reset, not built. The creature's turns differ from one search to the next,
// so that nothing measured by the one before applies.
void BM_AiSearchOnTheTurnsCopies(benchmark::State& state) {
  DealtDuel dealt;
  const auto trials = std::make_shared<wx::AiSearchTrials>(dealt.duel.player);
  int turns = 3;
  for (auto _ : state) {
    dealt.duel.player->TurnBasedBehaviour()->SetTurnsOfType(wx::CreatureTurnBasedBehaviour::TurnType::Default, turns);
    turns = turns == 3 ? 2 : 3;
    benchmark::DoNotOptimize(SearchToItsEnd(dealt, trials));
  }
}
BENCHMARK(BM_AiSearchOnTheTurnsCopies)->Unit(benchmark::kMillisecond);

// A board of three fire tiles in row 1 (the fireball) and that run, judged for the player.
struct FireRun {
  using Analyzer = wx::AiElementalsAnalyzer;
  explicit FireRun(wx::Creature* player, std::shared_ptr<wx::AiSearchTrials> copies = nullptr)
      : board(MakeBoard()), run(board.begin() + 7, board.begin() + 10), analysis(board, player, std::move(copies)) {}
  static Analyzer::ObjectList MakeBoard() {
    Analyzer::ObjectList tiles(14);
    for (int slot = 7; slot < 10; ++slot)
      tiles[slot] = std::make_shared<const Analyzer::ElementalObject>(wx::ElementType::Fire);
    return tiles;
  }
  Analyzer::ObjectList board;
  Analyzer::ObjectList run;
  Analyzer analysis;
};

// One rating of that run as its spell, as a search rates it the first time: the search's two
// copies reset from their creatures, the cast played on them, the change read. (The value is
// forgotten before each rating, which a search would take from what it measured.)
void BM_AiRatingOfOneSpell(benchmark::State& state) {
  DealtDuel dealt;
  FireRun fire(dealt.duel.player, std::make_shared<wx::AiSearchTrials>(dealt.duel.player));
  int turns = 3;
  for (auto _ : state) {
    // Another state of the creature each time, read afresh as a new search reads it: nothing
    // measured before applies.
    dealt.duel.player->TurnBasedBehaviour()->SetTurnsOfType(wx::CreatureTurnBasedBehaviour::TurnType::Default, turns);
    turns = turns == 3 ? 2 : 3;
    fire.analysis.trials->ForgetSourceStates();
    benchmark::DoNotOptimize(fire.analysis.RateSpellChoice(fire.run));
  }
}
BENCHMARK(BM_AiRatingOfOneSpell)->Unit(benchmark::kMicrosecond);

// The same rating on two copies built for it and torn down at the end of the frame, as a rating
// made outside a search plays it.
void BM_AiRatingOfOneSpellOnFreshCopies(benchmark::State& state) {
  DealtDuel dealt;
  FireRun fire(dealt.duel.player);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fire.analysis.RateSpellChoice(fire.run));
    dealt.world.Tick(1.f / 60);
  }
}
BENCHMARK(BM_AiRatingOfOneSpellOnFreshCopies)->Unit(benchmark::kMicrosecond);

// A whole match of two computers in instant mode, in a world of its own, from the first round to
// a death; frames of 1/60 s, each running as fast as it can. The same seed every time, so that the
// figure is one match's, whatever the number of iterations.
void BM_AiWholeMatch(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(wx::ai_test::PlayWholeMatch(1));
  state.SetItemsProcessed(state.iterations());
  state.counters["matches_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AiWholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
