#pragma once
// Why an effect came, changed or went; travels with every effect event.
#include <memory>

#include "engine/enum_names.h"

namespace wx {

class Effect;
class SpellCastInfo;

class EffectChangeReason {
 public:
  enum class ReasonType { Spell = 0, TimeElapse = 1, OtherEffect = 2, LoadFromSave = 3, PowerMax = 4 };
  ENGINE_ENUM_NAMES(ReasonType, "EffectChangeReason.ReasonType", Spell, TimeElapse, OtherEffect, LoadFromSave, PowerMax)

  ReasonType reasonType = ReasonType::TimeElapse;
  std::shared_ptr<SpellCastInfo> spellCastInfo;
  std::shared_ptr<Effect> otherEffect;

  EffectChangeReason(ReasonType reasonType, std::shared_ptr<SpellCastInfo> spellCastInfo = nullptr,
                     std::shared_ptr<Effect> otherEffect = nullptr)
      : reasonType(reasonType), spellCastInfo(std::move(spellCastInfo)), otherEffect(std::move(otherEffect)) {}
  // Spell.
  explicit EffectChangeReason(std::shared_ptr<SpellCastInfo> spellCastInfo)
      : EffectChangeReason(ReasonType::Spell, std::move(spellCastInfo)) {}
  // OtherEffect.
  explicit EffectChangeReason(std::shared_ptr<Effect> otherEffect)
      : EffectChangeReason(ReasonType::OtherEffect, nullptr, std::move(otherEffect)) {}
  // Spell with a cast, else OtherEffect with an effect, else TimeElapse.
  // (The arguments are copied: a move could empty one before the kind is read from it.)
  EffectChangeReason(const std::shared_ptr<SpellCastInfo>& spellCastInfo, const std::shared_ptr<Effect>& otherEffect)
      : EffectChangeReason(spellCastInfo ? ReasonType::Spell
                           : otherEffect ? ReasonType::OtherEffect
                                         : ReasonType::TimeElapse,
                           spellCastInfo, otherEffect) {}
};

}  // namespace wx
