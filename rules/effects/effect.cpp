#include "rules/effects/effect.h"

#include <limits>

#include "engine/format.h"

namespace wx {

Effect::Effect(EffectType type, EffectDurationType durationType, int duration) : type(type), durationType(durationType) {
  SetTimeLeft(duration);
}

int Effect::Power() const {
  switch (durationType) {
    case EffectDurationType::Temporary:
      return timeLeft_;
    case EffectDurationType::Permanent:
      return std::numeric_limits<int>::max();
    default:
      return 0;
  }
}

bool Effect::Expired() const {
  return durationType == EffectDurationType::Instant ||
         (durationType == EffectDurationType::Temporary && timeLeft_ <= 0);
}

void Effect::GainPower(int amount) {
  if (amount > 0) ChangePowerBy(amount);
}

std::string Effect::ToString() const { return engine::Format("{0} ({1})", type, Power()); }

void Effect::OnEffectApplied(Creature*, Creature*, const std::shared_ptr<EffectChangeReason>&) {}

void Effect::OnEffectRemoved(Creature*, const std::shared_ptr<EffectChangeReason>&) {}

void Effect::SetTimeLeft(int value) {
  if (value < 0) value = 0;
  if (value == timeLeft_) return;
  const int old = timeLeft_;
  timeLeft_ = value;
  PowerChanged.Invoke(this, value - old);
}

void Effect::ChangePowerBy(int amount) {
  if (amount == 0) return;
  // A permanent effect reads the largest int: the sum saturates instead of overflowing.
  const long long sum = static_cast<long long>(Power()) + amount;
  SetTimeLeft(sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum));
}

}  // namespace wx
