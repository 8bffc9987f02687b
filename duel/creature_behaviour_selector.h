#pragma once
// Picks which of a creature's behaviours plays, from the saved opponent type: the entry of that
// type is switched on and the others off, and the choice follows the saved value while enabled.
#include <vector>

#include "duel/creature_behaviour.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "persistence/values/savable_int.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class CreatureBehaviourSelector : public engine::Behaviour {
 public:
  // Normally the game context's opponent type.
  engine::Ref<SavableIntAsset> opponentTypeSaver;
  // Indexed by CreatureBehaviourType.
  std::vector<engine::Ref<CreatureBehaviour>> behaviourByOpponentTypes;

  // 0 without a saver; else the saved value within the list's indexes (0 for an empty list).
  int ValidOpponentType() const;
  // The list's entry at ValidOpponentType; with an empty list, the first CreatureBehaviour below
  // the selector.
  CreatureBehaviour* BehaviourSelected() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOpponentTypeChanged(Savable<int>* savable, int oldValue);
  void ApplySelection();

  std::shared_ptr<SavableInt> followed_;
  engine::ComponentInChildrenCache<CreatureBehaviour> behaviourCache_;
};

}  // namespace wx
