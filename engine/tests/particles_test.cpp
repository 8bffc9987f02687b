/*
 * Checks emission, playback states and per-particle values of the particle system by driving a
 * small world with simulated time. Tests take a system from the fixture, set it up before its
 * first particle exists, then start it with Play, Emit or Simulate. Tick passes one frame and
 * RunFor a span cut into steps, after which counts, states and the particle list are read. The
 * expected counts come from rates, lifetimes and burst times, so a changed setting or step length
 * means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

class ParticlesTest : public testing::EngineTest {
 protected:
  // A system that waits for Play, with one-second particles.
  ParticleSystem* MakeSystem(const std::string& name = "sparks", GameObject* parent = nullptr) {
    // The object stays inactive while the component is added and set up, so playOnAwake is already
    // false when activation could start the system.
    GameObject* object = Make(name, parent);
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.startLifetime = 1.0f;
    // Tests that compare two runs need the same seed in both.
    system->useAutoRandomSeed = false;
    object->SetActive(true);
    return system;
  }
};

TEST_F(ParticlesTest, RateFillsTheSystemUntilLifetimesBalanceItAndARunThatEndsEmptiesIt) {
  ParticleSystem* system = MakeSystem();
  system->emission.rateOverTime = 20.0f;
  system->main.loop = false;
  system->main.duration = 2;
  system->Play();
  // Half a second at 20 a second gives 10 particles; the tolerance of one allows for a birth
  // falling on either side of a step.
  RunFor(0.5f, 0.05f);
  EXPECT_NEAR(system->particleCount(), 10, 1);
  RunFor(1.0f, 0.05f);
  // One-second particles at 20 a second.
  EXPECT_NEAR(system->particleCount(), 20, 1);
  EXPECT_TRUE(system->isEmitting());
  // The total is now 2.1 s, just past the duration of 2. Emission has ended, but particles born
  // during the last second keep the system playing.
  RunFor(0.6f, 0.05f);
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->isPlaying());
  // The last particles are born by about 2 s and live one second, so none is left at 3.2 s. Only
  // then does the system count as stopped.
  RunFor(1.1f, 0.05f);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticlesTest, BurstsComeAtTheirTimesAndRepeatEachLoop) {
  ParticleSystem* system = MakeSystem();
  system->emission.rateOverTime = 0.0f;
  system->main.duration = 1;
  // Lifetimes outlast the whole test, so no particle dies and the counts below simply add up.
  system->main.startLifetime = 10.0f;
  // The second burst gives 3 particles twice, 0.2 s apart: at 0.5 s and again at 0.7 s.
  system->emission.bursts = {{0.0f, 5}, {0.5f, 3, 2, 0.2f}};
  system->Play();
  Tick(0.1f);
  EXPECT_EQ(system->particleCount(), 5);
  // At 0.55 s the first round of the second burst has come: 5 + 3 = 8. At 0.75 s its second round
  // makes 11.
  RunFor(0.45f, 0.05f);
  EXPECT_EQ(system->particleCount(), 8);
  RunFor(0.2f, 0.05f);
  EXPECT_EQ(system->particleCount(), 11);
  // The next loop gives every burst again.
  RunFor(0.5f, 0.05f);
  // At 1.25 s the second loop is only 0.25 s old, so just its opening burst has been added: 11 + 5
  // = 16.
  EXPECT_EQ(system->particleCount(), 16);
}

TEST_F(ParticlesTest, ParticlesStartWithTheSettingsAndTheirMultipliers) {
  ParticleSystem* system = MakeSystem();
  system->main.startColor = Color(1, 0.5f, 0, 1);
  system->main.startSize = 0.5f;
  system->main.startSizeMultiplier = 2;
  system->main.startSpeed = 3.0f;
  system->main.startSpeedMultiplier = 2;
  // The multiplier applies to the drawn value, so a range of 1 to 2 becomes lifetimes from 2 to 4.
  system->main.startLifetime = MinMaxCurve(1, 2);
  system->main.startLifetimeMultiplier = 2;
  // The setting is in radians while a particle's rotation reads in degrees: PI / 2 comes back as
  // 90.
  system->main.startRotationY = Mathf::PI / 2;
  system->shape.shapeType = ParticleSystemShapeType::Sphere;
  system->shape.radius = 0.5f;
  // No time passes between Emit and the checks, so positions are still where the shape put them,
  // within its radius of 0.5.
  system->Emit(20);
  ASSERT_EQ(system->particleCount(), 20);
  for (const Particle& particle : system->particles()) {
    EXPECT_EQ(particle.startColor, Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(particle.startSize, 1);
    EXPECT_NEAR(particle.velocity.magnitude(), 6, 1e-4);
    EXPECT_GE(particle.startLifetime, 2);
    EXPECT_LE(particle.startLifetime, 4);
    EXPECT_NEAR(particle.rotation, 90, 1e-3);
    EXPECT_LE(particle.position.magnitude(), 0.5f + 1e-5f);
  }
}

TEST_F(ParticlesTest, LocalParticlesFollowTheEmitterAndWorldParticlesStayBehind) {
  for (const auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
    ParticleSystem* system = MakeSystem();
    system->main.simulationSpace = space;
    system->main.startSpeed = 0.0f;
    // Without a shape or a speed the particle starts at the emitter and stays put, so only the
    // move below can separate the two.
    system->shape.enabled = false;
    system->Emit(1);
    system->transform()->SetPosition({4, 0, 0});
    const Vector3 seen = system->WorldPosition(system->particles()[0]);
    EXPECT_FLOAT_EQ(seen.x, space == ParticleSystemSimulationSpace::Local ? 4.0f : 0.0f);
  }
}

TEST_F(ParticlesTest, MovingEmitsByDistance) {
  ParticleSystem* system = MakeSystem();
  system->emission.rateOverTime = 0.0f;
  system->emission.rateOverDistance = 5.0f;
  system->main.simulationSpace = ParticleSystemSimulationSpace::World;
  system->Play();
  // A frame without movement gives nothing. The move of 2 units before the next frame gives 2 x 5
  // = 10 particles.
  Tick(0.1f);
  EXPECT_EQ(system->particleCount(), 0);
  system->transform()->SetPosition({2, 0, 0});
  Tick(0.1f);
  EXPECT_EQ(system->particleCount(), 10);
}

TEST_F(ParticlesTest, StopPauseClearAndChildren) {
  ParticleSystem* parent = MakeSystem("parent");
  ParticleSystem* child = MakeSystem("child", parent->gameObject());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  RunFor(0.5f, 0.05f);
  const int count = child->particleCount();
  EXPECT_GT(count, 0);

  parent->Pause();
  RunFor(0.5f, 0.05f);
  EXPECT_EQ(child->particleCount(), count);
  EXPECT_TRUE(child->isPaused());

  parent->Play();
  // Passing false leaves the children alone, so the child goes on emitting after its parent has
  // stopped.
  parent->Stop(false);
  EXPECT_FALSE(parent->isEmitting());
  EXPECT_TRUE(child->isEmitting());
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_TRUE(child->isStopped());
  EXPECT_TRUE(parent->isStopped());

  child->Play();
  RunFor(0.3f, 0.05f);
  // Clear removes the living particles but does not end the emission, unlike the stop with
  // StopEmittingAndClear above.
  child->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_TRUE(child->isEmitting());
}

TEST_F(ParticlesTest, SimulatingWithAFixedSeedRepeatsTheSameParticlesAndLeavesThemPaused) {
  ParticleSystem* system = MakeSystem();
  system->shape.shapeType = ParticleSystemShapeType::Cone;
  system->main.startSize = MinMaxCurve(0.1f, 1);
  system->Simulate(0.7f);
  // This has to be a copy, because the next Simulate replaces the particles it is compared with.
  const std::vector<Particle> first = system->particles();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(system->isPaused());
  EXPECT_NEAR(system->time(), 0.7f, 1e-4);
  // By default Simulate starts over, so this runs from 0 to 0.7 s again and does not go on to 1.4
  // s.
  system->Simulate(0.7f);
  ASSERT_EQ(system->particles().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(system->particles()[i].position, first[i].position);
    EXPECT_EQ(system->particles()[i].startSize, first[i].startSize);
  }
  // Without restarting it goes on from where it stands.
  system->Simulate(0.2f, true, false);
  EXPECT_NEAR(system->time(), 0.9f, 1e-4);
}

TEST_F(ParticlesTest, TheStartDelayHoldsEmissionBack) {
  ParticleSystem* system = MakeSystem();
  system->main.startDelay = 0.5f;
  system->emission.bursts = {{0.0f, 4}};
  system->Play();
  RunFor(0.4f, 0.05f);
  EXPECT_EQ(system->particleCount(), 0);
  RunFor(0.2f, 0.05f);
  // The rate over time keeps its default here, so particles beyond the burst's 4 are allowed.
  EXPECT_GE(system->particleCount(), 4);
}

TEST_F(ParticlesTest, ColourAndSizeOverLifetimeShapeWhatIsDrawn) {
  ParticleSystem* system = MakeSystem();
  system->main.startSpeed = 0.0f;
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.color.SetKeys({{Color::white, 0}, {Color::white, 1}}, {{1, 0}, {0, 1}});
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
  // Particles given out by hand live on without the system emitting.
  system->Emit(1);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FALSE(system->isEmitting());
  // Half of the one-second life has passed: alpha has fallen from 1 to 0.5, and the size factor
  // has grown from 1 towards 3 as far as 2.
  RunFor(0.5f, 0.05f);
  ASSERT_EQ(system->particleCount(), 1);
  const Particle& particle = system->particles()[0];
  EXPECT_NEAR(system->CurrentColor(particle).a, 0.5f, 1e-4);
  EXPECT_NEAR(system->CurrentSize(particle), 2, 1e-4);
}

}  // namespace
}  // namespace engine
