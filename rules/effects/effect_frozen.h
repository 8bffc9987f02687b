#pragma once
// The frozen state that environments, levels and saved matches put on a creature: while it lasts
// the creature's rounds pass without any action. Its power counts the rounds left.
#include "rules/effects/effect.h"

namespace wx {

class EffectFrozen : public Effect {
 public:
  explicit EffectFrozen(int duration) : Effect(EffectType::Frozen, EffectDurationType::Temporary, duration) {}
};

}  // namespace wx
