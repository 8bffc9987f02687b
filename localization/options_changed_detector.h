#pragma once
// Tells whether the game's language or any of a list of saved integer options differs from what
// they were when the component was last enabled, and publishes the answer as a boolean. An option
// changed and changed back reads as unchanged again.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/numbers/bool_behaviour.h"
#include "localization/localization_language_types.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class OptionsChangedDetector : public engine::Behaviour {
 public:
  bool detectLocalizationLanguageChange = true;
  // Entries may be missing.
  std::vector<engine::Ref<SavableIntAsset>> optionSavableAssets;
  bool detectEachFrame = true;
  engine::Ref<BoolBehaviour> hasChanged;
  LocalizationLanguageTypes languageOnEnable = static_cast<LocalizationLanguageTypes>(-1);
  std::vector<int> optionValuesOnEnable;

  OptionsChangedDetector();
  OptionsChangedDetector(const OptionsChangedDetector&) = default;

  // False without a boolean behaviour.
  bool HasChanged() const { return hasChanged && hasChanged->Value(); }
  void SetHasChanged(bool value);
  void Detect();

  void OnEnable() override;
  void Update() override;
};

}  // namespace wx
