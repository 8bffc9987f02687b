#pragma once
// Limits how often one sound is heard: at most maxInstanceCount plays within instanceLifeTime
// seconds, and never two closer than minInstanceInterval. Times are unscaled (the game's time
// scale does not stretch them).
#include <vector>

namespace wx {

class AudioClipLimiter {
 public:
  int maxInstanceCount = 10;
  float minInstanceInterval = 0.1f;
  bool logInfo = false;
  // The unscaled times of the plays it allowed that are still alive, oldest first (run-time only).
  std::vector<float> instancePlayTimes;

  float InstanceLifeTime() const { return instanceLifeTime_; }
  // 0 for any value of 0 or less.
  void SetInstanceLifeTime(float seconds) { instanceLifeTime_ = seconds > 0 ? seconds : 0.f; }

  // Forgets the plays that outlived instanceLifeTime, then allows the play (and records it) unless
  // too many are alive or the newest is too recent.
  bool CheckCanPlay();

 private:
  float instanceLifeTime_ = 1;
};

}  // namespace wx
