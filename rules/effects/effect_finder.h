#pragma once
// Finds the effect of one kind on the creature above it and hands it to the scene's bindings. It
// looks whenever it is enabled and when asked, and keeps what it found until the next look.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_event.h"

namespace wx {

class EffectSetting;

class EffectFinder : public engine::Behaviour {
 public:
  // The kind looked for.
  engine::Ref<EffectSetting> targetEffectSetting;
  // Raised with the found effect whenever it differs from the one found before.
  EffectEvent onEffectChanged;

  const std::shared_ptr<Effect>& EffectFound() const { return effectFound_; }

  // With a kind and an effects manager on this object or above it, the manager's effect of that
  // kind (none when it has none); otherwise nothing changes.
  void FindEffect();

  void OnEnable() override { FindEffect(); }

 private:
  void SetEffectFound(std::shared_ptr<Effect> value);

  std::shared_ptr<Effect> effectFound_;
};

}  // namespace wx
