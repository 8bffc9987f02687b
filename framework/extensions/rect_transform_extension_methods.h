#pragma once
// Edge offsets of a user-interface rectangle. Nothing happens for a missing rectangle; the other
// component of the changed offset stays as it was.
#include "engine/ui/rect_transform.h"

namespace wx::RectTransformExtensionMethods {

void SetLeft(engine::RectTransform* rectTransform, float left);      // lower-left offset x = left
void SetRight(engine::RectTransform* rectTransform, float right);    // upper-right offset x = -right
void SetTop(engine::RectTransform* rectTransform, float top);        // upper-right offset y = -top
void SetBottom(engine::RectTransform* rectTransform, float bottom);  // lower-left offset y = bottom

}  // namespace wx::RectTransformExtensionMethods
