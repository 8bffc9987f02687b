#pragma once
// Where user-interface rectangles stand on the engine's screen, for the views that mark their
// cells with what they draw.
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace wx {

// The centre of the rectangle on the screen, through the camera when there is one (a canvas in
// the world or before a camera); a point a camera cannot place counts as 0, so that the centres
// always sort.
engine::Vector2 ScreenCentre(const engine::RectTransform& rect, const engine::Camera* camera);

}  // namespace wx
