/*
 * Relays the environment skill's two start events as this aura's own events, but only when they
 * concern the creature that Actor() gives.
 */
#include "duel/env_area_aura.h"

#include "duel/env_settings_controller.h"

namespace wx {

void EnvAreaAura::OnEnable() {
  EnvSettingsController* controller = EnvSettingsController::Instance();
  if (!controller) return;
  followed_ = controller;
  // Removing first keeps a repeated OnEnable from subscribing twice, which would raise the aura's
  // events twice.
  controller->EnvSkillApplyEffectStarted.Remove(this, &EnvAreaAura::HandleApplyEffectStarted);
  controller->EnvSkillApplyEffectStarted.Add(this, &EnvAreaAura::HandleApplyEffectStarted);
  controller->EnvSkillInverseStarted.Remove(this, &EnvAreaAura::HandleInverseStarted);
  controller->EnvSkillInverseStarted.Add(this, &EnvAreaAura::HandleInverseStarted);
}

void EnvAreaAura::OnDisable() {
  // Unsubscribes from the controller remembered in OnEnable rather than from Instance(), which may
  // give another one or none by now.
  if (followed_) {
    followed_->EnvSkillApplyEffectStarted.Remove(this, &EnvAreaAura::HandleApplyEffectStarted);
    followed_->EnvSkillInverseStarted.Remove(this, &EnvAreaAura::HandleInverseStarted);
  }
  followed_ = nullptr;
}

void EnvAreaAura::HandleApplyEffectStarted(EnvSettingsController*, Creature* creature) {
  // Without the null test, an event that names no creature would match an aura that has no actor.
  if (creature && creature == Actor().get()) OnEnvEffectExertStart.Invoke();
}

void EnvAreaAura::HandleInverseStarted(EnvSettingsController*, Creature* creature) {
  if (creature && creature == Actor().get()) OnElementsUpsideDown.Invoke();
}

}  // namespace wx
