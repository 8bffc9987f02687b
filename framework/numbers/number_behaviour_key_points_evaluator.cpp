/*
 * Maps an input through straight segments between neighbouring points, with flat ends.
 */
#include "framework/numbers/number_behaviour_key_points_evaluator.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace wx {

void NumberBehaviourKeyPointsEvaluator::SortKeyPoints() {
  std::sort(keyPoints.begin(), keyPoints.end(), [](const KeyPoint& a, const KeyPoint& b) { return a.x < b.x; });
}

float NumberBehaviourKeyPointsEvaluator::MapThrough(const std::vector<KeyPoint>& points, float x) {
  if (points.empty()) return 0;
  if (points.size() == 1) return points.front().y;
  if (x <= points.front().x) return points.front().y;
  if (x >= points.back().x) return points.back().y;
  // Where two points share an x, the pair that ends there is met first, so its y is used.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const KeyPoint& previous = points[i - 1];
    const KeyPoint& next = points[i];
    if (previous.x <= x && x <= next.x) {
      // Points (0, 0) and (4, 10) map x = 1 to t = 0.25 and y = 2.5.
      const float t = next.x == previous.x ? 0.f : engine::Mathf::Clamp01((x - previous.x) / (next.x - previous.x));
      return previous.y + (next.y - previous.y) * t;
    }
  }
  // A NaN input fails every comparison above and ends here.
  return points.front().y;
}

}  // namespace wx
