/*
 * Measures how fast another number changes per second and exposes that speed as its own value.
 * Enabling takes a fresh baseline, so time spent disabled does not count.
 */
#include "framework/numbers/number_behaviour_change_speed.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

void NumberBehaviourChangeSpeed::OnEnable() {
  lastUpdateTime = engine::Time().time();
  lastUpdateValue = NumberBehaviour::ToFloat(numberBehaviour);
  SetValue(0.f);
}

void NumberBehaviourChangeSpeed::Update() {
  if (!numberBehaviour) return;
  const float now = engine::Time().time();
  const float dt = now - lastUpdateTime;
  // Returning leaves the baseline alone, so short frames add up: with an interval of 0.5 and
  // frames of 0.2, the third one measures over 0.6.
  if (!(dt > 0) || dt < speedUpdateInterval) return;
  const float value = numberBehaviour->ValueAsFloat();
  const float speed = (value - lastUpdateValue) / dt;
  const float deltaValue = value - lastUpdateValue;
  lastUpdateTime = now;
  lastUpdateValue = numberBehaviour->ValueAsFloat();
  // Widened first so that the new speed fits the range; going from 10 to 16 in 0.5 seconds gives
  // 12.
  SetMinValue(std::min(MinValue(), speed));
  SetMaxValue(std::max(MaxValue(), speed));
  SetValue(speed);
  if (logInfo)
    engine::Log::InfoFormat(this, "{0}.speed = {1:0.00}, deltaTime = {2:0.00}, deltaValue = {3:0.00}",
                            numberBehaviour ? numberBehaviour->name() : std::string("null"), Value(), dt, deltaValue);
}

}  // namespace wx
