#pragma once
// Lists the text assets the loaded scenes show, each with one displayer that shows it, sorted by
// the asset's name; refreshed every refreshInterval seconds of real time (also while the game is
// paused). A diagnostic: it changes nothing on the screen.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_text_displayer.h"

namespace wx {

class LocalizedTextsDetector : public engine::Behaviour {
 public:
  float refreshInterval = 1;
  std::vector<engine::Ref<LocalizationTextAsset>> detectedTextAssets;
  std::vector<engine::Ref<LocalizedTextDisplayer>> detectedTextDisplayers;
  float lastRefreshTime = 0;

  void OnEnable() override { Refresh(); }
  void Update() override;
  void Refresh();
};

}  // namespace wx
