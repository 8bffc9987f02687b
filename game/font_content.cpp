/*
 * Creates the Latin and CJK font assets and the settings that choose between them by language. The
 * settings point to both fonts, so the fonts are created first.
 */
#include "game/font_content.h"

#include "engine/render/font.h"
#include "engine/world.h"
#include "localization/change_font_by_language.h"

namespace wx {

const std::vector<std::string>& LatinFontFiles() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> files = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                 "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"};
  return files;
}

const std::vector<std::string>& CjkFontFiles() {
  static const std::vector<std::string> files = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                                 "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
  return files;
}

void RegisterFontContent(engine::Resources& resources) {
  using Language = LocalizationLanguageTypes;
  auto* latin = resources.CreateAt<engine::Font>("Fonts/latin", "latin", LatinFontFiles());
  auto* cjk = resources.CreateAt<engine::Font>("Fonts/cjk", "cjk", CjkFontFiles());
  auto* settings = resources.CreateAt<ChangeFontByLanguageSettings>(std::string(kFontSettingsPath),
                                                                    "change_font_by_language_settings");
  settings->defaultFontSetting.font = latin;
  ChangeFontByLanguageSettings::FontSetting cjkSetting;
  cjkSetting.font = cjk;
  for (Language language : {Language::Chinese, Language::ChsTraditional, Language::Japanese, Language::Korean})
    settings->fontSettingByLanguages.SetKeyValue(language, cjkSetting);
}

// Looks in the current world, while RegisterFontContent fills the resources it is given; the two
// agree only when those are the current world's.
ChangeFontByLanguageSettings* GameFontSettings() {
  return engine::World::Current().resources().Load<ChangeFontByLanguageSettings>(kFontSettingsPath);
}

}  // namespace wx
