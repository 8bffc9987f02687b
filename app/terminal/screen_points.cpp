/*
 * Averages two opposite corners of the rectangle, projects that point when a camera is given, and
 * turns infinite or NaN coordinates into 0.
 */
#include "app/terminal/screen_points.h"

#include <cmath>

namespace wx {

engine::Vector2 ScreenCentre(const engine::RectTransform& rect, const engine::Camera* camera) {
  const auto corners = rect.GetWorldCorners();
  engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  if (camera) centre = camera->WorldToScreenPoint(centre);
  auto finite = [](float value) { return std::isfinite(value) ? value : 0.f; };
  return {finite(centre.x), finite(centre.y)};
}

}  // namespace wx
