/*
 * Turns a wanted power or a signed change into a gain or a loss on the bound effect, keeping the
 * arithmetic within int.
 */
#include "rules/effects/effect_functions.h"

#include <algorithm>
#include <limits>

namespace wx {

void EffectFunctions::SetPower(int targetPower) {
  const std::shared_ptr<Effect> effect = Actor();
  if (!effect || effect->Power() == targetPower) return;
  // A permanent effect reads the largest int: the difference may not fit.
  const long long delta = static_cast<long long>(targetPower) - effect->Power();
  // From the largest int to -5 the difference is -2147483652, which is cut to -2147483647.
  ChangePowerBy(static_cast<int>(
      std::clamp<long long>(delta, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max())));
}

void EffectFunctions::ChangePowerBy(int deltaPower) {
  const std::shared_ptr<Effect> effect = Actor();
  if (!effect) return;
  // LosePower gets a positive size; the smallest int has no positive counterpart, so the largest
  // stands in.
  if (deltaPower > 0)
    effect->GainPower(deltaPower);
  else if (deltaPower < 0)
    effect->LosePower(deltaPower == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -deltaPower);
}

}  // namespace wx
