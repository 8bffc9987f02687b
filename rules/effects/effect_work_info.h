#pragma once
// A note for presentation that an effect did something: the label to float over the creature,
// whether it reads as good for that creature, and what the effect acted on.
#include <memory>
#include <string>

namespace wx {

class Effect;
class SpellCastInfo;

struct EffectWorkInfo {
  // Already in the current language.
  std::string message;
  // Selects the colour.
  bool positive = true;
  std::shared_ptr<SpellCastInfo> targetSpell;
  std::shared_ptr<Effect> targetEffect;
};

}  // namespace wx
