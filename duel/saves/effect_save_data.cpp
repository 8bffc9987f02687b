/*
 * Stores a durable effect as its type and time left, and brings a live effect to that time or
 * creates a new one from it.
 */
#include "duel/saves/effect_save_data.h"

#include <algorithm>
#include <cstdint>

#include "rules/effects/effect.h"
#include "rules/effects/effect_factory.h"

namespace wx {

EffectSaveData::EffectSaveData(const Effect* effect) {
  if (!effect) return;
  effectType = effect->type;
  timeLeft = effect->TimeLeft();
}

void EffectSaveData::LoadTo(Effect* effect) const {
  if (!effect || effect->type != effectType) return;
  const int current = effect->TimeLeft();
  // Both fit an int; their difference may not (a permanent effect against a negative record).
  const std::int64_t difference = std::int64_t{timeLeft} - current;
  // Limits the change to kPermanentTimeLeft either way, so it fits an int again.
  const int amount = static_cast<int>(difference < 0 ? std::max<std::int64_t>(difference, -kPermanentTimeLeft)
                                                     : std::min<std::int64_t>(difference, kPermanentTimeLeft));
  // A record of 2 against a live 5 gives -3, so 3 elapse; equal times call neither method.
  if (amount < 0)
    effect->ElapseTime(-amount);
  else if (amount > 0)
    effect->GainPower(amount, nullptr);
}

std::shared_ptr<Effect> EffectSaveData::CreateEffect() const {
  return EffectFactory::CreateDurableEffect(effectType, timeLeft);
}

}  // namespace wx
