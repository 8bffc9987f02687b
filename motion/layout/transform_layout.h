#pragma once
// Layouts arrange the direct children of their object by rule: on a line, on a grid of rows, in
// a three-dimensional matrix, on a ring, or end to end by the size of their box colliders. They
// are authoring tools first: while scenes are edited they keep the children in place, and in the
// running game one with `editModeOnly` removes itself as it is created, so the arrangement stays
// baked into the scene. One with `editModeOnly` off lays its children out every frame, and code
// that changes the children calls UpdateLayout to place them at once.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class TransformLayout : public engine::Behaviour {
 public:
  enum class LayoutAxis { X = 0, Y = 1, Z = 2 };
  enum class LayoutPlane { XY = 0, XZ = 1, YZ = 2 };

  // Scenes built in code make a layout that stays in the running game with
  // AddComponent<Kind>(false): the choice must be made before the component is created.
  TransformLayout() = default;
  explicit TransformLayout(bool editModeOnly_) : editModeOnly(editModeOnly_) {}

  bool editModeOnly = true;
  bool includeInactives = false;
  std::vector<engine::Ref<engine::Transform>> ignoredTransforms;

  // Collects the children (in sibling order, the inactive ones only with includeInactives, less
  // the ignored ones) and, when any remain, lays them out once.
  void UpdateLayout();

  void Awake() override;
  void Update() override;

 protected:
  // The kind's placement rule; called only with at least one child.
  virtual void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) = 0;
  // Writes the local position only when it moves the child beyond the equality tolerance, so an
  // unchanged scene is not marked as modified.
  static void SetLocalPositionIfChanged(engine::Transform* child, engine::Vector3 position);
};

class TransformLineLayout : public TransformLayout {
 public:
  using TransformLayout::TransformLayout;
  LayoutAxis axis = LayoutAxis::X;
  float offset = 1;
  bool centered = false;

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

// Rows of xElementsCount children, filled in order.
class TransformGridLayout : public TransformLayout {
 public:
  using TransformLayout::TransformLayout;
  LayoutPlane plane = LayoutPlane::XY;
  float offsetX = 1, offsetY = 1;
  bool centeredX = false, centeredY = false;
  int xElementsCount = 3;

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

// Layers of yElementsCount rows of xElementsCount children: column first, then row, then layer.
class TransformMatrixLayout : public TransformLayout {
 public:
  using TransformLayout::TransformLayout;
  float offsetX = 1, offsetY = 1, offsetZ = 1;
  bool centeredX = false, centeredY = false, centeredZ = false;
  int xElementsCount = 3, yElementsCount = 3;

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

// The children stand round a circle of radius centreOffset, clockwise from the local forward axis
// seen from above (from straight up on screen for UI rectangles), each turned by its angle.
class TransformRingLayout : public TransformLayout {
 public:
  using TransformLayout::TransformLayout;
  float startAngle = 0;
  bool uniformDistribution = true;
  float deltaAngle = 10;
  float angleRange = 360;
  bool centered = false;
  engine::Vector3 pivot = engine::Vector3::zero;
  float centreOffset = 0;
  bool controlChildRotation = true;
  engine::Vector3 childBaseRotation = engine::Vector3::zero;
  // Added once per child index.
  engine::Vector3 offset = engine::Vector3::zero;

  engine::Vector3 ChildBaseRotation() const { return childBaseRotation; }
  void SetChildBaseRotation(engine::Vector3 rotation) { childBaseRotation = rotation; }
  float CentreOffset() const { return centreOffset; }
  void SetCentreOffset(float radius) { centreOffset = radius; }
  float AngleRange() const { return angleRange; }
  void SetAngleRange(float range) { angleRange = range; }

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

// The children's box colliders end to end along an axis; children without one take no room. The
// sizes are taken as stored, without the children's scale.
class BoxColliderLineLayout : public TransformLayout {
 public:
  using TransformLayout::TransformLayout;
  LayoutAxis axis = LayoutAxis::Y;
  bool alignByColliderCenter = true;
  bool inverse = false;

 protected:
  void UpdateLayoutForChildTransforms(const std::vector<engine::Transform*>& children) override;
};

}  // namespace wx
