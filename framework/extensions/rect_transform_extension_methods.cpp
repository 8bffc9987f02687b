/*
 * Turns edge insets into corner offsets: left and bottom go into offsetMin as given, right and top
 * into offsetMax negated.
 */
#include "framework/extensions/rect_transform_extension_methods.h"

namespace wx::RectTransformExtensionMethods {

using engine::RectTransform;
using engine::Vector2;

void SetLeft(RectTransform* rect, float left) {
  if (!engine::IsAlive(rect)) return;
  rect->SetOffsetMin({left, rect->offsetMin().y});
}

void SetRight(RectTransform* rect, float right) {
  if (!engine::IsAlive(rect)) return;
  // With offsetMax at (0, -5), a right inset of 10 gives (-10, -5).
  rect->SetOffsetMax({-right, rect->offsetMax().y});
}

void SetTop(RectTransform* rect, float top) {
  if (!engine::IsAlive(rect)) return;
  rect->SetOffsetMax({rect->offsetMax().x, -top});
}

void SetBottom(RectTransform* rect, float bottom) {
  if (!engine::IsAlive(rect)) return;
  rect->SetOffsetMin({rect->offsetMin().x, bottom});
}

}  // namespace wx::RectTransformExtensionMethods
