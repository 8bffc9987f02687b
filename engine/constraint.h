#pragma once
// Constraints make a transform follow other transforms, its sources, each with a weight. The
// world evaluates every active constraint once a frame, after Update and the routines and
// before LateUpdate, so that LateUpdate code reads the constrained poses.
#include <vector>

#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {

class Transform;

struct ConstraintSource {
  Ref<Transform> sourceTransform;
  float weight = 1;
};

class Constraint : public Behaviour {
 public:
  // Whether it moves its transform; an inactive constraint leaves the transform alone.
  bool constraintActive = true;
  // How much of the constrained pose is taken over the rest pose (0..1).
  float weight = 1;

  int sourceCount() const { return static_cast<int>(sources_.size()); }
  // The source at `index` (an empty one when out of range).
  ConstraintSource GetSource(int index) const;
  const std::vector<ConstraintSource>& sources() const { return sources_; }
  // Appends a source; returns its index.
  int AddSource(ConstraintSource source);
  // Replaces the source at `index`; does nothing out of range.
  void SetSource(int index, ConstraintSource source);
  // Replaces the first source, or adds it when there is none.
  void SetFirstSource(ConstraintSource source);
  // Removes the source at `index` (the later ones move down); does nothing out of range.
  void RemoveSource(int index);
  void SetSources(std::vector<ConstraintSource> sources);

  // Applies the constraint now (the world calls it every frame).
  void Evaluate();
  // Every constraint of the current world that is active and enabled, in the order they were
  // enabled.
  static void EvaluateAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Whether a source takes part: its transform is there and its weight is positive.
  static bool Counts(const ConstraintSource& source);
  // Moves the transform for the sources that count, whose weights sum to `totalWeight` (> 0),
  // blending with the rest pose by `weight`.
  virtual void Apply(float totalWeight) = 0;

 private:
  std::vector<ConstraintSource> sources_;
};

// The position follows the weighted average of the sources' positions, plus an offset in world
// space; with `weight` below 1 it is blended with `translationAtRest`, the local position when
// no source counts.
class PositionConstraint : public Constraint {
 public:
  Vector3 translationAtRest = Vector3::zero;
  Vector3 translationOffset = Vector3::zero;
  // The axes it moves (x, y, z); a frozen axis keeps its current value.
  bool translationAxisX = true, translationAxisY = true, translationAxisZ = true;

 protected:
  void Apply(float totalWeight) override;
};

// The rotation follows the weighted mean of the sources' rotations, then turned by an offset
// (Euler degrees); with `weight` below 1 it is blended with `rotationAtRest`, the local rotation
// when no source counts.
class RotationConstraint : public Constraint {
 public:
  Vector3 rotationAtRest = Vector3::zero;  // Euler degrees
  Vector3 rotationOffset = Vector3::zero;

 protected:
  void Apply(float totalWeight) override;
};

// Position and rotation follow the sources as if the transform were their child: for each source
// its pose with that source's offsets applied in the source's own space, averaged by weight.
class ParentConstraint : public Constraint {
 public:
  Vector3 translationAtRest = Vector3::zero;
  Vector3 rotationAtRest = Vector3::zero;  // Euler degrees
  // Per source, by index; a missing entry is no offset.
  std::vector<Vector3> translationOffsets;
  std::vector<Vector3> rotationOffsets;  // Euler degrees

 protected:
  void Apply(float totalWeight) override;
};

}  // namespace engine
