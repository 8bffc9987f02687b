/*
 * Switches the game objects of the listed behaviours so that just the entry at the clamped saved
 * value is active. Enabling applies the choice once and then subscribes to the saved value, so a
 * later change runs the same selection again.
 */
#include "duel/creature_behaviour_selector.h"

#include <algorithm>
#include <cstddef>

#include "engine/game_object.h"

namespace wx {

int CreatureBehaviourSelector::ValidOpponentType() const {
  if (!opponentTypeSaver) return 0;
  // An empty list gives -1 here, which the max lifts to 0 so that clamp gets a valid range. With
  // three entries a saved 7 becomes 2.
  const int last = static_cast<int>(behaviourByOpponentTypes.size()) - 1;
  return std::clamp(opponentTypeSaver->Value(), 0, std::max(last, 0));
}

CreatureBehaviour* CreatureBehaviourSelector::BehaviourSelected() const {
  if (behaviourByOpponentTypes.empty()) return behaviourCache_.Get(gameObject());
  return behaviourByOpponentTypes[static_cast<std::size_t>(ValidOpponentType())].get();
}

void CreatureBehaviourSelector::OnEnable() {
  ApplySelection();
  if (!opponentTypeSaver) return;
  followed_ = opponentTypeSaver->Savable();
  followed_->ValueChanged.Remove(this, &CreatureBehaviourSelector::HandleOpponentTypeChanged);
  followed_->ValueChanged.Add(this, &CreatureBehaviourSelector::HandleOpponentTypeChanged);
}

void CreatureBehaviourSelector::OnDisable() {
  // Uses the kept pointer, so the handler leaves the value it was added to.
  if (followed_) followed_->ValueChanged.Remove(this, &CreatureBehaviourSelector::HandleOpponentTypeChanged);
  followed_.reset();
}

void CreatureBehaviourSelector::HandleOpponentTypeChanged(Savable<int>*, int) { ApplySelection(); }

void CreatureBehaviourSelector::ApplySelection() {
  if (behaviourByOpponentTypes.empty()) return;
  const auto selected = static_cast<std::size_t>(ValidOpponentType());
  // Handles: switching one object may run code that destroys another entry.
  const auto entries = behaviourByOpponentTypes;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i]) entries[i]->gameObject()->SetActive(i == selected);
}

}  // namespace wx
