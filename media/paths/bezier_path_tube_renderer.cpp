/*
 * Draws a path as a round tube, a tube widened to a capsule section, or a line. Both tubes sample
 * the path at even steps of progress and carry a RingFrame from ring to ring: StartFrame sets it
 * up, then Advance must be called once per ring in path order. The round tube is refreshed in
 * LateUpdate and rewrites only the mesh data that changed, by comparing with the values of its
 * last build. The capsule tube refills its mesh whenever UpdateMesh is called, and the line gives
 * its positions to a LineRenderer.
 */
#include "media/paths/bezier_path_tube_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/line_renderer.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "media/paths/bezier_path.h"

namespace wx {

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Below this squared length a vector counts as the zero vector.
constexpr float kZeroSqr = 9.99999944e-11f;

bool IsZero(Vector3 v) { return v.sqrMagnitude() < kZeroSqr; }

// Bounds the position list of a line to 4097 entries, whatever the length and step.
constexpr int kMostLineSteps = 4096;

// `v` less its part along `normal`; `v` itself when the normal has no length.
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
  const float lengthSqr = Vector3::Dot(normal, normal);
  if (lengthSqr < engine::Mathf::Epsilon) return v;
  // Dividing by the squared length lets the normal have any length.
  return v - normal * (Vector3::Dot(v, normal) / lengthSqr);
}

// The offset of vertex `j` of `count` on a ring of radius `radius`: it starts on the ring's up side
// and goes round towards its -x side.
Vector3 RingOffset(int j, int count, float radius) {
  // Four vertices stand at 0, 90, 180 and 270 degrees. Index `count` is a full turn and falls on
  // vertex 0 again, which the capsule tube uses for its last vertex.
  const float degrees = static_cast<float>(j) * 360.0f / static_cast<float>(count);
  return Quaternion::AngleAxis(degrees, Vector3::forward) * (Vector3::up * radius);
}

bool SameVector(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kZeroSqr; }

bool SameColor(engine::Color a, engine::Color b) {
  const engine::Vector4 d{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
  return d.sqrMagnitude() < kZeroSqr;
}

// The mesh on the object's mesh filter, made there when it has none of ours.
engine::Mesh* DynamicMesh(engine::Behaviour& owner, engine::Ref<engine::Mesh>& mesh) {
  auto* filter = owner.GetComponent<engine::MeshFilter>();
  if (!filter) filter = owner.gameObject()->AddComponent<engine::MeshFilter>();
  if (!mesh) {
    mesh = owner.world().resources().Create<engine::Mesh>("dynamic");
    mesh->markedDynamic = true;
    mesh->dontSave = true;
  }
  // Set on every call, so a different mesh put on the filter in the meantime is replaced.
  filter->mesh = mesh;
  return mesh.get();
}

// Call this once vertices, texture coordinates and triangles are in place. Tangents come last
// because they build on the normals.
void FinishMesh(engine::Mesh& mesh, bool tangents) {
  mesh.RecalculateBounds();
  mesh.RecalculateNormals();
  if (tangents) mesh.RecalculateTangents();
}

BezierPath* PathOn(engine::Behaviour& owner) { return owner.GetComponent<BezierPath>(); }

// The path as its points stand now: a path of scene objects reads them again, as the
// constraints move them after the per-frame update in which it read them first.
BezierPath& Fresh(BezierPath& path) {
  if (auto* objects = dynamic_cast<BezierPathOfTransformPoints*>(&path)) objects->ReadPoints();
  return path;
}

// The transform whose up axis the first ring takes; none for the path's own.
template <class Source>
const engine::Transform* Upright(Source source, const engine::Ref<engine::Transform>& specified,
                                 const engine::Behaviour& tube) {
  if (source == Source::None) return nullptr;
  // Without a specified transform the tube's own one is used.
  if (source == Source::SpecifiedTransform && specified) return specified.get();
  return tube.transform();
}

}  // namespace

namespace tube_detail {

// The frame's last position is the path's start, so the first Advance, at progress 0, takes no
// step and returns this orientation unchanged. An upright direction along the path has nothing
// left after the projection, and then the path's own up stays.
RingFrame StartFrame(const BezierPath& path, const engine::Transform* upright) {
  const Vector3 start = path.GetPositionOnPath(0);
  const Quaternion look = path.GetLookRotationOnPath(0);
  RingFrame frame{look * Vector3::forward, look * Vector3::up, start};
  if (!upright) return frame;
  const Vector3 up = ProjectOnPlane(upright->up(), frame.forward);
  if (!IsZero(up)) frame.up = up;
  return frame;
}

// Projecting the previous up onto the plane across the new heading turns each ring only as far as
// the path bends, so the tube does not twist. A candidate replaces the previous up where one is
// given.
Quaternion Advance(RingFrame& frame, Vector3 at, const Vector3* upCandidate) {
  const Vector3 step = at - frame.last;
  frame.last = at;
  // A repeated position has no heading; the ring keeps the last orientation.
  if (!IsZero(step)) {
    const Vector3 heading = step.normalized();
    // A turn straight into the up direction would leave nothing to project, so the whole frame
    // tips over. From forward (0,0,1) and up (0,1,0), a heading of (0,1,0) gives up (0,0,-1). The
    // old forward has to be read before it is replaced.
    if (IsZero(heading - frame.up)) {
      frame.up = -frame.forward;
      frame.forward = heading;
    } else if (IsZero(heading + frame.up)) {
      frame.up = frame.forward;
      frame.forward = heading;
    } else {
      frame.forward = heading;
      const Vector3 up = ProjectOnPlane(upCandidate ? *upCandidate : frame.up, heading);
      if (!IsZero(up)) frame.up = up;
    }
  }
  return Quaternion::LookRotation(frame.forward, frame.up);
}

}  // namespace tube_detail

// --- The round tube ----------------------------------------------------------------------------

void BezierPathTubeRenderer::Awake() {
  if (!bezierPath) bezierPath = PathOn(*this);
}

void BezierPathTubeRenderer::LateUpdate() {
  if (engine::Editing::IsPlaying(world()) || drawInEditor) {
    UpdateMesh();
    return;
  }
  // Not drawn while scenes are edited: the mesh goes, and the next build starts afresh.
  if (!mesh) return;
  engine::DestroyImmediate(mesh.get());
  mesh.reset();
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->mesh = nullptr;
  // Makes the count comparison in UpdateMesh fail for any other ring count. Otherwise the kept
  // triangle list could look up to date and never be written to the new mesh.
  segmentsBefore = 0;
}

// The vertices are built first, since colours and texture coordinates take their size from them.
// The remembered values are stored last, because the steps before still compare against the
// previous build.
void BezierPathTubeRenderer::UpdateMesh() {
  if (!bezierPath) return;
  Fresh(*bezierPath);
  engine::Mesh* built = DynamicMesh(*this, mesh);
  const int rings = Segments(), around = RingVerticesCount();
  BuildVertices();
  const bool colorsChanged = BuildColors();
  const bool uvsChanged = BuildUvs();
  // Six indices for each quad between neighbouring rings: three rings of eight vertices need 6 * 8
  // * 2 = 96.
  const std::size_t indexCount = static_cast<std::size_t>(6 * around * (rings - 1));
  const bool sameCounts = rings == segmentsBefore && around == ringVerticesCountBefore;
  if (triangles.size() == indexCount && sameCounts) {
    built->vertices = vertices;
    if (colorsChanged) built->colors32 = colors;
    if (uvsChanged) built->uv = uv;
  } else {
    triangles.resize(indexCount);
    for (int a = 0; a + 1 < rings; ++a)
      for (int k = 0; k < around; ++k) {
        const int t0 = a * around + k;
        // The last vertex of a ring joins back to the first: with eight around, k = 7 steps by -7.
        const int s = k == around - 1 ? 1 - around : 1;
        const int t2 = (a + 1) * around + k;
        const std::size_t at = static_cast<std::size_t>(6 * t0);
        const int quad[6] = {t0, t0 + s, t2, t0 + s, t2 + s, t2};
        for (int q = 0; q < 6; ++q) triangles[at + static_cast<std::size_t>(q)] = quad[q];
      }
    // Cleared before the new arrays go in, so that old triangles never refer to vertices that are
    // gone.
    built->Clear();
    built->vertices = vertices;
    built->uv = uv;
    built->colors32 = colors;
    built->triangles = triangles;
  }
  FinishMesh(*built, autoRecalculateTangents);
  segmentsBefore = rings;
  ringVerticesCountBefore = around;
  vertexColorBefore = vertexColor;
  // Needed only while unwrapping. Turning it off empties uv, so the size check forces a rebuild
  // when it is turned on again.
  if (unwrapUv) {
    uvTilingBefore = uvTiling;
    uvOffsetBefore = uvOffset;
  }
}

void BezierPathTubeRenderer::BuildVertices() {
  const int rings = Segments(), around = RingVerticesCount();
  const std::size_t count = static_cast<std::size_t>(rings * around);
  if (vertices.size() != count) vertices.resize(count);
  tube_detail::RingFrame frame =
      tube_detail::StartFrame(*bezierPath, Upright(initialUpwardsSource, initialUpwardsTransform, *this));
  // Mesh data is in the object's own space: positions go through InverseTransformPoint, and ring
  // orientations need this inverse rotation to match.
  const Quaternion toLocal = Quaternion::Inverse(transform()->rotation());
  for (int i = 0; i < rings; ++i) {
    // The division needs at least two rings; five rings sample at 0, 0.25, 0.5, 0.75 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(rings - 1);
    const Vector3 world = bezierPath->GetPositionOnPath(t);
    const Vector3 local = transform()->InverseTransformPoint(world);
    const Quaternion ring = toLocal * tube_detail::Advance(frame, world);
    const float radius = ringRadius * ringScaleByPathProgress.Evaluate(t);
    for (int j = 0; j < around; ++j)
      vertices[static_cast<std::size_t>(i * around + j)] = local + ring * RingOffset(j, around, radius);
  }
}

// Returns whether the array was refilled, which tells UpdateMesh to upload it. The size check
// covers the first build and a changed vertex count.
bool BezierPathTubeRenderer::BuildColors() {
  if (colors.size() == vertices.size() && SameColor(vertexColor, vertexColorBefore)) return false;
  colors.assign(vertices.size(), vertexColor);
  return true;
}

// Returns true also in the one build where unwrapping was turned off, so that the emptied array
// reaches the mesh.
bool BezierPathTubeRenderer::BuildUvs() {
  if (!unwrapUv) {
    if (uv.empty()) return false;
    uv.clear();
    return true;
  }
  const int rings = Segments(), around = RingVerticesCount();
  if (uv.size() == vertices.size() && rings == segmentsBefore && around == ringVerticesCountBefore &&
      SameVector(uvTiling, uvTilingBefore) && SameVector(uvOffset, uvOffsetBefore))
    return false;
  uv.resize(vertices.size());
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < around; ++j) {
      const float q = static_cast<float>(j) / static_cast<float>(around);
      // Runs up to 1 on the far side and back down, so the texture has no jump where the ring
      // closes: of eight vertices, numbers 2 and 6 both get 0.5 and number 4 gets 1.
      const float m = q <= 0.5f ? 2 * q : 2 - 2 * q;
      uv[static_cast<std::size_t>(i * around + j)] = {
          (m * 0.5f + uvOffset.x) * uvTiling.x,
          (static_cast<float>(i) / static_cast<float>(rings - 1) + uvOffset.y) * uvTiling.y};
    }
  return true;
}

// --- The capsule tube --------------------------------------------------------------------------

void BezierPathCapsuleTubeRenderer::Awake() {
  if (!bezierPath) bezierPath = PathOn(*this);
}

// Puts an empty mesh on the filter ahead of the first UpdateMesh.
void BezierPathCapsuleTubeRenderer::Start() { DynamicMesh(*this, mesh); }

void BezierPathCapsuleTubeRenderer::UpdateMesh() {
  if (!bezierPath || segments < 1 || ringVerticesCount < 1) return;
  Fresh(*bezierPath);
  engine::Mesh* built = DynamicMesh(*this, mesh);
  // The ring is cut at top and bottom and its halves are moved apart, which takes two extra
  // vertices. With around = 8, width is 10 and half is 5: vertices 0 to 4 take ring places 0 to 4
  // on the left, and 5 to 9 take places 4 to 8 on the right.
  const int rings = segments, around = ringVerticesCount, width = around + 2, half = width / 2;
  tube_detail::RingFrame frame =
      tube_detail::StartFrame(*bezierPath, Upright(initialUpwardsSource, initialUpwardsTransform, *this));
  const auto* byPoints =
      upByPathOfTransformPoints ? dynamic_cast<const BezierPathOfTransformPoints*>(bezierPath.get()) : nullptr;
  const Quaternion toLocal = Quaternion::Inverse(transform()->rotation());
  std::vector<Vector3> points(static_cast<std::size_t>(rings * width));
  for (int i = 0; i < rings; ++i) {
    // A single ring sits at the start of the path and gets no triangles.
    const float t = rings > 1 ? static_cast<float>(i) / static_cast<float>(rings - 1) : 0.0f;
    const Vector3 world = bezierPath->GetPositionOnPath(t);
    // Declared outside the block below because `up` keeps its address until Advance has read it.
    Vector3 candidate;
    const Vector3* up = nullptr;
    if (byPoints && !byPoints->PointRotations.empty()) {
      const std::vector<Quaternion>& turns = byPoints->PointRotations;
      // Spreads the point rotations evenly over the progress: with five of them, t = 0.4 gives v =
      // 1.6, which blends rotations 1 and 2 at 0.6. At t = 1 there is no next one, so the last is
      // taken.
      const float v = t * static_cast<float>(turns.size() - 1);
      const auto k = static_cast<std::size_t>(std::floor(v));
      const Quaternion turn =
          k + 1 < turns.size() ? Quaternion::Slerp(turns[k], turns[k + 1], v - static_cast<float>(k)) : turns.back();
      candidate = turn * Vector3::up;
      up = &candidate;
    }
    const Quaternion ring = toLocal * tube_detail::Advance(frame, world, up);
    const Vector3 local = transform()->InverseTransformPoint(world);
    const float radius = ringRadius * ringScaleByPathProgress.Evaluate(t);
    const float reach = extent * extentScaleByPathProgress.Evaluate(t);
    for (int j = 0; j < width; ++j) {
      const bool left = j < half;
      const Vector3 side = left ? Vector3::left : Vector3::right;
      const Vector3 offset = RingOffset(left ? j : j - 1, around, radius) + side * reach;
      points[static_cast<std::size_t>(i * width + j)] = local + ring * offset;
    }
  }
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(6 * width * (rings > 1 ? rings - 1 : 0)));
  for (int a = 0; a + 1 < rings; ++a)
    for (int k = 0; k < width; ++k) {
      const int t0 = a * width + k;
      // Closes the section: with a width of 10, k = 9 steps by -9 to the ring's first vertex.
      const int s = k == width - 1 ? -(around + 1) : 1;
      const int t2 = (a + 1) * width + k;
      indices.insert(indices.end(), {t0, t0 + s, t2, t0 + s, t2 + s, t2});
    }
  if (unwrapUv) {
    if (uv.size() != points.size() || !SameVector(uvTiling, uvTilingBefore) || !SameVector(uvOffset, uvOffsetBefore)) {
      uv.resize(points.size());
      const float circle = 2 * engine::Mathf::PI * ringRadius;
      // Scales lengths so that half the way round, circle / 2 + 2 * extent, counts as 1. With
      // circle 4 and extent 1, g is 0.25 and a flat side of length 2 spans 0.5. The unscaled
      // radius and extent are used, so scaling along the path does not shift the texture.
      const float g = 2 / (circle + 4 * extent);
      for (int i = 0; i < rings; ++i) {
        const float t = rings > 1 ? static_cast<float>(i) / static_cast<float>(rings - 1) : 0.0f;
        for (int j = 0; j < width; ++j) {
          const bool left = j < half;
          const float o = std::clamp(static_cast<float>(j - (left ? 0 : 1)) / static_cast<float>(around), 0.0f, 1.0f);
          float s = left ? 2 * extent * g + circle * g * o : circle * g * o;
          if (s > 1) s = 2 - s;
          uv[static_cast<std::size_t>(i * width + j)] = {uvTiling.x * (uvOffset.x + 0.5f * s),
                                                         (t + uvOffset.y) * uvTiling.y};
        }
      }
      uvTilingBefore = uvTiling;
      uvOffsetBefore = uvOffset;
    }
  } else if (!uv.empty()) {
    uv.clear();
  }
  built->Clear();
  built->vertices = std::move(points);
  // The count comes from the mesh, because `points` has been moved from by now.
  built->colors32.assign(built->vertices.size(), engine::Color32(vertexColor));
  built->uv = uv;
  built->triangles = std::move(indices);
  FinishMesh(*built, autoRecalculateTangents);
}

// --- The line ----------------------------------------------------------------------------------

void BezierPathLineRenderer::UpdateLineRenderer() {
  BezierPath* path = GetComponent<BezierPath>();
  auto* line = GetComponent<engine::LineRenderer>();
  if (!path || !line) return;
  Fresh(*path);
  // A step too small for the length (none, or not a number) gives the most steps a line takes.
  const float steps = std::ceil(path->EstimatedLength() / segementLength) + 1;
  // A length of 10 with steps of 0.5 gives 21 steps and 22 positions. The range is tested before
  // the conversion, since a NaN or a huge value has no valid integer.
  const int n = steps >= 1 && steps <= kMostLineSteps ? static_cast<int>(steps) : kMostLineSteps;
  std::vector<Vector3> positions(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k)
    positions[static_cast<std::size_t>(k)] =
        path->GetPositionOnPath(n > 0 ? std::clamp(static_cast<float>(k) / static_cast<float>(n), 0.0f, 1.0f) : 0.0f);
  line->SetPositions(std::move(positions));
}

// The positions are set before the renderer may be enabled, so it does not start with old ones.
// They are world positions, hence the world space setting.
void BezierPathLineRenderer::Start() {
  UpdateLineRenderer();
  if (auto* line = GetComponent<engine::LineRenderer>()) {
    if (enableRendererOnAwake) line->SetEnabled(true);
    line->SetUseWorldSpace(true);
  }
}

// The late update comes after the per-frame update in which the paths refill their points, so the
// line shows this frame's path.
void BezierPathLineRenderer::LateUpdate() {
  if (updateEachFrame) UpdateLineRenderer();
}

}  // namespace wx
