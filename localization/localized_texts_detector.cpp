/*
 * Scans the world for localized text displayers and rebuilds two parallel lists, where the same
 * index gives an asset and a displayer that shows it. Enabling refreshes at once, and Update
 * repeats it when the interval has passed.
 */
#include "localization/localized_texts_detector.h"

#include <algorithm>
#include <utility>

#include "engine/world.h"

namespace wx {

void LocalizedTextsDetector::Update() {
  if (engine::Time().unscaledTime() - lastRefreshTime >= refreshInterval) Refresh();
}

void LocalizedTextsDetector::Refresh() {
  lastRefreshTime = engine::Time().unscaledTime();
  std::vector<std::pair<engine::Ref<LocalizationTextAsset>, engine::Ref<LocalizedTextDisplayer>>> found;
  for (LocalizedTextDisplayer* displayer : engine::World::Current().FindObjectsOfType<LocalizedTextDisplayer>()) {
    const engine::Ref<LocalizationTextAsset>& asset = displayer->text.textAsset;
    if (!asset) continue;
    // The first displayer found for an asset stands for it; later ones are skipped.
    if (std::none_of(found.begin(), found.end(), [&](const auto& entry) { return entry.first == asset; }))
      found.emplace_back(asset, displayer);
  }
  // Sorting the pairs before splitting them keeps both lists aligned, and assets with equal names
  // stay in the order found.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first->name() < b.first->name(); });
  detectedTextAssets.clear();
  detectedTextDisplayers.clear();
  for (auto& [asset, displayer] : found) {
    detectedTextAssets.push_back(std::move(asset));
    detectedTextDisplayers.push_back(std::move(displayer));
  }
}

}  // namespace wx
