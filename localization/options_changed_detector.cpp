/*
 * Takes a snapshot of the language and the options in OnEnable, against which Detect, run each
 * frame or by message, compares the current ones until the next enabling.
 */
#include "localization/options_changed_detector.h"

#include "localization/localization.h"

namespace wx {

OptionsChangedDetector::OptionsChangedDetector() { RegisterMessage("Detect", &OptionsChangedDetector::Detect); }

void OptionsChangedDetector::SetHasChanged(bool value) {
  if (hasChanged) hasChanged->SetValue(value);
}

void OptionsChangedDetector::OnEnable() {
  SetHasChanged(false);
  languageOnEnable = Localization::CurrentLanguage();
  optionValuesOnEnable.clear();
  // A missing option takes a place too, with 0, so both lists share their indexes.
  for (const auto& option : optionSavableAssets) optionValuesOnEnable.push_back(option ? option->Value() : 0);
}

void OptionsChangedDetector::Update() {
  if (detectEachFrame) Detect();
}

void OptionsChangedDetector::Detect() {
  if (detectLocalizationLanguageChange && Localization::CurrentLanguage() != languageOnEnable) {
    SetHasChanged(true);
    return;
  }
  // Options added to the list after enabling have no snapshot value and are passed over.
  for (std::size_t i = 0; i < optionSavableAssets.size() && i < optionValuesOnEnable.size(); ++i) {
    const auto& option = optionSavableAssets[i];
    if (option && option->Value() != optionValuesOnEnable[i]) {
      SetHasChanged(true);
      return;
    }
  }
  // Reached only when nothing differs, which withdraws an earlier true.
  SetHasChanged(false);
}

}  // namespace wx
