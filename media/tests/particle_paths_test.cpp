// The path through a system's live particles: its order (emitter, youngest, oldest), and the
// smoothed points that chase it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/fixture.h"
#include "media/paths/bezier_path_of_particle_trail.h"

namespace wx {
namespace {

using engine::Vector3;

// Builds a stopped particle system with hand-placed particles, lets a path component follow it,
// and checks the points after stepped frames. PathOver wires the object and each test then sets
// the path's options and ticks, since the points are read only after a tick. The first test checks
// order without smoothing, the second how far smoothed points move per frame.
class ParticlePathsTest : public engine::testing::EngineTest {
 protected:
  // A stopped system in the world's space at the emitter, holding particles at x = 1, 2, ... with
  // the remaining lifetimes given, and the path of its particles.
  BezierPathOfParticles* PathOver(const std::vector<float>& lifetimes, int smoothed, Vector3 emitter = {0, 5, 0}) {
    engine::GameObject* object = Make("fx");
    object->transform()->SetPosition(emitter);
    // Inactive while it is set up, so both components wake with these settings already in place.
    object->SetActive(false);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    auto* path = object->AddComponent<BezierPathOfParticles>();
    path->smoothPointsCount = smoothed;
    object->SetActive(true);
    std::vector<engine::Particle> particles;
    for (std::size_t i = 0; i < lifetimes.size(); ++i) {
      engine::Particle particle;
      particle.position = {static_cast<float>(i + 1), 0, 0};
      particle.remainingLifetime = particle.startLifetime = lifetimes[i];
      particles.push_back(particle);
    }
    system->SetParticles(particles);
    return path;
  }
};

TEST_F(ParticlePathsTest, ThePathRunsFromTheEmitterThroughTheYoungestToTheOldest) {
  struct Case {
    bool attach;
    std::vector<Vector3> expected;
  };
  // Remaining lifetimes 0.2, 0.9 and 0.5 belong to x = 1, 2 and 3, so the longest left comes
  // first: 2, 3, 1.
  const Case cases[] = {
      {true, {{0, 5, 0}, {2, 0, 0}, {3, 0, 0}, {1, 0, 0}}},
      {false, {{2, 0, 0}, {3, 0, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attach);
    BezierPathOfParticles* path = PathOver({0.2f, 0.9f, 0.5f}, 0);
    path->attachToTransform = c.attach;
    Tick(0.01f);
    EXPECT_EQ(path->Points(), c.expected);
    engine::DestroyImmediate(path->gameObject());
  }
}

TEST_F(ParticlePathsTest, SmoothedPointsChaseTheirParticlePointsByTheFrameShare) {
  BezierPathOfParticles* path = PathOver({0.9f, 0.5f}, 10);
  path->attachToTransform = false;
  // The share is speed times frame time: 1 x 0.1 = 0.1, which takes point 0 from (0, 5, 0) to
  // (0.1, 4.5, 0).
  path->smoothFollowSpeed = 1;
  Tick(0.1f);
  ASSERT_EQ(path->Points().size(), 10u);
  const Vector3 emitter{0, 5, 0};
  EXPECT_LT(Vector3::Distance(path->Points()[0], emitter + (Vector3{1, 0, 0} - emitter) * 0.1f), 1e-4f);
  for (std::size_t i = 1; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(Vector3::Distance(path->Points()[i], emitter + (Vector3{2, 0, 0} - emitter) * 0.1f), 1e-4f)
        << "the points past the particles all chase the last one";
  }
  // 50 x 0.1 = 5, so without a limit of one the points would overshoot.
  path->smoothFollowSpeed = 50;
  Tick(0.1f);
  EXPECT_EQ(path->Points()[9], Vector3(2, 0, 0)) << "a share above one goes all the way";
  path->smoothPointsCount = 4;
  Tick(0.1f);
  EXPECT_EQ(path->smoothPoints.size(), 4u);
}

}  // namespace
}  // namespace wx
