/*
 * Supplies the active scene's name to the list test of its base and, while enabled, relays scene
 * changes as condition changes.
 */
#include "flow/conditions/switch_condition_active_scene.h"

#include "engine/world.h"

namespace wx {

std::string SwitchConditionActiveScene::CurrentValue() const { return world().scenes().GetActiveScene().name(); }

void SwitchConditionActiveScene::OnEnable() {
  auto& changed = world().scenes().activeSceneChanged;
  // Removing first keeps a single registration if OnEnable runs again without OnDisable; otherwise
  // one change would announce twice.
  changed.Remove(this, &SwitchConditionActiveScene::HandleActiveSceneChanged);
  changed.Add(this, &SwitchConditionActiveScene::HandleActiveSceneChanged);
}

void SwitchConditionActiveScene::OnDisable() {
  world().scenes().activeSceneChanged.Remove(this, &SwitchConditionActiveScene::HandleActiveSceneChanged);
}

void SwitchConditionActiveScene::HandleActiveSceneChanged(engine::Scene, engine::Scene) {
  // The flag is read at each event, so toggling it works without re-enabling.
  if (switchOnActiveSceneChange) OnConditionChanged();
}

}  // namespace wx
