#pragma once
// Swaps translations of a text asset while the component is enabled (a scene that words one text
// its own way) and puts the earlier texts back when it is disabled. The asset changes in memory
// only.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/containers/ordered_map.h"
#include "localization/localization_text_asset.h"

namespace wx {

class LocalizationTextAssetRuntimeOverrider : public engine::Behaviour {
 public:
  LocalizationTextAssetRuntimeOverrider();

  engine::Ref<LocalizationTextAsset> textAsset;
  std::vector<LocalizationText::TextByLanguage> overrideTextByLanguages;
  // The stored texts that each overridden language showed before the first override of the
  // asset; made once per asset, so every revert restores those.
  std::optional<OrderedMap<LocalizationLanguageTypes, std::string>> originalTextDict;

  // Records the originals first when there are none yet for this asset.
  void OverrideTextAsset();
  // Puts the recorded originals back into the asset they were taken from.
  void RevertTextAsset();
  void SaveOriginalTextByLanguages();

  void OnEnable() override { OverrideTextAsset(); }
  void OnDisable() override { RevertTextAsset(); }

 private:
  // The asset the originals were taken from. An overrider enabled before it had its asset, or
  // given another one, records anew: otherwise its override would outlive the disable, or the
  // revert would write one asset's texts into another.
  engine::Ref<LocalizationTextAsset> originalsOf_;
};

}  // namespace wx
