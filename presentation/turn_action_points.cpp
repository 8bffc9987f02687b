/*
 * Keeps a row of spawned icons in step with the turns an actor has left. OnEnable, OnActorChanged
 * and the TurnsChanged event lead to UpdateDisplay, which compares the wanted count of each kind
 * with the icons in actionPoints, then spawns or consumes the difference. Listening is tied to
 * being enabled: Follow adds the handler on enable and removes it on disable or a change of actor.
 */
#include "presentation/turn_action_points.h"

#include <algorithm>

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/listening.h"
#include "engine/log.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"

namespace wx {

TemplateSpawner* TurnActionPointsController::Spawner() const { return GetComponent<TemplateSpawner>(); }

void TurnActionPointsController::SetActorByCreature(Creature* creature) {
  SetActor(ActorType(creature ? creature->TurnBasedBehaviour() : nullptr));
}

void TurnActionPointsController::UpdateDisplay() {
  CreatureTurnBasedBehaviour* turns = Actor().get();
  TemplateSpawner* spawner = Spawner();
  if (!turns || !spawner) {
    Clear();
    return;
  }
  const std::span<const int> kinds = turns->TurnsOfTypes();
  int shown = 0;
  for (int kind = 0; kind < static_cast<int>(kinds.size()); ++kind) {
    // Earlier kinds take their places first and later ones share what is left. With a maximum of 7
    // and counts of 5, 4 and 3, the kinds show 5, 2 and 0 icons; a negative count shows none.
    const int wanted = std::clamp(kinds[static_cast<size_t>(kind)], 0, std::max(0, maxInstances - shown));
    std::vector<TurnActionPoint*> existing;
    for (const engine::Ref<TurnActionPoint>& point : actionPoints)
      if (point && point->TurnType() == kind) existing.push_back(point.get());
    for (int spawn = static_cast<int>(existing.size()); spawn < wanted; ++spawn) {
      engine::GameObject* spawned = spawner->Spawn();
      if (!spawned) continue;
      auto* point = spawned->GetComponent<TurnActionPoint>();
      if (!point) {
        engine::Log::WarningFormat(this, "Failed to find {0} on {1}. It'll be destroyed.", "TurnActionPoint",
                                   spawned->name());
        engine::Destroy(spawned);
        continue;
      }
      point->SetTurnType(kind);
      actionPoints.emplace_back(point);
    }
    // The spent ones from the last: each is told and leaves the row; its consumed reaction (an
    // exit, its removal) is the icon's own.
    for (int last = static_cast<int>(existing.size()) - 1; last >= wanted; --last) {
      // A reference of its own outlives the erased entry. The icon leaves the row before Consume,
      // so its reaction finds a list that no longer holds it.
      const engine::Ref<TurnActionPoint> point(existing[static_cast<size_t>(last)]);
      std::erase_if(actionPoints, [&point](const engine::Ref<TurnActionPoint>& p) { return p == point; });
      if (point) point->Consume();
    }
    shown += wanted;
  }
  // Dead entries must go before the sort, whose comparison dereferences both sides.
  std::erase_if(actionPoints, [](const engine::Ref<TurnActionPoint>& p) { return !p; });
  if (actionPoints.size() > 1) {
    // New icons were appended at the end, so they are sorted back to their kind; a stable sort
    // keeps the order within a kind. The sibling indices then carry that order to the layout.
    std::stable_sort(actionPoints.begin(), actionPoints.end(),
                     [](const auto& a, const auto& b) { return a->TurnType() < b->TurnType(); });
    for (size_t i = 0; i < actionPoints.size(); ++i) actionPoints[i]->transform()->SetSiblingIndex(static_cast<int>(i));
  }
  BoolBehaviour::Set(hasExceededMaxInstances, turns->TurnsLeft() > maxInstances);
}

void TurnActionPointsController::Clear() {
  for (const engine::Ref<TurnActionPoint>& point : actionPoints)
    if (point) engine::Destroy(point->gameObject());
  actionPoints.clear();
  BoolBehaviour::Set(hasExceededMaxInstances, false);
}

void TurnActionPointsController::Follow(CreatureTurnBasedBehaviour* turns, bool add) {
  if (turns) engine::Listen(add, turns->TurnsChanged, this, &TurnActionPointsController::HandleTurnsChanged);
}

void TurnActionPointsController::OnEnable() {
  UpdateDisplay();
  Follow(Actor().get(), true);
}

void TurnActionPointsController::OnDisable() {
  Clear();
  Follow(Actor().get(), false);
}

void TurnActionPointsController::OnActorChanged(ActorType prevActor) {
  // Taken before prevActor is moved away, as it is still needed to stop listening.
  CreatureTurnBasedBehaviour* previous = prevActor.get();
  AgentBehaviour::OnActorChanged(std::move(prevActor));
  // A disabled controller is not listening; OnEnable will follow whichever actor is set by then.
  if (!isActiveAndEnabled()) return;
  Follow(previous, false);
  Follow(Actor().get(), true);
  UpdateDisplay();
}

}  // namespace wx
