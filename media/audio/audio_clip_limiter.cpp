/*
 * Decides on each play request from the times of earlier allowed plays.
 */
#include "media/audio/audio_clip_limiter.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

bool AudioClipLimiter::CheckCanPlay() {
  const float now = engine::Time().unscaledTime();
  // With a life time of 0 this removes every record, so the interval check has nothing to compare
  // with.
  std::erase_if(instancePlayTimes, [&](float t) { return now - t >= instanceLifeTime_; });
  const int count = static_cast<int>(std::min<size_t>(instancePlayTimes.size(), 2147483647u));
  if (count >= maxInstanceCount) {
    if (logInfo) engine::Log::InfoFormat("Can't play: playing instance count {0} > {1} (max)", count, maxInstanceCount);
    return false;
  }
  if (!instancePlayTimes.empty()) {
    const float interval = now - instancePlayTimes.back();
    if (interval < minInstanceInterval) {
      if (logInfo) engine::Log::InfoFormat("Can't play: interval {0} < {1} (min)", interval, minInstanceInterval);
      return false;
    }
  }
  // Only allowed plays are recorded, so refused requests do not prolong the wait.
  instancePlayTimes.push_back(now);
  return true;
}

}  // namespace wx
