/*
 * Runs the layout pass that the kinds share and holds five placement rules. Update, or a caller
 * through UpdateLayout, collects the eligible children and hands them to the kind's rule, which
 * turns a child's index, or for boxes the sizes before it, into a local position. Nothing is
 * remembered between passes, so each one starts afresh from the current fields and children. The
 * ring writes its transforms on every pass; the other rules here skip a position that has not
 * moved.
 */
#include "motion/layout/transform_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace wx {

namespace {

// The start coordinate of `count` entries `offset` apart, centred round 0 when asked.
float CentredStart(bool centered, int childCount, float spans, float offset) {
  // The spans are gaps, not entries: four entries 2 apart have 3 gaps and start at -3, giving -3,
  // -1, 1 and 3. A lone child stays at 0.
  return centered && childCount >= 2 ? -spans / 2 * offset : 0.f;
}

engine::Vector3 OnAxis(TransformLayout::LayoutAxis axis, float value) {
  switch (axis) {
    case TransformLayout::LayoutAxis::Y:
      return {0, value, 0};
    case TransformLayout::LayoutAxis::Z:
      return {0, 0, value};
    default:
      return {value, 0, 0};
  }
}

float AxisOf(TransformLayout::LayoutAxis axis, engine::Vector3 v) {
  switch (axis) {
    case TransformLayout::LayoutAxis::Y:
      return v.y;
    case TransformLayout::LayoutAxis::Z:
      return v.z;
    default:
      return v.x;
  }
}

}  // namespace

void TransformLayout::Awake() {
  if (engine::Editing::IsPlaying(world()) && editModeOnly) engine::Destroy(this);
}

void TransformLayout::Update() {
  // UpdateLayout itself does not look at editModeOnly, so a direct call works in a running game
  // too.
  if (engine::Editing::EditingScenes(world()) || !editModeOnly) UpdateLayout();
}

void TransformLayout::UpdateLayout() {
  std::vector<engine::Transform*> children;
  for (engine::Transform* child : transform()->children()) {
    // The flag read is the child's own, so an inactive parent does not empty the list. A child
    // left out takes no index, and those after it close the gap.
    if (!includeInactives && !child->gameObject()->activeSelf()) continue;
    const bool ignored = std::any_of(ignoredTransforms.begin(), ignoredTransforms.end(),
                                     [child](const engine::Ref<engine::Transform>& t) { return t.get() == child; });
    if (!ignored) children.push_back(child);
  }
  if (!children.empty()) UpdateLayoutForChildTransforms(children);
}

void TransformLayout::SetLocalPositionIfChanged(engine::Transform* child, engine::Vector3 position) {
  // The limit is on the squared distance: 1e-10 means 0.00001 units.
  if ((child->localPosition() - position).sqrMagnitude() >= 1e-10f) child->SetLocalPosition(position);
}

void TransformLineLayout::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  const int n = static_cast<int>(children.size());
  const float start = CentredStart(centered, n, static_cast<float>(n - 1), offset);
  for (int k = 0; k < n; ++k)
    SetLocalPositionIfChanged(children[k], OnAxis(axis, start + static_cast<float>(k) * offset));
}

void TransformGridLayout::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  const int n = static_cast<int>(children.size());
  // Centring takes the full column count, so a partly filled row keeps its columns in line with
  // the other rows.
  const float x0 = CentredStart(centeredX, n, static_cast<float>(xElementsCount - 1), offsetX);
  const float y0 =
      CentredStart(centeredY, n, static_cast<float>(xElementsCount > 0 ? (n - 1) / xElementsCount : 0), offsetY);
  for (int k = 0; k < n; ++k) {
    // With 3 columns, child 5 lands in column 2 of row 1. A count of zero or less gives one column
    // and a row per child, and avoids dividing by zero.
    const int column = xElementsCount > 0 ? k % xElementsCount : 0;
    const int row = xElementsCount > 0 ? k / xElementsCount : k;
    const float a = x0 + static_cast<float>(column) * offsetX;
    const float b = y0 + static_cast<float>(row) * offsetY;
    engine::Vector3 position{a, b, 0};
    if (plane == LayoutPlane::XZ) position = {a, 0, b};
    if (plane == LayoutPlane::YZ) position = {0, b, a};
    SetLocalPositionIfChanged(children[k], position);
  }
}

void TransformMatrixLayout::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  const int n = static_cast<int>(children.size());
  // The product is bounded before it is formed: counts come from the scene.
  const long long layerSize = static_cast<long long>(xElementsCount) * static_cast<long long>(yElementsCount);
  const float x0 = CentredStart(centeredX, n, static_cast<float>(xElementsCount - 1), offsetX);
  const float y0 =
      CentredStart(centeredY, n, static_cast<float>(xElementsCount > 0 ? (n - 1) / xElementsCount : 0), offsetY);
  const float z0 = CentredStart(
      centeredZ, n, static_cast<float>(xElementsCount > 0 && yElementsCount > 0 ? (n - 1) / layerSize : 0), offsetZ);
  for (int k = 0; k < n; ++k) {
    const int column = xElementsCount > 0 ? k % xElementsCount : 0;
    // With 3 by 3 per layer, child 14 has column 2 and running row 4, which wraps to row 1 of
    // layer 1.
    const int rowIndex = xElementsCount > 0 ? k / xElementsCount : k;
    const int row = yElementsCount > 0 ? rowIndex % yElementsCount : 0;
    const long long layer = xElementsCount > 0 && yElementsCount > 0 ? k / layerSize : k;
    SetLocalPositionIfChanged(children[k],
                              {x0 + static_cast<float>(column) * offsetX, y0 + static_cast<float>(row) * offsetY,
                               z0 + static_cast<float>(layer) * offsetZ});
  }
}

void TransformRingLayout::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  const int n = static_cast<int>(children.size());
  float step = deltaAngle;
  // Dividing by n rather than n - 1 keeps the last child off the first on a full circle: four
  // children get 0, 90, 180 and 270 degrees.
  if (uniformDistribution) step = n >= 2 ? angleRange / static_cast<float>(n) : 0.f;
  float start = startAngle;
  if (centered) start -= step * static_cast<float>(n - 1) / 2;
  for (int k = 0; k < n; ++k) {
    const float angle = start + static_cast<float>(k) * step;
    const float radians = angle * engine::Mathf::Deg2Rad;
    const float sine = std::sin(radians), cosine = std::cos(radians);
    const float index = static_cast<float>(k);
    engine::Transform* child = children[k];
    if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) {
      rect->SetAnchoredPosition({centreOffset * sine + index * offset.x, centreOffset * cosine + index * offset.y});
      // On screen a positive z turn runs anticlockwise, so the clockwise ring angle is subtracted.
      if (controlChildRotation)
        child->SetLocalEulerAngles({childBaseRotation.x, childBaseRotation.y, childBaseRotation.z - angle});
    } else {
      child->SetLocalPosition(pivot + engine::Vector3{sine, 0, cosine} * centreOffset + offset * index);
      if (controlChildRotation)
        child->SetLocalEulerAngles({childBaseRotation.x, childBaseRotation.y + angle, childBaseRotation.z});
    }
  }
}

void BoxColliderLineLayout::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  engine::Vector3 cursor = engine::Vector3::zero;
  const float sign = inverse ? -1.f : 1.f;
  for (engine::Transform* child : children) {
    auto* box = child->gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) continue;
    // Only the component along the axis is kept, so the cursor stays on it.
    const engine::Vector3 size = OnAxis(axis, AxisOf(axis, box->size()));
    // The cursor is the near face of the next box. Sizes 1 and 2 with centred colliders put the
    // children at 0.5 and 2. Subtracting the whole centre also lines the colliders up across the
    // axis.
    SetLocalPositionIfChanged(child, alignByColliderCenter ? cursor + size * (sign / 2) - box->center() : cursor);
    cursor = cursor + size * sign;
  }
}

}  // namespace wx
