#pragma once
// A palette colour: a settings asset naming one of the game's colours (an element's colour, a
// text highlight). At run time an override colour can stand in for it; the override lives on
// the shared asset, so every user sees it, and it is not saved.
#include <string>
#include <utility>

#include "engine/math/color.h"
#include "engine/resources.h"

namespace wx {

class ColorPaletteColor : public engine::Asset {
 public:
  explicit ColorPaletteColor(std::string name = {}) : engine::Asset(std::move(name)) {}

  engine::Color color = engine::Color::white;
  bool hasOverrideColor = false;
  engine::Color overrideColor;

  // The effective colour: the override while there is one, else the colour.
  engine::Color Color() const { return hasOverrideColor ? overrideColor : color; }
  operator engine::Color() const { return Color(); }  // NOLINT: implicit on purpose, as colours are used
  // "#" and the effective colour as RRGGBBAA in upper-case hexadecimal.
  std::string ColorCode() const { return "#" + engine::ColorUtility::ToHtmlStringRGBA(Color()); }
};

}  // namespace wx
