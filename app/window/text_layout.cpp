/*
 * Repackages a draw item's text fields and the caller's line height as input for the engine's
 * layout, and returns its placed runs unchanged.
 */
#include "app/window/text_layout.h"

namespace wx {

std::vector<PlacedRun> LayOutText(const DrawItem& item, float lineHeight, const MeasureText& measure) {
  return engine::LayOutText({item.runs,
                             {item.rect.x, item.rect.y, item.rect.width, item.rect.height},
                             item.fontSize,
                             item.alignment,
                             lineHeight},
                            measure);
}

}  // namespace wx
