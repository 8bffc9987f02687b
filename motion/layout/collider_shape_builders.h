#pragma once
// Authoring components that shape compound colliders out of the children of an object: a chain
// of boxes or capsules through a line of points, a cylinder of crossed boxes with rounded rims,
// and a square-walled tube of boxes round a hole. They are layouts: they reshape the children's
// colliders on every pass while scenes are edited and leave the running game unless editModeOnly
// is switched off. The point boxes and chamfer shapes only carry settings for the editor's tools
// and remove themselves as soon as the game runs.
#include <vector>

#include "engine/math/vector.h"
#include "framework/math/vector3_axis.h"
#include "motion/layout/transform_layout.h"

namespace engine {
class Collider;
}

namespace wx {

class PointsLineCollider : public TransformLayout {
 public:
  enum class BoxColliderAlignMethod { Center = 0, Inner = 1, Outter = 2 };
  using TransformLayout::TransformLayout;

  engine::Vector3 localOrigin = engine::Vector3::zero;
  Vector3Axis localUpAxis{Vector3Axis::AxisTypes::X};
  float height = 0.2f, width = 0.2f;
  std::vector<engine::Ref<engine::Transform>> customSizeChildren;
  float lengthOffsetToOrigin = 0;
  BoxColliderAlignMethod boxColliderAlignMethod = BoxColliderAlignMethod::Center;
  bool mirrorChildren = false;
  int mirrorChildStartIndex = 99;
  int mirrorBaseIndexOffset = 1;
  Vector3Axis mirrorAxis{Vector3Axis::AxisTypes::X};

  // The collider is there and its transform is listed among the custom-size children.
  bool HasCustomSize(const engine::Collider* collider) const;
  // The extra length two boxes of this width need to close the outer corner where they meet:
  // tan(angle between the forward axes / 2) * width / 2.
  static float GetWeldBoxesOffsetZ(const engine::Transform* x, const engine::Transform* y, float width);

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

class RingBoxesCylinderCollider : public TransformLayout {
 public:
  enum class ChildAlignment { Center = 0, Bottom = 1, Top = 2 };
  using TransformLayout::TransformLayout;

  float startAngle = 0;
  engine::Vector3 center = engine::Vector3::zero;
  float radius = 2, height = 3;
  ChildAlignment childAlignment = ChildAlignment::Center;
  bool twoBoxesPerChild = false;
  bool hasCapsuleBorder = false;

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

class RingBoxesTubeCollider : public TransformLayout {
 public:
  using TransformLayout::TransformLayout;

  engine::Vector3 center = engine::Vector3::zero;
  float radius = 2, holeRadius = 1, height = 3;
  bool shapeByFirstBox = false;

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

// Settings of the editor's shape tools; gone from the running game.
class ColliderShapeSettings : public engine::Behaviour {
 public:
  void Awake() override;

 protected:
  ColliderShapeSettings() = default;
};

class BoxColliderByPoints : public ColliderShapeSettings {
 public:
  Vector3Axis upAxis{Vector3Axis::AxisTypes::Y};
  std::vector<engine::Ref<engine::Transform>> pointTransforms;
  engine::Ref<engine::Transform> depthTransform;
  float depth = 0.1f;
  engine::Vector3 sizeOffset = engine::Vector3::zero;
  bool drawGizmos = false;
};

class ChamferCubeCollider : public ColliderShapeSettings {
 public:
  engine::Vector3 center = engine::Vector3::zero;
  engine::Vector3 size = engine::Vector3::one;
  float capsuleRadius = 0.1f;
};

class ChamferPlaneCollider : public ColliderShapeSettings {};

}  // namespace wx
