/*
 * Looks up the manager's effect of the wanted type and passes it to listeners only when it is
 * another object than before.
 */
#include "rules/effects/effect_finder.h"

#include <utility>

#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"

namespace wx {

void EffectFinder::FindEffect() {
  if (!targetEffectSetting) return;
  const CreatureEffectsManager* effects = GetComponentInParent<CreatureEffectsManager>();
  if (!effects) return;
  SetEffectFound(effects->GetEffectOfType(targetEffectSetting->type));
}

void EffectFinder::SetEffectFound(std::shared_ptr<Effect> value) {
  // Pointers are compared, so a power change within the same effect raises nothing.
  if (value == effectFound_) return;
  effectFound_ = std::move(value);
  onEffectChanged.Invoke(effectFound_);
}

}  // namespace wx
