#pragma once
// A palette colour: a settings asset naming one of the game's colours (an element's colour, a
// text highlight). At run time an override colour can stand in for it; the override lives on
// the shared asset, so every user sees it, and it is not saved.
#include <string>
#include <string_view>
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
  // The text in a rich-text tag of the effective colour: "<color=#FF8000FF>text</color>".
  std::string FormatTextWithColorCode(std::string_view text) const {
    return "<color=" + ColorCode() + ">" + std::string(text) + "</color>";
  }

  void SetOverrideColor(engine::Color value) {
    overrideColor = value;
    hasOverrideColor = true;
  }
  // An html text the parser rejects is logged and leaves the asset as it was.
  void SetOverrideColorByHtmlString(std::string_view colorHtmlString);
  // The stored override stays for a later SetOverrideColor.
  void ClearOverrideColor() { hasOverrideColor = false; }
};

}  // namespace wx
