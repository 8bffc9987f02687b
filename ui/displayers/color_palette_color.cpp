/*
 * Parses an html colour text into a local colour first and passes it to SetOverrideColor only on
 * success, so a failed parse cannot leave a half-written override.
 */
#include "ui/displayers/color_palette_color.h"

#include "engine/log.h"

namespace wx {

void ColorPaletteColor::SetOverrideColorByHtmlString(std::string_view colorHtmlString) {
  engine::Color parsed;
  if (!engine::ColorUtility::TryParseHtmlString(colorHtmlString, parsed)) {
    engine::Log::Warning(std::string("TryParseHtmlString failed: string = ") + std::string(colorHtmlString), this);
    return;
  }
  SetOverrideColor(parsed);
}

}  // namespace wx
