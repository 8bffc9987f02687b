#pragma once
// A hit on a creature: an instant effect applied through the creature's effects manager. Applying
// it is where the elements meet the durable effects on the target: fire thaws a frozen creature
// and burns vines, adding their power to the hit; water and earth put out blazing speed; a barrier
// softens every hit that is not an inside-out impact and absorbs earth spells; water waters
// vines. What is left is dealt to the creature's hit points.
#include <memory>

#include "engine/enum_names.h"
#include "rules/board/element_type.h"
#include "rules/effects/effect.h"

namespace wx {

// The kind of hit that presentation shows.
enum class HitTypes {
  BasicHit = 0,
  SwordHit = 1,
  ShieldHit = 2,
  SpikyHit = 3,
  PoisonHit = 4,
  WaveHit = 5,
  FireHit = 6,
  BoomHit = 7,
  SandHit = 8,
  StifleHit = 9
};
ENGINE_NAMESPACE_ENUM_NAMES(HitTypes, "HitTypes", BasicHit, SwordHit, ShieldHit, SpikyHit, PoisonHit, WaveHit, FireHit,
                            BoomHit, SandHit, StifleHit)

class EffectDamage : public Effect {
 public:
  // The hit before the interactions.
  int damageAmount = 0;
  // Above 0, the hit lands that many seconds after the application.
  float damageDelay = 0;
  ElementType damageElement = ElementType::Metal;
  HitTypes hitType = HitTypes::BasicHit;
  // The strength of the hit's shake feedback.
  float damageshakeIntensity = 1;

  EffectDamage(int damageAmount, ElementType damageElement, HitTypes hitType, float shakeIntensity = 1,
               float damageDelay = 0);

  // Runs the interactions with the target's effects and deals what is left; the reason's cast and
  // other effect decide some of them.
  void OnEffectApplied(Creature* source, Creature* target,
                       const std::shared_ptr<EffectChangeReason>& changeReason) override;
};

}  // namespace wx
