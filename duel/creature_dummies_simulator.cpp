/*
 * Keeps a copy of a creature and, if it has one, of its opponent, so that trials run on the
 * copies. The constructor makes the copies, points them at each other and can add a hidden round
 * controller of their own. Between trials Reset or ResetTo brings the copies back to a state of
 * the sources, and DestroyAll removes copies and controller; the destructor does not call it.
 */
#include "duel/creature_dummies_simulator.h"

#include <string>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "rules/effects/creature_effects_manager.h"

namespace wx {

CreatureDummiesSimulator::CreatureDummiesSimulator(Creature* source, bool createDummyGameController) {
  // Without a live source Dummy stays null, which the resets, EndTrial and DestroyAll take as
  // nothing to do.
  if (!engine::IsAlive(source)) return;
  Dummy = std::make_unique<CreatureDummy>(source);
  if (Creature* opponent = source->opponent.get()) DummyOpponent = std::make_unique<CreatureDummy>(opponent);
  WireOpponents();
  if (createDummyGameController) CreateDummyGameController();
}

void CreatureDummiesSimulator::WireOpponents() {
  // DummyOpponent is made only after Dummy, so Dummy needs no test of its own here.
  if (!DummyOpponent) return;
  Creature* copy = Dummy->CopyCreature.get();
  Creature* opponentCopy = DummyOpponent->CopyCreature.get();
  // Linked both ways, so that what one copy does to its opponent lands on the other copy. If one
  // copy is gone, the other's link becomes null.
  if (copy) copy->opponent = opponentCopy;
  if (opponentCopy) opponentCopy->opponent = copy;
}

bool CreatureDummiesSimulator::HasCopies() const {
  if (!Dummy || !Dummy->CopyCreature) return false;
  // A source without an opponent needs just one copy, so a missing DummyOpponent counts as
  // complete; one that has lost its copy does not.
  return !DummyOpponent || DummyOpponent->CopyCreature;
}

CreatureDummiesSimulator::States CreatureDummiesSimulator::SourceStates() const {
  States states;
  if (Dummy) states.creature = Dummy->SourceState();
  if (DummyOpponent) states.opponent = DummyOpponent->SourceState();
  return states;
}

// Reads the sources at the moment of the call; ResetTo lets a caller reuse states it has taken
// earlier.
void CreatureDummiesSimulator::Reset() { ResetTo(SourceStates()); }

void CreatureDummiesSimulator::ResetTo(const States& states) {
  if (!Dummy) return;
  if (!HasCopies()) {
    // A copy destroyed meanwhile: both made anew, as the constructor makes them.
    Dummy->CreateDummy();
    if (DummyOpponent) DummyOpponent->CreateDummy();
    // The new copies are different objects, so the links have to be made again.
    WireOpponents();
    return;
  }
  // Both cleared before either loads: clearing one may reach the other.
  Dummy->ClearTrial(states.creature);
  if (DummyOpponent) DummyOpponent->ClearTrial(states.opponent);
  Dummy->LoadState(states.creature);
  if (DummyOpponent) DummyOpponent->LoadState(states.opponent);
}

void CreatureDummiesSimulator::EndTrial() {
  if (Dummy) Dummy->EndTrial();
  if (DummyOpponent) DummyOpponent->EndTrial();
}

CreatureDummiesSimulator::~CreatureDummiesSimulator() = default;

Creature* CreatureDummiesSimulator::CopyCreature() const { return Dummy ? Dummy->CopyCreature.get() : nullptr; }

Creature* CreatureDummiesSimulator::CopyCreatureOpponent() const {
  // Follows the copy's own link instead of DummyOpponent, and so gives whichever creature the copy
  // faces at present.
  Creature* copy = CopyCreature();
  return copy ? copy->opponent.get() : nullptr;
}

void CreatureDummiesSimulator::CreateDummyGameController() {
  Creature* copy = CopyCreature();
  Creature* opponentCopy = DummyOpponent ? DummyOpponent->CopyCreature.get() : nullptr;
  engine::World& world = engine::World::Current();
  engine::GameObject* holder = world.CreateGameObject(kDummyGameControllerName);
  // Hidden before the controller is added, so that queries do not come upon the dummy rounds
  // beside the real ones.
  holder->SetHiddenFromQueries(true);
  auto* rounds = holder->AddComponent<VsGameRoundController>();
  rounds->SetAutoPlayOnStart(false);
  rounds->SetInstant(true);
  DummyGameController = rounds;
  // Each copy that exists joins the faction numbered by its own index.
  for (Creature* creature : {copy, opponentCopy})
    if (creature) rounds->AddCreatureToFaction(creature, creature->index);

  // The dummy rounds take up the real game where it stands: the creature whose turn it is gets
  // matched to its copy. Without a real controller, or when the current creature is neither
  // source, no round is set up.
  const VsGameRoundController* real = VsGameRoundController::Instance();
  Creature* current = real ? real->CurrentCreature() : nullptr;
  if (!current) return;
  Creature* copyInRound = nullptr;
  if (Dummy && current == Dummy->SourceCreature.get())
    copyInRound = copy;
  else if (DummyOpponent && current == DummyOpponent->SourceCreature.get())
    copyInRound = opponentCopy;
  if (!copyInRound) return;
  // The turns are read from the copy: one with 2 turns left starts its round with 2, and one
  // without a turn behaviour with 0.
  const CreatureTurnBasedBehaviour* turns = copyInRound->TurnBasedBehaviour();
  rounds->SetupRoundFor(copyInRound, turns ? turns->TurnsLeft() : 0);
}

void CreatureDummiesSimulator::DestroyAll() {
  if (Dummy) Dummy->Destroy();
  if (DummyOpponent) DummyOpponent->Destroy();
  // Destroys the whole holder object, which was created just to carry the controller.
  if (DummyGameController) engine::Destroy(DummyGameController->gameObject());
}

void CreatureDummiesSimulator::LogCreaturesInfo() const {
  LogCreatureInfo(CopyCreature());
  LogCreatureInfo(CopyCreatureOpponent());
}

void CreatureDummiesSimulator::LogCreatureInfo(Creature* creature) {
  // Each part is looked up on its own, so a missing creature or component shows as "null" and the
  // rest of the line is still written.
  const CreatureStats* stats = creature ? creature->Stats() : nullptr;
  const CreatureTurnBasedBehaviour* turns = creature ? creature->TurnBasedBehaviour() : nullptr;
  const CreatureEffectsManager* effects = creature ? creature->Effects() : nullptr;
  engine::Log::InfoFormat(creature, "{0} \t{1}; {2}; {3}", static_cast<const engine::Object*>(creature),
                          stats ? stats->ToString() : std::string("null"),
                          turns ? turns->ToString() : std::string("null"),
                          effects ? effects->ToString() : std::string("null"));
}

}  // namespace wx
