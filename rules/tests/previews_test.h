#pragma once
// What the tests of the effect descriptions and spell previews share: the effect kinds' duel with
// a title for every effect, and the two colours of the spell texts, good for the caster in green
// and bad in red.
#include <string>

#include "engine/math/color.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_text_format.h"
#include "rules/tests/effect_kinds_test.h"
#include "ui/displayers/color_palette_color.h"

namespace wx::previews_test {

class PreviewsTest : public effect_kinds_test::EffectKindsTest {
 protected:
  PreviewsTest() {
    auto* format = world().resources().CreateAt<SpellTextFormat>(SpellTextFormat::kResourcesPath, "spell_text_format");
    format->positiveColor = world().resources().Create<ColorPaletteColor>("positive");
    format->positiveColor->color = engine::Color(0, 1, 0, 1);
    format->negativeColor = world().resources().Create<ColorPaletteColor>("negative");
    format->negativeColor->color = engine::Color(1, 0, 0, 1);
    EffectSetting::GetByEffectType(EffectType::Barrier)->title = LocalizedText("甲");
    EffectSetting::GetByEffectType(EffectType::BlazingSpeed)->title = LocalizedText("火");
  }

  static std::string Good(const std::string& text) { return "<color=#00FF00FF>" + text + "</color>"; }
  static std::string Bad(const std::string& text) { return "<color=#FF0000FF>" + text + "</color>"; }
};

}  // namespace wx::previews_test
