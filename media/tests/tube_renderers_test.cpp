// Tubes and lines along paths: the rings of a round tube and how they turn, the capsule's cross
// section, what a change rebuilds, the line's sample points, and the particle trails and their
// spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_of_particle_trail.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "motion/spawn/template_spawner.h"

namespace wx {
namespace {

using engine::Vector3;

class TubeRenderersTest : public engine::testing::EngineTest {
 protected:
  // A tube on an object of its own along a path through the points.
  template <class Tube>
  Tube* TubeAlong(std::vector<Vector3> points) {
    engine::GameObject* object = Make("tube");
    // The path goes on the same object, and before the tube, so that it is already there when the
    // tube is added.
    auto* path = object->AddComponent<BezierPathOfArrayPoints>();
    path->curveType = BezierPath::CurveTypes::Bezier;
    path->points = std::move(points);
    return object->AddComponent<Tube>();
  }
  static const engine::Mesh& MeshOf(const engine::Component* tube) {
    // The filter and its mesh are dereferenced unchecked, so this may be called only once the tube
    // has built its mesh.
    return *tube->gameObject()->GetComponent<engine::MeshFilter>()->mesh;
  }
};

TEST_F(TubeRenderersTest, ATubesRingsStartAboveThePathAndHoldTheirCounts) {
  auto* tube = TubeAlong<BezierPathTubeRenderer>({{0, 0, 0}, {0, 0, 4}});
  EXPECT_FLOAT_EQ(tube->ringRadius, 0.2f);
  // Both counts are below what a tube needs and are raised, to two rings and three vertices. One
  // gap between rings with 3 sides of 2 triangles each makes 1 * 3 * 6 = 18 indices.
  tube->segments = 1;
  tube->ringVerticesCount = 2;
  tube->UpdateMesh();
  EXPECT_EQ(MeshOf(tube).vertices.size(), 6u) << "two rings of three";
  EXPECT_EQ(MeshOf(tube).triangles.size(), 18u);
  EXPECT_EQ(MeshOf(tube).name(), "dynamic");

  // Five rings over a path of length 4 lie 1 apart, so a ring's number is also its z.
  tube->segments = 5;
  tube->ringVerticesCount = 8;
  tube->UpdateMesh();
  const std::vector<Vector3>& v = MeshOf(tube).vertices;
  ASSERT_EQ(v.size(), 40u);
  for (int ring = 0; ring < 5; ++ring) {
    SCOPED_TRACE(ring);
    const float z = static_cast<float>(ring);
    EXPECT_EQ(v[static_cast<size_t>(ring * 8)], Vector3(0, 0.2f, z)) << "the first vertex straight above";
    // Vertex 2 of 8 is a quarter turn on from the top, which fixes the direction of the ring. The
    // winding of the triangles depends on it.
    EXPECT_EQ(v[static_cast<size_t>(ring * 8 + 2)], Vector3(-0.2f, 0, z)) << "then round towards -x";
  }
  EXPECT_EQ(MeshOf(tube).normals.size(), 40u);
}

TEST_F(TubeRenderersTest, ATurnUpIntoTheUpDirectionSwapsTheFrameSoTheRingsDoNotFlip) {
  // Along +z, then straight up: the new up is the old backwards.
  auto* tube = TubeAlong<BezierPathTubeRenderer>({{0, 0, 0}, {0, 0, 1}});
  tube->segments = 2;
  auto* path = tube->GetComponent<BezierPathOfArrayPoints>();
  tube_detail::RingFrame frame = tube_detail::StartFrame(*path, nullptr);
  EXPECT_EQ(frame.up, Vector3::up);
  // Advance takes the next point, not a direction. The step from (0, 0, 1) to (0, 1, 1) is
  // straight up, parallel to the old up, which therefore cannot serve as up any longer.
  tube_detail::Advance(frame, {0, 0, 1});
  const engine::Quaternion turned = tube_detail::Advance(frame, {0, 1, 1});
  EXPECT_EQ(frame.forward, Vector3::up);
  EXPECT_EQ(frame.up, Vector3::back);
  // The returned rotation must agree with the new frame: it carries the world's up onto the
  // frame's up.
  EXPECT_EQ(turned * Vector3::up, Vector3::back);
}

TEST_F(TubeRenderersTest, AColourChangeRewritesTheColoursOnlyAndACountChangeRebuildsAll) {
  auto* tube = TubeAlong<BezierPathTubeRenderer>({{0, 0, 0}, {0, 0, 2}});
  tube->unwrapUv = true;
  tube->UpdateMesh();
  // This reference is used across the updates below, so the tube has to rewrite the same mesh and
  // not put a new one in its place.
  engine::Mesh& mesh = *tube->mesh;
  // The defaults are 10 rings of 8 vertices, 80 in all. Vertex 4 is half of 8 round the ring, and
  // 8 * 9 = 72 is the first vertex of the tenth ring.
  ASSERT_EQ(mesh.uv.size(), 80u);
  EXPECT_FLOAT_EQ(mesh.uv[4].x, 0.5f) << "halfway round the ring";
  EXPECT_FLOAT_EQ(mesh.uv[8 * 9].y, 1) << "the last ring";
  // Marks that a rebuild of the indices or texture coordinates would wipe out.
  mesh.triangles.push_back(-1);
  mesh.uv.front() = {9, 9};
  tube->vertexColor = engine::Color32(10, 20, 30, 255);
  tube->UpdateMesh();
  EXPECT_EQ(mesh.colors32.back().g, 20);
  EXPECT_EQ(mesh.triangles.back(), -1) << "the indices were left alone";
  EXPECT_FLOAT_EQ(mesh.uv.front().x, 9) << "and so were the texture coordinates";
  tube->segments = 4;
  tube->UpdateMesh();
  // Four rings leave 3 gaps, each with 8 sides of 6 indices: 144. The -1 marker is gone with the
  // old indices.
  EXPECT_EQ(mesh.triangles.size(), 6u * 8 * 3) << "rebuilt";
  EXPECT_FLOAT_EQ(mesh.uv.front().x, 0);
}

TEST_F(TubeRenderersTest, ACapsulesRingsAreTwoHalfCirclesApart) {
  auto* capsule = TubeAlong<BezierPathCapsuleTubeRenderer>({{0, 0, 0}, {0, 0, 1}});
  capsule->segments = 2;
  capsule->ringRadius = 1;
  capsule->extent = 3;
  capsule->UpdateMesh();
  const std::vector<Vector3>& v = MeshOf(capsule).vertices;
  ASSERT_EQ(v.size(), 20u) << "ten a ring";
  // A point on the unit circle, measured from straight up and turning towards -x, the same
  // direction as in a round tube.
  const auto angle = [](float degrees) {
    const float a = degrees * 3.14159265f / 180;
    return Vector3(-std::sin(a), std::cos(a), 0);
  };
  // 180 degrees appears in both halves, and 0 and 360 are the same direction. These are not
  // duplicates: the halves are moved 3 to either side, so each pair forms the ends of a flat side.
  const float left[] = {0, 45, 90, 135, 180}, right[] = {180, 225, 270, 315, 360};
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(v[static_cast<size_t>(j)], angle(left[j]) + Vector3(-3, 0, 0));
    EXPECT_EQ(v[static_cast<size_t>(j + 5)], angle(right[j]) + Vector3(3, 0, 0));
  }
  // One gap between two rings with ten sides: 10 * 6 = 60 indices.
  EXPECT_EQ(MeshOf(capsule).triangles.size(), 60u);
}

TEST_F(TubeRenderersTest, ALineSamplesThePathAtEvenSteps) {
  engine::GameObject* object = Make("line");
  auto* path = object->AddComponent<BezierPathOfArrayPoints>();
  path->points = {{0, 0, 0}, {1.2f, 0, 0}};
  auto* line = object->AddComponent<engine::LineRenderer>();
  // The line starts switched off and in local space, so the checks below prove that the sampler
  // turns both round.
  line->SetEnabled(false);
  line->SetUseWorldSpace(false);
  auto* sampler = object->AddComponent<BezierPathLineRenderer>();
  sampler->updateEachFrame = true;
  Tick();
  ASSERT_EQ(line->positionCount(), 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(line->positions()[static_cast<size_t>(k)], Vector3(0.3f * k, 0, 0));
  EXPECT_TRUE(line->enabled());
  EXPECT_TRUE(line->useWorldSpace());
  path->points.back() = {2.4f, 0, 0};
  Tick();
  EXPECT_EQ(line->positionCount(), 7) << "every frame when asked";

  // No step to speak of: the line is long, not endless.
  sampler->segementLength = 0;
  // Dividing the path by a step of 0 would give no usable count, so the number of points has an
  // upper limit.
  sampler->UpdateLineRenderer();
  EXPECT_LE(line->positionCount(), 4097);
}

TEST_F(TubeRenderersTest, ATrailFixesAPointJustShortOfTheHeadOnceItsParticleHasMovedFarEnough) {
  engine::GameObject* emitter = Make("emitter");
  auto* system = emitter->AddComponent<engine::ParticleSystem>();
  system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  // Without gravity, shape or further emission, a single particle flies straight on at a steady
  // 3.06 / 60 = 0.051 a frame. That makes the frames in which points are fixed predictable.
  system->main.startSpeed = 3.06f;  // a little over 0.05 a frame of 1/60 s
  system->main.startLifetime = 10.0f;
  system->main.gravityModifier = 0;
  system->shape.enabled = false;
  system->emission.rateOverTime = 0.0f;
  system->Emit(1);
  auto* trail = Make("trail")->AddComponent<BezierPathOfParticleTrail>();
  trail->targetParticleSystem = system;
  std::vector<float> sizes;
  trail->onTubeSizeChanged.AddListener([&](float size) { sizes.push_back(size); });
  std::vector<size_t> counts;
  for (int frame = 0; frame < 6; ++frame) {
    Tick();
    counts.push_back(trail->points.size());
  }
  // The last point follows the head in each frame. Two frames cover 0.102, and that is when
  // another point is added, in the second, fourth and sixth frame.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2, 3, 3, 4})) << "a point every second frame";
  const std::vector<Vector3>& p = trail->points;
  const Vector3 head = system->WorldPosition(system->particles()[0]);
  EXPECT_EQ(p.back(), head);
  EXPECT_EQ(p[2], p[1] + (head - p[1]) * 0.98f) << "fixed just short of where the head was";
  // The size event is raised once a frame, also in frames that add no point.
  EXPECT_EQ(sizes.size(), 6u);

  // Only one particle lives, so slot 5 is empty. The trail must neither read past the particles
  // nor raise its size event.
  trail->particleIndex = 5;
  const size_t kept = trail->points.size();
  Tick();
  EXPECT_EQ(trail->points.size(), kept) << "a slot nobody fills leaves the trail as it is";
  EXPECT_EQ(sizes.size(), 6u);
}

TEST_F(TubeRenderersTest, TheTrailsSpawnerGivesEachTrailItsParticle) {
  auto* trailTemplate = world().resources().Create<engine::Prefab>(
      "trail", [](engine::GameObject& root) { root.AddComponent<BezierPathOfParticleTrail>(); });
  engine::GameObject* object = Make("trails");
  auto* spawner = object->AddComponent<TemplateSpawner>();
  spawner->template_ = trailTemplate;
  // The spawner is assigned before the first frame, and the trails are made in the Tick that
  // follows.
  object->AddComponent<BezierPathOfParticleTrailsSpawner>()->spawner = spawner;
  Tick();
  std::vector<int> indices;
  for (engine::Transform* child : object->transform()->children())
    indices.push_back(child->GetComponent<BezierPathOfParticleTrail>()->particleIndex);
  // 100 comes from the defaults, as no count is set here. Child order and particle index agree, so
  // each trail follows a particle of its own.
  ASSERT_EQ(indices.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(indices[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

TEST_F(TubeRenderersTest, WhileScenesAreEditedATubeWithoutDrawInEditorLosesItsMesh) {
  auto* tube = TubeAlong<BezierPathTubeRenderer>({{0, 0, 0}, {0, 0, 4}});
  Tick();
  // Held through a Ref so that the test can see the mesh itself destroyed, and not merely let go
  // by the tube.
  const engine::Ref<engine::Mesh> built(tube->mesh);
  ASSERT_TRUE(built);
  engine::Editing::SetEditingScenes(world(), true);
  tube->drawInEditor = true;
  Tick();
  EXPECT_TRUE(built) << "drawn in the editor when asked";
  tube->drawInEditor = false;
  Tick();
  EXPECT_FALSE(built);
  EXPECT_EQ(tube->GetComponent<engine::MeshFilter>()->mesh.get(), nullptr);
  // The remembered count goes back to 0 with the mesh, so it differs from the real count when the
  // tube is next updated.
  EXPECT_EQ(tube->segmentsBefore, 0);
  engine::Editing::SetEditingScenes(world(), false);
  Tick();
  ASSERT_TRUE(tube->mesh) << "built afresh once the game plays";
  // The defaults again, 10 rings of 8 vertices: the new mesh is complete.
  EXPECT_EQ(tube->mesh->vertices.size(), 80u);
}

}  // namespace
}  // namespace wx
