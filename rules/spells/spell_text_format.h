#pragma once
// The two palette colours that mark preview and message texts as good (positive) or bad
// (negative) for the caster, and the wrapping of texts in rich-text colour tags. The asset is
// found at "spell_text_format".
#include <string>

#include "engine/object.h"
#include "engine/resources.h"
#include "ui/displayers/color_palette_color.h"

namespace wx {

class SpellTextFormat : public engine::Asset {
 public:
  using Asset::Asset;

  static constexpr const char* kResourcesPath = "spell_text_format";

  engine::Ref<ColorPaletteColor> positiveColor;
  engine::Ref<ColorPaletteColor> negativeColor;

  // Loaded on first use; a missing asset warns on every read.
  static SpellTextFormat* Instance();

  // The text in the colour's tag; unchanged when the colour (or the asset) is missing.
  static std::string Positive(const std::string& text);
  static std::string Negative(const std::string& text);
  static std::string PositiveOrNegative(bool positive, const std::string& text);
  // Positive above the compared value, negative below it, unchanged when equal.
  static std::string PositiveOrNegativeByValueIsGreater(int value, int compareValue, const std::string& text);
};

}  // namespace wx
