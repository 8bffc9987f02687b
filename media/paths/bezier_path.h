#pragma once
// A curve through an ordered list of world points, sampled by a progress from 0 (the first point)
// to 1 (the last): where the curve is at a progress, and which way it heads there. The kinds below
// supply the points: a list that code edits, or the positions of scene objects.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class BezierPath : public engine::Behaviour {
 public:
  enum class CurveTypes {
    // A spline through every point.
    CatmullRom = -1,
    // Quadratic pieces between the midpoints of the inner points, which the curve does not pass.
    Bezier = 0,
  };
  ENGINE_ENUM_NAMES(CurveTypes, "BezierPath.CurveTypes", CatmullRom, Bezier)

  // How paths of three or more points are evaluated.
  CurveTypes curveType = CurveTypes::CatmullRom;
  // Kept for the scene data: a path is only drawn by an editing tool.
  bool alwaysDrawGizmos = false;

  // The world positions of the path, in order.
  virtual const std::vector<engine::Vector3>& Points() const = 0;

  // No points: the object's own position; one: that point; two: the straight blend at the
  // progress clamped to 0..1. Three in Bezier mode follow the parabola beyond 0..1.
  engine::Vector3 GetPositionOnPath(float progress) const;
  // Along the curve from the progress to 0.01 further (the last 0.01 at the end); the identity
  // where the curve does not move.
  engine::Quaternion GetLookRotationOnPath(float progress) const;
  // The length of the point polygon (not of the curve); 0 below two points.
  float EstimatedLength() const;
  // The nearest point (the first of equals); the object's own position for an empty path.
  engine::Vector3 FindNearestPathPoint(engine::Vector3 targetPosition) const;
  // The nearest two points, in list order; below two points a warning and the object's own
  // position twice.
  std::array<engine::Vector3, 2> FindNearestPathSegment(engine::Vector3 targetPosition) const;

 protected:
  BezierPath() = default;

 private:
  engine::Vector3 CatmullRom(const std::vector<engine::Vector3>& points, float progress) const;
  engine::Vector3 BezierChain(const std::vector<engine::Vector3>& points, float progress) const;
};

// Points that the scene sets and code edits.
class BezierPathOfArrayPoints : public BezierPath {
 public:
  std::vector<engine::Vector3> points;

  const std::vector<engine::Vector3>& Points() const override { return points; }
  // An index outside the list changes nothing.
  void SetPoint(int index, engine::Vector3 position);
  void AddPoint(engine::Vector3 point) { points.push_back(point); }
  void RemovePointAt(int index);
  void ClearPoints() { points.clear(); }
};

// Points that follow scene objects: the object's own children (with the object itself in front),
// or a list of transforms; rebuilt in every per-frame update, with the objects' rotations.
class BezierPathOfTransformPoints : public BezierPath {
 public:
  bool pointsByChildren = true;
  bool selfAsRootPoint = true;
  std::vector<engine::Ref<engine::Transform>> transformPoints;
  // Ends on a copy of the first point.
  bool closed = false;
  std::vector<engine::Vector3> points;
  // One per point.
  std::vector<engine::Quaternion> PointRotations;

  const std::vector<engine::Vector3>& Points() const override { return points; }
  void Update() override { ReadPoints(); }
  // Reads the objects' places now (the per-frame update does): for what draws the path after the
  // constraints have moved them.
  void ReadPoints();
};

}  // namespace wx
