#pragma once
// The aura an environment puts at one creature (its actor): it turns the environment's skill
// events aimed at that creature into scene events.
#include "duel/creature.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

class EnvSettingsController;

class EnvAreaAura : public AgentBehaviour<Creature> {
 public:
  // An environment effect is about to be applied to the actor.
  engine::SceneEvent<void> OnEnvEffectExertStart;
  // The actor's board is about to be turned upside down.
  engine::SceneEvent<void> OnElementsUpsideDown;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleApplyEffectStarted(EnvSettingsController* controller, Creature* creature);
  void HandleInverseStarted(EnvSettingsController* controller, Creature* creature);

  engine::Ref<EnvSettingsController> followed_;
};

}  // namespace wx
