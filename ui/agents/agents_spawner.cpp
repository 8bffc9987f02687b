/*
 * Removes instances by the configured method and reports how many are left. SpawnActors takes
 * instances off the list before it calls RemoveAll, and calls ReportCount last, so an instance
 * still playing its out move or waiting out its delay is no longer counted.
 */
#include "ui/agents/agents_spawner.h"

#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"
#include "transitions/destroy_when_transition_out_completed.h"
#include "transitions/transition_manager.h"

namespace wx {

void AgentsSpawner::DestroyMethod::Destroy(engine::GameObject* sceneObject) const {
  if (!engine::IsAlive(sceneObject)) return;
  switch (method) {
    case MethodType::Destroy:
      sceneObject->world().Destroy(sceneObject, delay);
      return;
    case MethodType::TransitionOut: {
      TransitionManager* transition = sceneObject->GetComponent<TransitionManager>();
      if (!transition) {
        engine::Log::WarningFormat(sceneObject, "{0} has no TransitionManager, cannot destroy it by method {1}.",
                                   sceneObject, method);
        return;
      }
      transition->TransitionOut();
      // Listeners of the out move may have destroyed the object during the call above, so it is
      // checked again before a component is added.
      if (!destroyAfterOut || !engine::IsAlive(sceneObject)) return;
      sceneObject->AddComponent<DestroyWhenTransitionOutCompleted>();
      // Hidden already, the object is switched off, so the new component would never wake to see
      // it: the instance would stay for good.
      if (!sceneObject->activeInHierarchy() && transition->IsStateOut()) sceneObject->world().Destroy(sceneObject);
      return;
    }
    case MethodType::SendMessage: {
      // The instance itself receives the message when no child name is set or no such child is
      // found.
      engine::GameObject* target = sceneObject;
      if (!messageTargetName.empty()) {
        engine::Transform* found =
            TransformExtensionMethods::FindChildDeep(sceneObject->transform(), messageTargetName);
        if (found) {
          target = found->gameObject();
        } else {
          engine::Log::WarningFormat(sceneObject, "{0} has no child named {1}, send message to root instead.",
                                     sceneObject, messageTargetName);
        }
      }
      target->SendMessage(message);
      return;
    }
  }
}

void AgentsSpawner::RemoveAll(std::vector<engine::Ref<engine::GameObject>>& removed) const {
  for (const engine::Ref<engine::GameObject>& instance : removed) destroyMethod.Destroy(instance.get());
}

void AgentsSpawner::ReportCount() {
  const int count = static_cast<int>(agentSceneObjects_.size());
  // The initial -1 makes the first report go out even for an empty list. Going from 3 to 5 raises
  // both events, the second with true again; staying at 3 raises neither, even if the instances
  // were replaced.
  if (count == lastAgentsCount) return;
  onAgentsCountChanged.Invoke(count);
  onHasAgentChanged.Invoke(count > 0);
  lastAgentsCount = count;
}

}  // namespace wx
