/*
 * Wraps texts in a colour tag whose code comes from one asset kept per world. Positive and
 * Negative fetch the asset anew on each call and leave the tag to Colored, which treats a null
 * colour as a request for plain text.
 */
#include "rules/spells/spell_text_format.h"

#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {
struct SpellTextFormatLoader : ObjectResourcesLoader<SpellTextFormat> {
  SpellTextFormatLoader() : ObjectResourcesLoader(SpellTextFormat::kResourcesPath) {}
};
const engine::PerWorld<SpellTextFormatLoader> loader;

std::string Colored(const ColorPaletteColor* color, const std::string& text) {
  if (!color) return text;
  return "<color=" + color->ColorCode() + ">" + text + "</color>";
}
}  // namespace

SpellTextFormat* SpellTextFormat::Instance() { return loader->Object(); }

std::string SpellTextFormat::Positive(const std::string& text) {
  // A missing asset is passed on as a null colour, so Colored's single test covers both gaps.
  const SpellTextFormat* format = Instance();
  return Colored(format ? format->positiveColor.get() : nullptr, text);
}

std::string SpellTextFormat::Negative(const std::string& text) {
  const SpellTextFormat* format = Instance();
  return Colored(format ? format->negativeColor.get() : nullptr, text);
}

std::string SpellTextFormat::PositiveOrNegative(bool positive, const std::string& text) {
  return positive ? Positive(text) : Negative(text);
}

std::string SpellTextFormat::PositiveOrNegativeByValueIsGreater(int value, int compareValue, const std::string& text) {
  // Against 3, a value of 5 is positive and 2 is negative; 3 passes both tests and stays plain.
  if (value > compareValue) return Positive(text);
  if (value < compareValue) return Negative(text);
  return text;
}

}  // namespace wx
