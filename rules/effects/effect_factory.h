#pragma once
// Makes durable effects from a type and a number, as saved matches, level set-ups and environment
// skills carry them.
#include <memory>

#include "rules/effects/effect.h"

namespace wx {

class EffectFactory {
 public:
  EffectFactory() = delete;

  // The kind of that type with that power; for Heal an instant heal of that amount half a second
  // later; none for Damage and any other value.
  static std::shared_ptr<Effect> CreateDurableEffect(EffectType type, int duration);
  // A new effect of a temporary one's type and power; none for any other.
  static std::shared_ptr<Effect> CreateDurableEffectFrom(const Effect* sourceEffect);
};

}  // namespace wx
