/*
 * Samples a curve through the list from Points() and answers distance questions about the points
 * themselves. GetPositionOnPath chooses by the number of points: up to two are handled on the
 * spot, three or more go to the spline or the quadratic pieces. The look rotation is the
 * difference of two such samples, so it follows the chosen curve, while the length and
 * nearest-point searches ignore curveType. A path of scene objects shows their movement only after
 * ReadPoints has copied their places into the list.
 */
#include "media/paths/bezier_path.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "framework/math/math_addons.h"

namespace wx {

using engine::Quaternion;
using engine::Vector3;

namespace {
// The engine's vector equality, as a squared distance.
constexpr float kSamePointSqrDistance = 9.99999944e-11f;

bool InRange(int index, const std::vector<Vector3>& points) {
  return index >= 0 && static_cast<size_t>(index) < points.size();
}
}  // namespace

Vector3 BezierPath::GetPositionOnPath(float progress) const {
  // A NaN would otherwise reach the conversion to a section index, which has no defined result for
  // it.
  if (std::isnan(progress)) progress = 0;
  const std::vector<Vector3>& points = Points();
  switch (points.size()) {
    case 0:
      return transform()->position();
    case 1:
      return points[0];
    case 2:
      return Vector3::Lerp(points[0], points[1], progress);
    default:
      // Only the spline gets a clamped progress. The other branch needs the raw value, because its
      // three-point parabola continues beyond the ends.
      return curveType == CurveTypes::Bezier ? BezierChain(points, progress)
                                             : CatmullRom(points, engine::Mathf::Clamp01(progress));
  }
}

// A uniform Catmull-Rom spline through every point, with a mirrored point before the first and
// after the last, or the neighbours across the seam when the path closes on itself.
Vector3 BezierPath::CatmullRom(const std::vector<Vector3>& points, float progress) const {
  const size_t n = points.size();
  // At least three points arrive here, so n - 2 and points[1] exist. A closed path has equal first
  // and last points, which is why its neighbours across the seam are one place further in.
  const bool loop = (points[0] - points[n - 1]).sqrMagnitude() < kSamePointSqrDistance;
  auto control = [&](size_t k) -> Vector3 {
    if (k == 0) return loop ? points[n - 2] : points[0] + (points[0] - points[1]);
    if (k == n + 1) return loop ? points[1] : points[n - 1] + (points[n - 1] - points[n - 2]);
    return points[k - 1];
  };
  const size_t sections = n - 1;
  const float x = progress * static_cast<float>(sections);
  // Five points make four sections: progress 0.6 gives x = 2.4, so section 2 at u = 0.4, between
  // points[2] and points[3]. At progress 1 the limit keeps section 3 with u = 1, which is exactly
  // the last point.
  const size_t i = std::min(static_cast<size_t>(std::floor(x)), sections - 1);
  const float u = x - static_cast<float>(i);
  // The section runs from b at u = 0 to d at u = 1; a and e only shape its direction at the ends.
  const Vector3 a = control(i), b = control(i + 1), d = control(i + 2), e = control(i + 3);
  return 0.5f * ((-a + 3.f * b - 3.f * d + e) * (u * u * u) + (2.f * a - 5.f * b + 4.f * d - e) * (u * u) +
                 (-a + d) * u + 2.f * b);
}

// Quadratic pieces from midpoint to midpoint of the inner points, each sharing the progress
// equally; three points are one parabola, extrapolated beyond 0..1.
Vector3 BezierPath::BezierChain(const std::vector<Vector3>& points, float progress) const {
  const size_t n = points.size();
  if (n == 3) return MathAddons::BezierQuadratic(points[0], points[2], points[1], progress);
  if (!(progress > 0)) return points[0];
  if (progress >= 1) return points[n - 1];
  // Five points make three pieces. Progress 0.5 gives scaled 1.5, so piece 1 at 0.5, pulled
  // towards points[2] and running between the midpoints on either side of it. Neighbouring pieces
  // share a midpoint and the direction of the line it lies on, so the curve has no corner there.
  const size_t pieces = n - 2;
  const float scaled = progress * static_cast<float>(pieces);
  const size_t i = std::min(static_cast<size_t>(scaled), pieces - 1);
  const Vector3 control = points[i + 1];
  const Vector3 from = i == 0 ? points[0] : (points[i] + points[i + 1]) * 0.5f;
  const Vector3 to = i == n - 3 ? points[n - 1] : (points[i + 1] + points[i + 2]) * 0.5f;
  return MathAddons::BezierQuadratic(from, to, control, scaled - static_cast<float>(i));
}

// Near the end the pair of samples stops moving: at 0.995 it is 0.99 and 1, so the heading stays
// defined at the last point.
Quaternion BezierPath::GetLookRotationOnPath(float progress) const {
  const float c = engine::Mathf::Clamp01(progress);
  const Vector3 ahead = GetPositionOnPath(std::min(c + 0.01f, 1.f));
  const Vector3 behind = GetPositionOnPath(c + 0.01f > 1 ? 0.99f : c);
  const Vector3 heading = ahead - behind;
  if (heading.sqrMagnitude() < kSamePointSqrDistance) return Quaternion::identity;
  return Quaternion::LookRotation(heading, Vector3::up);
}

// The sum of straight distances needs no curve samples, which suits BezierPathLineRenderer, where
// it only sets the number of steps.
float BezierPath::EstimatedLength() const {
  const std::vector<Vector3>& points = Points();
  float length = 0;
  for (size_t k = 1; k < points.size(); ++k) length += Vector3::Distance(points[k - 1], points[k]);
  return length;
}

Vector3 BezierPath::FindNearestPathPoint(Vector3 targetPosition) const {
  const std::vector<Vector3>& points = Points();
  if (points.empty()) return transform()->position();
  size_t best = 0;
  for (size_t k = 1; k < points.size(); ++k)
    if ((points[k] - targetPosition).sqrMagnitude() < (points[best] - targetPosition).sqrMagnitude()) best = k;
  return points[best];
}

// One pass keeps the two smallest distances, and a new nearest point pushes the former one to
// second place. Distances 5, 2, 3, 1 end with index 3 nearest and index 1 second, returned as
// points[1], points[3].
std::array<Vector3, 2> BezierPath::FindNearestPathSegment(Vector3 targetPosition) const {
  const std::vector<Vector3>& points = Points();
  if (points.size() < 2) {
    engine::Log::Warning("Path points must be greater than 2", this);
    const Vector3 own = transform()->position();
    return {own, own};
  }
  if (points.size() == 2) return {points[0], points[1]};
  size_t nearest = 0, second = 1;
  float nearestDistance = Vector3::Distance(points[0], targetPosition);
  float secondDistance = Vector3::Distance(points[1], targetPosition);
  if (secondDistance < nearestDistance) {
    std::swap(nearest, second);
    std::swap(nearestDistance, secondDistance);
  }
  for (size_t k = 2; k < points.size(); ++k) {
    const float distance = Vector3::Distance(points[k], targetPosition);
    if (distance < nearestDistance) {
      second = nearest;
      secondDistance = nearestDistance;
      nearest = k;
      nearestDistance = distance;
    } else if (distance < secondDistance) {
      second = k;
      secondDistance = distance;
    }
  }
  return {points[std::min(nearest, second)], points[std::max(nearest, second)]};
}

void BezierPathOfArrayPoints::SetPoint(int index, Vector3 position) {
  if (InRange(index, points)) points[static_cast<size_t>(index)] = position;
}

void BezierPathOfArrayPoints::RemovePointAt(int index) {
  if (InRange(index, points)) points.erase(points.begin() + index);
}

// Both lists get their final size first and are then filled by position. Two children with the
// object in front and closed set make four entries: three are read, the fourth repeats the first.
void BezierPathOfTransformPoints::ReadPoints() {
  engine::Transform* own = transform();
  size_t count =
      pointsByChildren ? static_cast<size_t>(own->childCount()) + (selfAsRootPoint ? 1 : 0) : transformPoints.size();
  if (closed) ++count;
  points.resize(count, Vector3::zero);
  PointRotations.resize(count, Quaternion::identity);

  size_t k = 0;
  auto put = [&](const engine::Transform* from) {
    points[k] = from->position();
    PointRotations[k] = from->rotation();
    ++k;
  };
  if (pointsByChildren) {
    if (selfAsRootPoint) put(own);
    for (const engine::Transform* child : own->children()) put(child);
  } else {
    // An empty reference still fills its slot, with the object's own place at the front or else
    // the previous entry, so index k keeps matching transformPoints[k].
    for (const auto& point : transformPoints) {
      if (point) {
        put(point.get());
      } else if (k == 0) {
        put(own);
      } else {
        points[k] = points[k - 1];
        PointRotations[k] = PointRotations[k - 1];
        ++k;
      }
    }
  }
  // This copy is also what the spline's test for a closed path recognises.
  if (closed && count > 0) {
    points[count - 1] = points[0];
    PointRotations[count - 1] = PointRotations[0];
  }
}

}  // namespace wx
