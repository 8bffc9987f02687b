#pragma once
// Fills a localized format ("{0} of {1}") with parameters and shows it on the text displayer of
// its object (a generic one is added when there is none), anew at every change of the language
// and of a parameter. The parameters come from the scene's defaults, or are six empty texts.
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/object.h"
#include "framework/finders/component_getter.h"
#include "localization/language_change_aware_behavior.h"
#include "localization/localized_text.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

class FormatTextDisplayer : public LanguageChangeAwareBehavior {
 public:
  // The highest number of parameters: an index from data beyond it is refused with a warning.
  static constexpr int kMaxParams = 64;

  LocalizedText textFormat;
  std::vector<engine::Ref<engine::Object>> defaultTextParams;

  wx::TextDisplayer* TextDisplayer() { return textDisplayerGetter_.GetComponent<GenericTextDisplayer>(gameObject()); }
  // Built on first use: the scene's defaults (none entries absent), else six empty texts. An
  // absent parameter formats as the empty text.
  std::vector<engine::FormatArg>& TextParams();

  void UpdateDisplay();
  // A negative index is ignored; the list grows with absent entries up to the index.
  void SetParamAt(const engine::FormatArg& param, int index);

  void SetFloatParamAt0(float value) { SetParamAt(value, 0); }
  void SetFloatParamAt1(float value) { SetParamAt(value, 1); }
  void SetFloatParamAt2(float value) { SetParamAt(value, 2); }
  void SetFloatParamAt3(float value) { SetParamAt(value, 3); }
  void SetFloatParamAt4(float value) { SetParamAt(value, 4); }
  void SetFloatParamAt5(float value) { SetParamAt(value, 5); }
  void SetIntParamAt0(int value) { SetParamAt(value, 0); }
  void SetIntParamAt1(int value) { SetParamAt(value, 1); }
  void SetIntParamAt2(int value) { SetParamAt(value, 2); }
  void SetIntParamAt3(int value) { SetParamAt(value, 3); }
  void SetIntParamAt4(int value) { SetParamAt(value, 4); }
  void SetIntParamAt5(int value) { SetParamAt(value, 5); }
  void SetEngineObjectParamAt0(engine::Object* value) { SetObjectParamAt(value, 0); }
  void SetEngineObjectParamAt1(engine::Object* value) { SetObjectParamAt(value, 1); }
  void SetEngineObjectParamAt2(engine::Object* value) { SetObjectParamAt(value, 2); }
  void SetEngineObjectParamAt3(engine::Object* value) { SetObjectParamAt(value, 3); }
  void SetEngineObjectParamAt4(engine::Object* value) { SetObjectParamAt(value, 4); }
  void SetEngineObjectParamAt5(engine::Object* value) { SetObjectParamAt(value, 5); }
  void SetParamAt0(const engine::FormatArg& value) { SetParamAt(value, 0); }
  void SetParamAt1(const engine::FormatArg& value) { SetParamAt(value, 1); }
  void SetParamAt2(const engine::FormatArg& value) { SetParamAt(value, 2); }
  void SetParamAt3(const engine::FormatArg& value) { SetParamAt(value, 3); }
  void SetParamAt4(const engine::FormatArg& value) { SetParamAt(value, 4); }
  void SetParamAt5(const engine::FormatArg& value) { SetParamAt(value, 5); }
  void SetParamAt6(const engine::FormatArg& value) { SetParamAt(value, 6); }

 protected:
  void HandleEnabled() override;
  void ResponseToLanguage(LocalizationLanguageTypes) override { UpdateDisplay(); }

 private:
  void SetObjectParamAt(const engine::Object* value, int index);

  RequiredComponentGetter<wx::TextDisplayer> textDisplayerGetter_;
  std::vector<engine::FormatArg> textParams_;
  bool paramsBuilt_ = false;
};

}  // namespace wx
