#pragma once
// A mixer level in decibels (-80..0) as a number, set from a linear volume progress.
#include "framework/numbers/number_behaviour.h"

namespace wx {

class LogarithmicVolumeNumber : public NumberBehaviour {
 public:
  float currentValue = 0;

  // 20 x log10(p x 0.9999 + 0.0001) with p clamped to 0..1: -80 for 0, 0 for 1.
  static float VolumeProgressToMixerFloat(float volumeProgress);

  // The range is fixed.
  float MaxValueAsFloat() const override { return 0; }
  float MinValueAsFloat() const override { return -80; }
  float ValueAsFloat() override { return currentValue; }
  // A different value is stored and announced.
  void SetValueAsFloat(float value) override;

  void SetVolumeProgress(float volumeProgress) { SetValueAsFloat(VolumeProgressToMixerFloat(volumeProgress)); }
  // Nothing for a missing number.
  void SetVolumeProgress(NumberBehaviour* volumeProgress);
};

}  // namespace wx
