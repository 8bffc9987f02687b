#pragma once
// The game's fonts by language: a Latin font for the languages written in Latin (and every
// language without an entry), the CJK font for Chinese, Japanese and Korean. Each font lists its
// files in order of preference, from Debian's font packages.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"

namespace wx {

class ChangeFontByLanguageSettings;

inline constexpr std::string_view kFontSettingsPath = "Fonts/change_font_by_language_settings";

// Latin text; CJK text, which holds Latin letters too.
const std::vector<std::string>& LatinFontFiles();
const std::vector<std::string>& CjkFontFiles();

void RegisterFontContent(engine::Resources& resources);
// The settings registered at kFontSettingsPath; none without the game's content.
ChangeFontByLanguageSettings* GameFontSettings();

}  // namespace wx
