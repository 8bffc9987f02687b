#pragma once
// Numbers written as text: one number's chosen properties (value, minimum, maximum, progress)
// through a format that may be localized and follows the language, or the values of a list of
// numbers through one format. Without a format the values are joined by ", ".
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "localization/language_change_aware_behavior.h"
#include "localization/localized_text.h"

namespace wx {

class NumberBehaviour;
class TextDisplayer;

class NumberBehaviourTextDisplayer : public LanguageChangeAwareBehavior {
 public:
  enum class ValueTypes { Value = 0, Min = 1, Max = 2, Progress = 3 };
  class StringEvent : public engine::SceneEvent<std::string> {};

  engine::Ref<NumberBehaviour> numberBehaviour;
  engine::Ref<wx::TextDisplayer> textDisplayer;
  std::vector<ValueTypes> valueTypes = {ValueTypes::Value};
  std::string defaultTextFormat = "{0}";
  // Holds no asset and no text until one is set.
  LocalizedText textFormat;
  StringEvent onTextUpdate;
  float lastValue = 0;
  float lastMin = 0;
  float lastMax = 0;
  float lastProgress = 0;

  NumberBehaviour* Number() const { return numberBehaviour.get(); }
  void SetNumberBehaviour(NumberBehaviour* number);
  const std::string& DefaultTextFormat() const { return defaultTextFormat; }
  void SetDefaultTextFormat(std::string format);
  LocalizationTextAsset* TextFormatAsset() const { return textFormat.textAsset.get(); }
  void SetTextFormatAsset(LocalizationTextAsset* asset);
  // The localized format in the current language while it is valid, else the default format.
  std::string CurrentTextFormat() const;

  void UpdateDisplay();
  void SaveLastValues();

  // Redraws when the number's value, maximum, minimum or progress moved since the last draw.
  void LateUpdate() override;
  // Fills what is missing: the text displayer from its object, its children, its parents, else a
  // new generic one; the number from its object.
  void Reset();

 protected:
  void HandleEnabled() override;
  void ResponseToLanguage(LocalizationLanguageTypes) override;
};

class NumberBehavioursTextDisplayer : public engine::Behaviour {
 public:
  std::vector<engine::Ref<NumberBehaviour>> numberBehaviours;
  engine::Ref<wx::TextDisplayer> textDisplayer;
  std::string defaultTextFormat;
  LocalizedText textFormat;

  std::string CurrentTextFormat() const;
  // The present members' values in order (missing ones are skipped).
  void UpdateDisplay();

  void OnEnable() override;
  void OnDisable() override;
  void Reset();

 private:
  void HandleValueChanged(NumberBehaviour*, float) { UpdateDisplay(); }
};

}  // namespace wx
