#pragma once
// Tubes and lines drawn along a path. A tube is a mesh of rings along the path, at equal steps of
// its progress: each ring turned by a frame carried along the path without twisting, its radius
// scaled by a curve over the progress. The round tube keeps its arrays between frames and rewrites
// only what changed; the capsule tube's rings are two half circles pulled apart sideways, its mesh
// built anew every frame. Both write the mesh of the mesh filter on their object (the renderer
// and material are the scene's), in that object's space; the path is sampled in world space.
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/mesh.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

class BezierPath;

namespace tube_detail {

// The frame a tube carries along its path, ring by ring.
struct RingFrame {
  engine::Vector3 forward;
  engine::Vector3 up;
  engine::Vector3 last;
};

// The frame at progress 0: the path's look rotation there; the first ring takes the up axis of
// `upright` instead when there is one (and it is not along the path).
RingFrame StartFrame(const BezierPath& path, const engine::Transform* upright);
// The rotation of the ring at world point `at`, the frame carried there; `upCandidate` replaces
// the up direction that is projected, when given.
engine::Quaternion Advance(RingFrame& frame, engine::Vector3 at, const engine::Vector3* upCandidate = nullptr);

}  // namespace tube_detail

class BezierPathTubeRenderer : public engine::Behaviour {
 public:
  // Where the first ring's up direction comes from: the path's look rotation at progress 0, the
  // tube object's own up axis, or that of `initialUpwardsTransform` (the tube object's without one).
  enum class InitialUpwardsSource { None = 0, SelfTransform = 1, SpecifiedTransform = 2 };
  ENGINE_ENUM_NAMES(InitialUpwardsSource, "BezierPathTubeRenderer.InitialUpwardsSource", None, SelfTransform,
                    SpecifiedTransform)

  // None: the path on the tube's own object, taken when the tube wakes.
  engine::Ref<BezierPath> bezierPath;
  // At least 2 are used.
  int segments = 10;
  // At least 3 are used.
  int ringVerticesCount = 8;
  float ringRadius = 0.2f;
  engine::AnimationCurve ringScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::Color32 vertexColor{255, 255, 255, 255};
  bool unwrapUv = false;
  engine::Vector2 uvTiling{1, 1};
  engine::Vector2 uvOffset{0, 0};
  bool autoRecalculateTangents = false;
  InitialUpwardsSource initialUpwardsSource = InitialUpwardsSource::None;
  engine::Ref<engine::Transform> initialUpwardsTransform;
  // Build the mesh while scenes are edited too; without it, the mesh goes while they are.
  bool drawInEditor = false;

  // The generated mesh; none before the first frame.
  engine::Ref<engine::Mesh> mesh;
  std::vector<engine::Vector3> vertices;
  std::vector<int> triangles;
  std::vector<engine::Color32> colors;
  std::vector<engine::Vector2> uv;
  // The counts, colour, tiling and offset of the last build.
  int segmentsBefore = 0;
  int ringVerticesCountBefore = 0;
  engine::Color32 vertexColorBefore{0, 0, 0, 255};
  engine::Vector2 uvTilingBefore;
  engine::Vector2 uvOffsetBefore;

  float RingRadius() const { return ringRadius; }
  void SetRingRadius(float radius) { ringRadius = radius; }
  int Segments() const { return segments < 2 ? 2 : segments; }
  void SetSegments(int value) { segments = value < 2 ? 2 : value; }
  int RingVerticesCount() const { return ringVerticesCount < 3 ? 3 : ringVerticesCount; }
  void SetRingVerticesCount(int value) { ringVerticesCount = value < 3 ? 3 : value; }

  // Builds the mesh along the path as it stands now (the per-frame step, also for tests).
  void UpdateMesh();

 protected:
  void Awake() override;
  // After the paths have moved their points.
  void LateUpdate() override;
  // The mesh it made goes with it.
  void OnDestroy() override { engine::Destroy(mesh.get()); }

 private:
  void BuildVertices();
  // Whether the colours were rewritten; the same for the texture coordinates.
  bool BuildColors();
  bool BuildUvs();
};

class BezierPathCapsuleTubeRenderer : public engine::Behaviour {
 public:
  // Where the first ring's up direction comes from: the path's look rotation at progress 0, the
  // tube object's own up axis, or that of `initialUpwardsTransform` (the tube object's without one).
  enum class InitialUpwardsSource { None = 0, SelfTransform = 1, SpecifiedTransform = 2 };
  ENGINE_ENUM_NAMES(InitialUpwardsSource, "BezierPathCapsuleTubeRenderer.InitialUpwardsSource", None, SelfTransform,
                    SpecifiedTransform)

  engine::Ref<BezierPath> bezierPath;
  // Used as it is.
  int segments = 10;
  // The cross-section has this many vertices and two more.
  int ringVerticesCount = 8;
  // Of the two half circles.
  float ringRadius = 0.2f;
  // Half the distance between the half circles' centres.
  float extent = 0.2f;
  engine::AnimationCurve ringScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::AnimationCurve extentScaleByPathProgress = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::Color vertexColor{1, 1, 1, 1};
  bool unwrapUv = false;
  engine::Vector2 uvTiling{1, 1};
  engine::Vector2 uvOffset{0, 0};
  bool autoRecalculateTangents = false;
  InitialUpwardsSource initialUpwardsSource = InitialUpwardsSource::None;
  engine::Ref<engine::Transform> initialUpwardsTransform;
  // Takes each ring's up direction from the point rotations of a path of transform points.
  bool upByPathOfTransformPoints = false;

  engine::Ref<engine::Mesh> mesh;
  std::vector<engine::Vector2> uv;
  engine::Vector2 uvTilingBefore;
  engine::Vector2 uvOffsetBefore;

  float RingRadius() const { return ringRadius; }
  void SetRingRadius(float radius) { ringRadius = radius; }
  float Extent() const { return extent; }
  void SetExtent(float value) { extent = value; }

  void UpdateMesh();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override { UpdateMesh(); }
  void OnDestroy() override { engine::Destroy(mesh.get()); }
};

// Writes sample points of the path on its object into the line renderer there, one a step of
// about `segementLength`.
class BezierPathLineRenderer : public engine::Behaviour {
 public:
  float segementLength = 0.5f;
  bool enableRendererOnAwake = true;
  bool updateEachFrame = false;

  void UpdateLineRenderer();

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace wx
