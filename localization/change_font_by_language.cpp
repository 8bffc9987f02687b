/*
 * Applies a language's font, sizes and line spacing to the text on the same object, either a UI
 * text or a text mesh. ResponseToLanguage picks the setting, with a locked language replacing the
 * one passed in, and ApplyFontSetting carries it out. The first setting that has a font also
 * records the component and its original measures, from which every setting is scaled.
 */
#include "localization/change_font_by_language.h"

#include "engine/game_object.h"
#include "engine/math/mathf.h"

namespace wx {

int ChangeFontByLanguageSettings::FontSetting::GetScaledFontSize(int fontSize) const {
  // At a scale of 0.8, size 14 gives 11.2 and so 11.
  return engine::Mathf::RoundToInt(fontSizeScale * static_cast<float>(fontSize));
}

const ChangeFontByLanguageSettings::FontSetting& ChangeFontByLanguageSettings::GetFontSettingForLanguage(
    LocalizationLanguageTypes language) const {
  const FontSetting* setting = fontSettingByLanguages.Dictionary().Find(language);
  return setting ? *setting : defaultFontSetting;
}

void ChangeFontByLanguage::LockLanguage(LocalizationLanguageTypes language) {
  languageLocked = language;
  // Set before the response, which would otherwise not use the locked language on later calls.
  lockLanguage = true;
  ResponseToLanguage(language);
}

void ChangeFontByLanguage::ResponseToLanguage(LocalizationLanguageTypes language) {
  if (!fontSettings) return;
  ApplyFontSetting(fontSettings->GetFontSettingForLanguage(lockLanguage ? languageLocked : language));
}

void ChangeFontByLanguage::ApplyFontSetting(const ChangeFontByLanguageSettings::FontSetting& setting) {
  // Without a font nothing is changed, sizes included, so the text keeps the look it had.
  if (!setting.font) return;
  // The originals are taken once, before the first change. Scaling the current size instead would
  // compound: 20 at 1.5 gives 30, and applying the same setting again would give 45.
  if (!initialized) {
    if (auto* text = gameObject()->GetComponent<engine::Text>()) {
      uiText = text;
      defaultFontSize = text->fontSize();
      defaultMaxFontSize = text->resizeTextMaxSize();
      defaultMinFontSize = text->resizeTextMinSize();
      defaultLineSpacing = text->lineSpacing();
    } else if (auto* mesh = gameObject()->GetComponent<engine::TextMesh>()) {
      textMesh = mesh;
      defaultFontSize = mesh->fontSize();
      defaultLineSpacing = mesh->lineSpacing();
    }
    initialized = true;
  }
  if (engine::Text* text = uiText.get()) {
    text->SetFont(setting.font.get());
    text->SetFontSize(setting.GetScaledFontSize(defaultFontSize));
    text->SetResizeTextMaxSize(setting.GetScaledFontSize(defaultMaxFontSize));
    text->SetResizeTextMinSize(setting.GetScaledFontSize(defaultMinFontSize));
    text->SetLineSpacing(setting.GetScaledLineSpacing(defaultLineSpacing));
  } else if (engine::TextMesh* mesh = textMesh.get()) {
    mesh->SetFont(setting.font.get());
    mesh->SetFontSize(setting.GetScaledFontSize(defaultFontSize));
    mesh->SetLineSpacing(setting.GetScaledLineSpacing(defaultLineSpacing));
  }
}

}  // namespace wx
