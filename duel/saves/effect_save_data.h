#pragma once
// One durable effect as a saved match keeps it: its kind and its time left, which is its power.
// Story levels and environment skills list the effects they put on creatures in the same form.
#include <limits>
#include <memory>

#include "engine/json.h"
#include "rules/effects/effect_type.h"

namespace wx {

class Effect;

struct EffectSaveData {
  // The time left written for a permanent effect.
  static constexpr int kPermanentTimeLeft = std::numeric_limits<int>::max();

  EffectType effectType = EffectType::BlazingSpeed;
  // Temporary: the rounds left; permanent: kPermanentTimeLeft; instant: 0.
  int timeLeft = 3;

  EffectSaveData() = default;
  EffectSaveData(EffectType effectType, int timeLeft) : effectType(effectType), timeLeft(timeLeft) {}
  // The effect's kind and time left; the defaults for none.
  explicit EffectSaveData(const Effect* effect);

  // Brings a live effect of the same kind to the saved time left: it elapses the difference, or
  // gains it as power put down to no spell. Another kind, or none, is left alone.
  void LoadTo(Effect* effect) const;
  // A new effect of the kind and power; none for a kind that is never durable (Damage).
  std::shared_ptr<Effect> CreateEffect() const;

  bool operator==(const EffectSaveData&) const = default;
};
ENGINE_JSON_FIELDS(EffectSaveData, effectType, timeLeft);

}  // namespace wx
