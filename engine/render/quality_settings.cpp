/*
 * Keeps a world's quality level inside its list of names; a new level and a new list both go
 * through Apply, which clamps, stores and announces.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>
#include <utility>

#include "engine/world.h"

namespace engine {

namespace {
// Only its address is used, as the key of the world's slot.
constexpr char kQualitySettingsKey = 0;
}  // namespace

const std::vector<std::string>& QualitySettings::DefaultNames() {
  static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

QualitySettings& QualitySettings::Of(World& world) { return world.Slot<QualitySettings>(&kQualitySettingsKey); }

QualitySettings& QualitySettings::Current() { return Of(World::Current()); }

void QualitySettings::SetNames(std::vector<std::string> names) {
  names_ = std::move(names);
  // With level 5 in use, a list of three names moves it to 2 and announces (5, 2).
  Apply(level_, true);
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) { Apply(level, applyExpensiveChanges); }

std::string QualitySettings::NameOf(int level) const {
  if (level < 0 || level >= levelCount()) return {};
  return names_[static_cast<std::size_t>(level)];
}

void QualitySettings::Apply(int level, bool applyExpensiveChanges) {
  // An empty list gives 0 here, not -1, which would put the clamp's bounds out of order.
  const int last = std::max(levelCount() - 1, 0);
  const int next = std::clamp(level, 0, last);
  if (next == level_) return;
  lastChangeExpensive_ = applyExpensiveChanges;
  // Stored before the event, so listeners already read the new level.
  const int previous = std::exchange(level_, next);
  activeQualityLevelChanged.Invoke(previous, next);
}

}  // namespace engine
