#pragma once
// Fonts by language: a shared settings asset says, per language, which font a text is drawn with
// and how much larger its size and line spacing are than authored; a component on a text object
// applies the setting of the current language (or of a language it is locked to, as a language's
// own button is), always starting from the sizes the text was authored with.
#include <string>

#include "engine/object.h"
#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "framework/containers/serializable_dictionary.h"
#include "localization/language_change_aware_behavior.h"

namespace wx {

class ChangeFontByLanguageSettings : public engine::Asset {
 public:
  using Asset::Asset;

  struct FontSetting {
    engine::Ref<engine::Font> font;
    float fontSizeScale = 1;
    float lineSpacingScale = 1;

    // The scale times the size in single precision, to the nearest whole number, halves to even
    // (18 x 1.25 gives 22, 14 x 1.25 gives 18).
    int GetScaledFontSize(int fontSize) const;
    float GetScaledLineSpacing(float defaultLineSpacing) const { return lineSpacingScale * defaultLineSpacing; }
  };
  class FontSettingByLanguages : public SerializableEnumKeyDictionary<LocalizationLanguageTypes, FontSetting> {};

  // Every language without an entry.
  FontSetting defaultFontSetting;
  FontSettingByLanguages fontSettingByLanguages;

  const FontSetting& GetFontSettingForLanguage(LocalizationLanguageTypes language) const;
};

class ChangeFontByLanguage : public LanguageChangeAwareBehavior {
 public:
  engine::Ref<ChangeFontByLanguageSettings> fontSettings;
  bool lockLanguage = false;
  LocalizationLanguageTypes languageLocked = LocalizationLanguageTypes::English;
  // Found at the first application: the interface's text, else the 3D text.
  engine::Ref<engine::Text> uiText;
  engine::Ref<engine::TextMesh> textMesh;
  // The authored sizes, captured at the first application.
  int defaultFontSize = 18;
  int defaultMinFontSize = 16;
  int defaultMaxFontSize = 24;
  float defaultLineSpacing = 1;
  bool initialized = false;

  // Locks to the language and applies it at once.
  void LockLanguage(LocalizationLanguageTypes language);

 protected:
  void ResponseToLanguage(LocalizationLanguageTypes language) override;

 private:
  void ApplyFontSetting(const ChangeFontByLanguageSettings::FontSetting& setting);
};

}  // namespace wx
