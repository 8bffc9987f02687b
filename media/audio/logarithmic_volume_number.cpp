/*
 * Turns a linear volume into decibels and stores a level, announcing each change with its
 * difference.
 */
#include "media/audio/logarithmic_volume_number.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace wx {

float LogarithmicVolumeNumber::VolumeProgressToMixerFloat(float volumeProgress) {
  const float p = std::isnan(volumeProgress) ? 0.f : engine::Mathf::Clamp01(volumeProgress);
  // The added 0.0001 keeps the logarithm finite at p = 0; p = 0.5 gives about -6.
  return 20 * std::log10(p * 0.9999f + 0.0001f);
}

void LogarithmicVolumeNumber::SetValueAsFloat(float value) {
  if (value == currentValue) return;
  const float old = currentValue;
  currentValue = value;
  OnValueAsFloatChanged(value - old);
}

void LogarithmicVolumeNumber::SetVolumeProgress(NumberBehaviour* volumeProgress) {
  if (engine::IsAlive(volumeProgress)) SetVolumeProgress(volumeProgress->ValueAsFloat());
}

}  // namespace wx
