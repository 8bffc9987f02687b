/*
 * Destroys the scene object from OnEnable or from the manager's event; without a manager on the
 * object it does nothing.
 */
#include "transitions/destroy_when_transition_out_completed.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

void DestroyWhenTransitionOutCompleted::OnEnable() {
  TransitionManager* manager = GetComponent<TransitionManager>();
  if (!manager) return;
  if (manager->IsStateOut()) {
    world().Destroy(gameObject());
    return;
  }
  // Drops the subscription of an earlier enable, so that enabling again does not add the handler
  // twice.
  if (listened_) listened_->TransitionOutCompleted.Remove(this, &DestroyWhenTransitionOutCompleted::HandleOutCompleted);
  listened_ = manager;
  manager->TransitionOutCompleted.Add(this, &DestroyWhenTransitionOutCompleted::HandleOutCompleted);
}

void DestroyWhenTransitionOutCompleted::HandleOutCompleted(TransitionManager*, bool, TransitionManager::StateTypes) {
  world().Destroy(gameObject());
}

}  // namespace wx
