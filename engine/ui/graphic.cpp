/*
 * Looks up a graphic's rectangle and canvas afresh on each call, so neither goes stale when the
 * object is reparented.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

}  // namespace engine
