#include "duel/round_controller.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "duel/creature.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "engine/log.h"

namespace wx {

namespace {
bool IsDead(const Creature* creature) {
  const CreatureStats* stats = engine::IsAlive(creature) ? creature->Stats() : nullptr;
  return stats && stats->Dead();
}
}  // namespace

bool VsGameRoundController::Faction::AllDead() const {
  return std::none_of(creatures.begin(), creatures.end(), [](const engine::Ref<Creature>& creature) {
    return creature && creature->Stats() && !creature->Stats()->Dead();
  });
}

VsGameRoundController* VsGameRoundController::Instance() { return GameController::RoundController(); }

const std::vector<engine::Ref<Creature>>& VsGameRoundController::CreatureSequence() {
  if (!sequenceBuilt_) {
    creatureSequence_.clear();
    for (const Faction& faction : factions)
      creatureSequence_.insert(creatureSequence_.end(), faction.creatures.begin(), faction.creatures.end());
    sequenceBuilt_ = true;
  }
  return creatureSequence_;
}

bool VsGameRoundController::HasGameResult() const {
  return std::any_of(factions.begin(), factions.end(), [](const Faction& faction) { return faction.AllDead(); });
}

void VsGameRoundController::StartRoundFor(Creature* creature) {
  if (HasGameResult()) {
    engine::Log::InfoFormat(this, "{0}, Cannot {1} {2}", "HasGameResult", "StartRoundFor", creature);
    return;
  }
  if (IsChangingRound()) {
    engine::Log::InfoFormat(this, "{0}, {1} before {2} {3}", "IsChangingRound", "StopChangingRound", "StartRoundFor",
                            creature);
    StopChangingRound();
  }
  StopRoutine(roundChange_);
  // Without waits (Instant) the whole change runs within this call.
  roundChange_ = StartRoutine(DoStartRoundFor(creature));
}

engine::Routine VsGameRoundController::DoStartRoundFor(engine::Ref<Creature> target) {
  const engine::Ref<VsGameRoundController> self(this);
  changingRoundPrevCreature_ = currentCreature_;
  changingRoundTargetCreature_ = target;
  if (target) {
    if (logInfo) engine::Log::InfoFormat(this, "Start round for {0}", target.get());
    if (const engine::Ref<Creature> previous = currentCreature_) {
      if (CreatureBehaviour* behaviour = previous->Behaviour()) behaviour->Stop();
      co_await Wait(roundEndDelay);
      if (!self) co_return;
    }
    co_await Wait(roundChangeDelay);
    if (!self) co_return;
    if (target && !IsDead(target.get())) {
      currentCreature_ = target;
      target->StartBehavior();
      if (!self) co_return;
      RoundChanged.Invoke(this);
      if (!self || !target) co_return;
      const auto& sequence = CreatureSequence();
      const auto at = std::find(sequence.begin(), sequence.end(), target);
      onRoundChanged.Invoke(at == sequence.end() ? -1 : static_cast<int>(at - sequence.begin()));
      if (!self || !target) co_return;
      if (target->id == 0 && roundNumber && roundNumber->Value() < std::numeric_limits<int>::max())
        roundNumber->SetValue(roundNumber->Value() + 1);
      if (!Instant) {
        co_await engine::NextFrame();
        if (!self) co_return;
      }
    }
  }
  changingRoundTargetCreature_ = nullptr;
  changingRoundPrevCreature_ = nullptr;
}

void VsGameRoundController::StopChangingRound() {
  if (logInfo) engine::Log::Info("StopChangingRound", this);
  StopRoutine(roundChange_);
  roundChange_ = {};
  changingRoundTargetCreature_ = nullptr;
  changingRoundPrevCreature_ = nullptr;
}

engine::Routine VsGameRoundController::Wait(float seconds) {
  if (!Instant) co_await engine::WaitForSeconds(seconds);
}

}  // namespace wx
