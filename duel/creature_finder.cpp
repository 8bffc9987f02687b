/*
 * Looks up a creature in one of four ways and passes the result to the scene through
 * onCreatureChanged. Each enable reports once, with an empty reference when nothing is found, so
 * that listeners can drop an earlier creature. Only the ParentCreatureUi way goes on listening
 * afterwards, until the component is disabled.
 */
#include "duel/creature_finder.h"

#include "duel/creature.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "presentation/creature_ui.h"

namespace wx {

Creature* CreatureFinder::FindCreatureByIndex(int index) {
  // Copies made for trials carry the same index as their source, but are hidden from this query.
  // Tagged objects without a Creature are passed over.
  for (engine::GameObject* tagged : engine::World::Current().FindGameObjectsWithTag(Creature::kTag))
    if (Creature* creature = tagged->GetComponent<Creature>(); creature && creature->index == index) return creature;
  return nullptr;
}

Creature* CreatureFinder::FindCreatureById(int id) {
  VsGameRoundController* roundController = VsGameRoundController::Instance();
  if (!roundController) return nullptr;
  // Searches the round's sequence and not the scene, so a creature outside the current round is
  // not found. Empty entries are skipped.
  for (const engine::Ref<Creature>& creature : roundController->CreatureSequence())
    if (creature && creature->id == id) return creature.get();
  return nullptr;
}

void CreatureFinder::OnEnable() {
  switch (findMethod) {
    case FindMethod::Index:
      Report(FindCreatureByIndex(index));
      break;
    case FindMethod::Parent:
      Report(GetComponentInParent<Creature>());
      break;
    case FindMethod::OpponentOfParent: {
      Creature* parent = GetComponentInParent<Creature>();
      Report(parent ? parent->opponent.get() : nullptr);
      break;
    }
    case FindMethod::ParentCreatureUi: {
      CreatureUi* ui = GetComponentInParent<CreatureUi>();
      Report(ui ? ui->Actor().get() : nullptr);
      if (!ui) break;
      // Kept so that OnDisable removes the handler from this very interface, even if the object
      // has since moved under another parent.
      followedUi_ = ui;
      uiHandler_ = ui->ActorChanged.Add(
          [this](AgentBehaviour<Creature>* source, engine::Ref<Creature>) {
            HandleUiActorChanged(static_cast<CreatureUi*>(source));
          },
          this);
      break;
    }
  }
}

void CreatureFinder::OnDisable() {
  if (followedUi_) followedUi_->ActorChanged.Remove(uiHandler_);
  followedUi_ = nullptr;
  uiHandler_ = {};
}

// Asks the interface for its present actor instead of using the event's argument. The cast in the
// caller holds because the handler is added only to a CreatureUi.
void CreatureFinder::HandleUiActorChanged(CreatureUi* ui) { Report(engine::IsAlive(ui) ? ui->Actor().get() : nullptr); }

void CreatureFinder::Report(Creature* creature) { onCreatureChanged.Invoke(engine::Ref<Creature>(creature)); }

}  // namespace wx
