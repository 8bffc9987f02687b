/*
 * Plays duels with the computer on every side and reports them as text. PlayComputerMatches gives
 * each match a world of its own, sets it up from a seed, lets PlayOutMatch tick it until there is
 * a result or a limit is reached, and prints a line for each outcome. Setting up has to come
 * before playing, because PlayOutMatch looks in the world for the round controller and the
 * operation detectors. The outcome's sides keep the order of the controller's factions, and the
 * winner is an index into them.
 */
#include "app/headless_match.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "duel/ai_mage_behaviour.h"
#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_behaviour_selector.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "duel/saves/local_match_saver.h"
#include "engine/format.h"
#include "engine/log.h"
#include "framework/numbers/int_behaviour.h"
#include "game/duel_journal.h"
#include "game/duel_scene.h"
#include "game/game_content.h"

namespace wx {

namespace {

// Describes each faction by its first creature that still exists. A faction without one still adds
// a side with default values, so that side i always belongs to faction i, as the winner's index
// requires.
std::vector<MatchSide> Sides(const VsGameRoundController& rounds) {
  std::vector<MatchSide> sides;
  for (const auto& faction : rounds.factions) {
    MatchSide side;
    const auto first = std::find_if(faction.creatures.begin(), faction.creatures.end(),
                                    [](const engine::Ref<Creature>& creature) { return static_cast<bool>(creature); });
    if (first != faction.creatures.end()) {
      side.name = CreatureName(**first);
      if (const CreatureStats* stats = (*first)->Stats()) {
        side.hpCurrent = stats->HpCurrent();
        side.hpTotal = stats->hpTotal;
      }
    }
    sides.push_back(side);
  }
  return sides;
}

// The computer's turn behaviour among the creature's behaviours; none when the creature has none.
CreatureBehaviour* ComputerBehaviour(Creature& creature) {
  for (CreatureBehaviour* behaviour : creature.gameObject()->GetComponentsInChildren<CreatureBehaviour>(true))
    if (behaviour->Type() == CreatureBehaviourType::Ai) return behaviour;
  return nullptr;
}

}  // namespace

// Puts the computer in charge of each creature given, skipping null entries. It stops at the first
// creature that lacks a computer behaviour or a selector, with the reason in the error; creatures
// handled before it stay changed.
bool PlayBothSidesByComputer(const std::vector<Creature*>& creatures, VsGameRoundController* rounds,
                             std::string& error) {
  for (Creature* creature : creatures) {
    if (!creature) continue;
    CreatureBehaviour* computer = ComputerBehaviour(*creature);
    auto* selector = creature->gameObject()->GetComponent<CreatureBehaviourSelector>();
    if (!computer || !selector) {
      error = "this build has no computer opponent to play " + CreatureName(*creature);
      return false;
    }
    // The selector picks its behaviour when it is switched on, and the creature follows the one
    // selected when it is.
    selector->SetEnabled(false);
    // With no saver and a single entry in the list, the computer's behaviour is the only one left
    // to select.
    selector->opponentTypeSaver = nullptr;
    selector->behaviourByOpponentTypes = {computer};
    selector->SetEnabled(true);
    creature->SetEnabled(false);
    creature->SetEnabled(true);
    // Nobody watches: actions and the computer's moves take no time.
    creature->ActionController().SetInstant(true);
    // The waits belong to this one behaviour type; another computer behaviour keeps its own
    // timing.
    if (auto* ai = dynamic_cast<AiMageBehaviour*>(computer)) {
      ai->selectElementsInterval = 0;
      ai->delayToConsumeElements = 0;
      ai->operationDelay = 0;
    }
  }
  if (rounds) rounds->SetInstant(true);
  return rounds != nullptr;
}

bool SetUpComputerMatch(engine::World& world, int seed, std::string& error) {
  engine::WorldScope scope(world);
  RegisterGameContent(world);
  // Seeded before the scene is built, so that random draws made during building also repeat with
  // the seed.
  world.random().InitState(seed);
  const DuelScene duel = BuildDuelScene();
  // The local match saver, where the scene has one, is switched off before the first frame runs.
  if (duel.gameController)
    if (auto* controller = duel.gameController->GetComponent<GameController>();
        controller && controller->localMatchSaver)
      controller->localMatchSaver->SetEnabled(false);
  return PlayBothSidesByComputer(std::vector<Creature*>(std::begin(duel.creatures), std::end(duel.creatures)),
                                 duel.rounds, error);
}

// Match numbers start at 1 and seeds at the one given: three matches from seed 100 use 100, 101
// and 102, so a single match can be replayed from its printed seed. A failed set-up ends the run
// with 1 and no summary; matches that stay unfinished still return 0.
int PlayComputerMatches(int count, int seed, bool printOperations, std::FILE* out) {
  std::vector<MatchOutcome> outcomes;
  for (int match = 0; match < count; ++match) {
    engine::World world;
    engine::WorldScope scope(world);
    // Only what went wrong reaches the screen; the lines of the matches stay apart from it.
    world.log().AddSink([](const engine::LogEntry& entry) {
      if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) engine::ConsoleSink(entry);
    });
    std::string error;
    if (!SetUpComputerMatch(world, seed + match, error)) {
      std::fprintf(stderr, "wuxing: %s\n", error.c_str());
      return 1;
    }
    outcomes.push_back(PlayOutMatch(world, [&](const CreatureOperation& operation) {
      if (printOperations) std::fprintf(out, "%s\n", OperationLine(operation).c_str());
    }));
    std::fprintf(out, "%s\n", MatchLine(match + 1, seed + match, outcomes.back()).c_str());
    // Flushed after each match, so that progress shows during a long run.
    std::fflush(out);
    world.Quit();
  }
  if (count > 1) std::fprintf(out, "%s\n", SummaryLine(outcomes).c_str());
  return 0;
}

// Ticks a prepared world until the match has a result, the world quits or a limit is reached.
// Without a round controller, at the start or after the loop, the outcome keeps its default
// values.
MatchOutcome PlayOutMatch(engine::World& world, const std::function<void(const CreatureOperation&)>& onOperation) {
  engine::WorldScope scope(world);
  MatchOutcome outcome;
  engine::Ref<VsGameRoundController> rounds = world.FindObjectOfType<VsGameRoundController>();
  if (!rounds) return outcome;

  // The handlers refer to the caller's callback, which need not outlive this call, so each is
  // remembered with its detector and removed before the results are read.
  std::vector<std::pair<engine::Ref<CreatureOperationDetector>, engine::HandlerId>> followed;
  for (CreatureOperationDetector* detector : world.FindObjectsOfType<CreatureOperationDetector>()) {
    const engine::HandlerId id = detector->OperationFinished.Add(
        [&onOperation](CreatureOperationDetector*, const CreatureOperationDetector::OperationPtr& operation) {
          if (operation && onOperation) onOperation(*operation);
        },
        detector);
    followed.emplace_back(detector, id);
  }

  // The scene's first frame starts its components (the creatures' hit points fill up in it).
  world.Tick(kHeadlessFrameSeconds);
  int lastRound = rounds ? IntBehaviour::ToInt(rounds->roundNumber) : 0;
  long framesInRound = 0;
  // The controller is tested again on each pass, since a tick may destroy it. The round equal to
  // the limit is still played; the loop ends when the number goes past it.
  while (rounds && !rounds->HasGameResult() && IntBehaviour::ToInt(rounds->roundNumber) <= kHeadlessRoundLimit &&
         framesInRound < kHeadlessFramesPerRoundLimit && !world.isQuitting()) {
    world.Tick(kHeadlessFrameSeconds);
    const int round = rounds ? IntBehaviour::ToInt(rounds->roundNumber) : lastRound;
    // Counts the frames since the round last changed: 41 becomes 42 while round 3 lasts, then 0
    // when round 4 begins. The frame limit therefore catches a round that is stuck and does not
    // bound the whole match.
    framesInRound = round == lastRound ? framesInRound + 1 : 0;
    lastRound = round;
  }

  // A detector destroyed during the match is passed over.
  for (auto& [detector, id] : followed)
    if (detector) detector->OperationFinished.Remove(id);
  if (!rounds) return outcome;
  outcome.rounds = IntBehaviour::ToInt(rounds->roundNumber);
  outcome.operations = rounds->OperationsCount();
  outcome.sides = Sides(*rounds);
  // A match stopped by a limit still reports its rounds, operations and hit points, but is not
  // marked finished.
  if (rounds->HasGameResult()) {
    outcome.finished = true;
    // The winner is the faction with a creature left alive: with two factions and the first all
    // dead, it is 1. When all are dead nothing is assigned here.
    for (size_t i = 0; i < rounds->factions.size(); ++i)
      if (!rounds->factions[i].AllDead()) outcome.winner = static_cast<int>(i);
  }
  return outcome;
}

std::string OperationLine(const CreatureOperation& operation) { return operation.ToString(); }

// Gives a line such as "match 1, seed 7: A wins; 12 rounds, 30 operations; hit points A 14/30, B
// 0/30".
std::string MatchLine(int number, int seed, const MatchOutcome& outcome) {
  std::string winner = "unfinished";
  // The index is checked against the sides before use, as an outcome may have no winner or no
  // sides.
  if (outcome.winner >= 0 && static_cast<size_t>(outcome.winner) < outcome.sides.size())
    winner = outcome.sides[static_cast<size_t>(outcome.winner)].name + " wins";
  else if (outcome.finished)
    winner = "nobody wins";
  std::string hitPoints;
  for (const MatchSide& side : outcome.sides)
    hitPoints +=
        (hitPoints.empty() ? "" : ", ") + engine::Format("{0} {1}/{2}", side.name, side.hpCurrent, side.hpTotal);
  return engine::Format("match {0}, seed {1}: {2}; {3} rounds, {4} operations; hit points {5}", number, seed, winner,
                        outcome.rounds, outcome.operations, hitPoints);
}

// The names come from the first outcome and wins are counted by index, so the matches must all
// have the same sides in the same order.
std::string SummaryLine(const std::vector<MatchOutcome>& outcomes) {
  const std::vector<MatchSide> sides = outcomes.empty() ? std::vector<MatchSide>{} : outcomes.front().sides;
  std::vector<int> wins(sides.size(), 0);
  int unfinished = 0;
  double rounds = 0;
  for (const MatchOutcome& outcome : outcomes) {
    if (outcome.winner >= 0 && static_cast<size_t>(outcome.winner) < wins.size())
      ++wins[static_cast<size_t>(outcome.winner)];
    else
      ++unfinished;
    rounds += outcome.rounds;
  }
  std::string text = engine::Format("{0} matches: ", static_cast<int>(outcomes.size()));
  for (size_t i = 0; i < sides.size(); ++i) text += engine::Format("{0} {1} wins, ", sides[i].name, wins[i]);
  // Unfinished matches count in the mean too: 10, 13 and 12 rounds make 35 / 3, printed as 11.67.
  // With no outcomes it is 0 rather than a division by zero.
  const double mean = outcomes.empty() ? 0.0 : rounds / static_cast<double>(outcomes.size());
  return text + engine::Format("{0} unfinished; mean rounds {1:0.00}", unfinished, mean);
}

}  // namespace wx
