/*
 * Poses children and fits the box and capsule colliders they already carry, so that together they
 * form one larger shape; no collider is added. The line builder works in stages, mirrored
 * positions, then turns, then sizes, as each stage reads what the one before wrote. The two ring
 * builders work everything out from the angle between neighbouring children and keep nothing
 * between passes.
 */
#include "motion/layout/collider_shape_builders.h"

#include <algorithm>
#include <cmath>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/world.h"

namespace wx {

namespace {

constexpr int kCapsuleAlongX = 0;
constexpr int kCapsuleAlongZ = 2;

void NegateAxis(engine::Vector3& v, Vector3Axis::AxisTypes axis) {
  Vector3Axis::SetAxisValue(v, axis, -Vector3Axis::GetAxisValue(v, axis, false));
}

}  // namespace

// Matches by transform, so every collider on a listed child counts as custom. A dead collider
// answers false before its transform is read.
bool PointsLineCollider::HasCustomSize(const engine::Collider* collider) const {
  if (!engine::IsAlive(collider)) return false;
  const engine::Transform* t = collider->transform();
  return std::any_of(customSizeChildren.begin(), customSizeChildren.end(),
                     [t](const engine::Ref<engine::Transform>& c) { return c.get() == t; });
}

float PointsLineCollider::GetWeldBoxesOffsetZ(const engine::Transform* x, const engine::Transform* y, float width) {
  if (!engine::IsAlive(x) || !engine::IsAlive(y)) return 0;
  const engine::Vector3 a = x->forward(), b = y->forward();
  const float lengths = a.magnitude() * b.magnitude();
  float angle = 0;
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. At 90 degrees
  // and width 0.2 the result is tan(45) * 0.1 = 0.1.
  if (lengths > 0) angle = std::acos(std::clamp(engine::Vector3::Dot(a, b) / lengths, -1.f, 1.f));
  return std::tan(angle / 2) * width / 2;
}

void PointsLineCollider::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  const int n = static_cast<int>(children.size());
  if (mirrorChildren && mirrorChildStartIndex < n && mirrorChildStartIndex >= 0) {
    for (int j = 0; mirrorChildStartIndex + j < n; ++j) {
      // Counts backwards from the mirror start: with start 3 and offset 1, child 3 mirrors child
      // 2, child 4 child 1, child 5 child 0 and child 6 the origin (-1); later children keep their
      // place.
      const int base = mirrorChildStartIndex - mirrorBaseIndexOffset - j;
      if (base < -1) continue;
      engine::Vector3 mirrored = base == -1 ? localOrigin : children[base]->localPosition();
      NegateAxis(mirrored, mirrorAxis.axis);
      children[mirrorChildStartIndex + j]->SetLocalPosition(mirrored);
    }
  }
  const engine::Vector3 up = localUpAxis.GetAxisVectorFrom(transform());
  const engine::Vector3 origin = transform()->TransformPoint(localOrigin);
  // Every child is turned before any box is sized: a box's weld reads the turn of the next child,
  // which would otherwise still be the one of the previous pass (or none at all on the first).
  for (int k = 0; k < n; ++k) children[k]->LookAt(k == 0 ? origin : children[k - 1]->position(), up);
  for (int k = 0; k < n; ++k) {
    engine::Transform* child = children[k];
    const engine::Vector3 previous = k == 0 ? origin : children[k - 1]->position();
    const float d = engine::Vector3::Distance(child->position(), previous);
    // Only the first collider is lengthened, past the origin. Adding half of the extra to its
    // centre keeps the other end where it was.
    const float firstExtra = k == 0 ? lengthOffsetToOrigin : 0.f;
    engine::GameObject* object = child->gameObject();
    if (auto* capsule = object->GetComponent<engine::CapsuleCollider>()) {
      capsule->SetDirection(kCapsuleAlongZ);
      const float radius = HasCustomSize(capsule) ? capsule->radius() : height / 2;
      capsule->SetRadius(radius);
      // The height includes both round caps, so their centres land on the two points: d = 1 and
      // radius 0.1 give 1.2, reaching from -0.1 to 1.1 along z.
      capsule->SetHeight(d + 2 * radius + firstExtra);
      capsule->SetCenter({0, 0, d / 2 + firstExtra / 2});
    }
    if (auto* box = object->GetComponent<engine::BoxCollider>()) {
      const bool custom = HasCustomSize(box);
      engine::Vector3 size{width, height, 0};
      engine::Vector3 centre = engine::Vector3::zero;
      // A custom box keeps its cross-section and sideways centre; its z values are still replaced
      // below.
      if (custom) {
        size = box->size();
        centre = box->center();
      }
      float depth = d;
      float centreZ = d / 2;
      if (boxColliderAlignMethod == BoxColliderAlignMethod::Center) {
        const float l = k == 0 ? 0.f : GetWeldBoxesOffsetZ(children[k - 1], child, width);
        const float m = k == n - 1 ? 0.f : GetWeldBoxesOffsetZ(children[k + 1], child, width);
        depth = d + l + m;
        // The child looks at the previous point, so l extends the far end and m the end at the
        // child. With d = 1, l = 0.1 and m = 0.05 the depth is 1.15 and the centre 0.525, a span
        // from -0.05 to 1.1.
        centreZ = depth / 2 - m;
      } else if (!custom) {
        centre.x = boxColliderAlignMethod == BoxColliderAlignMethod::Inner ? -width / 2 : width / 2;
      }
      depth += firstExtra;
      centreZ += firstExtra / 2;
      box->SetSize({size.x, size.y, depth});
      box->SetCenter({centre.x, centre.y, centreZ});
    }
  }
}

void RingBoxesCylinderCollider::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  const int n = static_cast<int>(children.size());
  // A box runs through the centre and fills two opposite sectors, so half a turn is shared out.
  // Six children stand 30 degrees apart; with two crossed boxes each, three children do.
  float step = 180.f / static_cast<float>(n);
  if (twoBoxesPerChild) step /= 2;
  const float half = step / 2 * engine::Mathf::Deg2Rad;
  // Half the chord and half the length form a right triangle with the radius, so the box corners
  // lie on the circle. Radius 2 at a 30 degree step gives about 1.04 by 3.86.
  const float chord = 2 * radius * std::sin(half);
  const float length = 2 * radius * std::cos(half);
  engine::Vector3 position = center;
  if (childAlignment == ChildAlignment::Bottom) position.y += height / 2;
  if (childAlignment == ChildAlignment::Top) position.y -= height / 2;
  for (int k = 0; k < n; ++k) {
    engine::Transform* child = children[k];
    child->SetLocalPosition(position);
    child->SetLocalEulerAngles({0, startAngle + static_cast<float>(k) * step, 0});
    const std::vector<engine::BoxCollider*> boxes = child->gameObject()->GetComponents<engine::BoxCollider>();
    if (!boxes.empty()) {
      boxes[0]->SetCenter(engine::Vector3::zero);
      boxes[0]->SetSize({chord, height, length});
    }
    if (twoBoxesPerChild && boxes.size() >= 2) {
      boxes[1]->SetCenter(engine::Vector3::zero);
      boxes[1]->SetSize({length, height, chord});
    }
    if (!hasCapsuleBorder) continue;
    const std::vector<engine::CapsuleCollider*> capsules =
        child->gameObject()->GetComponents<engine::CapsuleCollider>();
    struct Rim {
      int direction;
      engine::Vector3 centre;
    };
    // The order matches the boxes: the first two rims close the ends of boxes[0], the last two
    // those of boxes[1].
    const Rim rims[] = {{kCapsuleAlongX, {0, 0, length / 2}},
                        {kCapsuleAlongX, {0, 0, -length / 2}},
                        {kCapsuleAlongZ, {length / 2, 0, 0}},
                        {kCapsuleAlongZ, {-length / 2, 0, 0}}};
    const std::size_t rimCount = twoBoxesPerChild ? 4 : 2;
    for (std::size_t i = 0; i < capsules.size() && i < rimCount; ++i) {
      capsules[i]->SetDirection(rims[i].direction);
      capsules[i]->SetCenter(rims[i].centre);
      capsules[i]->SetRadius(height / 2);
      capsules[i]->SetHeight(height + chord);
    }
  }
}

void RingBoxesTubeCollider::UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) {
  std::vector<engine::Transform*> boxed;
  for (engine::Transform* child : children)
    if (child->gameObject()->GetComponent<engine::BoxCollider>()) boxed.push_back(child);
  const int n = static_cast<int>(boxed.size());
  if (n == 0) return;
  // Four walls at right angles leave a quarter turn to share out: three children stand 30 degrees
  // apart.
  const float step = n >= 2 ? 180.f / (2.f * static_cast<float>(n)) : 0.f;
  const float half = step / 2 * engine::Mathf::Deg2Rad;
  // Thickness from the hole to the flat outer face, whose corners touch the radius. Radius 2, hole
  // 1 and three children give about 1.93 - 1 = 0.93, centred at 1.47.
  const float wall = radius * std::cos(half) - holeRadius;
  const float mid = holeRadius + wall / 2;
  const float chord = 2 * radius * std::sin(half);
  for (int k = 0; k < n; ++k) {
    engine::Transform* child = boxed[k];
    // With shapeByFirstBox the first child keeps its position, and below its first box keeps its
    // height.
    if (!(shapeByFirstBox && k == 0)) child->SetLocalPosition(center);
    child->SetLocalEulerAngles({0, static_cast<float>(k) * step, 0});
    struct Wall {
      engine::Vector3 size, centre;
    };
    const Wall walls[] = {{{chord, height, wall}, {0, 0, mid}},
                          {{chord, height, wall}, {0, 0, -mid}},
                          {{wall, height, chord}, {mid, 0, 0}},
                          {{wall, height, chord}, {-mid, 0, 0}}};
    const std::vector<engine::BoxCollider*> boxes = child->gameObject()->GetComponents<engine::BoxCollider>();
    for (std::size_t i = 0; i < boxes.size() && i < 4; ++i) {
      engine::Vector3 size = walls[i].size;
      if (shapeByFirstBox && k == 0 && i == 0) size.y = boxes[i]->size().y;
      boxes[i]->SetSize(size);
      boxes[i]->SetCenter(walls[i].centre);
    }
  }
}

void ColliderShapeSettings::Awake() {
  if (engine::Editing::IsPlaying(world())) engine::Destroy(this);
}

}  // namespace wx
