#pragma once
// The base of the earth effects: water washes earth away.
#include <memory>

#include "rules/effects/effect.h"

namespace wx {

class EffectEarth : public Effect {
 public:
  EffectEarth(EffectType type, int duration) : Effect(type, EffectDurationType::Temporary, duration) {}

  // When set, any watering washes the whole effect away; off by default, for the whole game.
  static bool InstantWateringToMud();
  static void SetInstantWateringToMud(bool value);

  // Whether the effect is good for its owner; it colours the washing-away message.
  virtual bool IsPositive() const = 0;

  // The cast's water washes the effect away by its power per cast (or entirely, see above).
  void WateringToMud(const std::shared_ptr<SpellCastInfo>& spellCast);
};

}  // namespace wx
