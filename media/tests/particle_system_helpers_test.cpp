// The particle helpers: the exposed settings and playing state, playing a whole effect (at once
// or later), the restart, particles turned along their flight, the alive events, trigger hits,
// the trigger slot and one colour key of the colour over lifetime.
#include "media/render/particle_system_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

using engine::ParticleSystem;
using engine::Vector3;

// Drives each helper component against a real particle system and checks what the system or the
// helper's events show afterwards. System makes a system that stays silent until a test plays it,
// so the state before each call is known. Helpers that act on time are checked just before and
// just after their delay, while the others are checked after a direct call or a single tick. Event
// counts are kept in local variables captured by the listeners, so the objects must not raise
// events after the test body ends.
class ParticleHelpersTest : public engine::testing::EngineTest {
 protected:
  ParticleSystem* System(const char* name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = Make(name, parent);
    // Play-on-awake must be off before the object wakes, or the system would start by itself.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->main.playOnAwake = false;
    object->SetActive(true);
    return system;
  }
};

TEST_F(ParticleHelpersTest, ThePlayingStateChangesOnlyWhenItDiffers) {
  ParticleSystem* system = System("fx");
  auto* exposure = system->gameObject()->AddComponent<ParticleSystemPropertyExposure>();
  system->Play();
  // The three particles are the evidence: a count still at 3 shows that asking for the present
  // state leaves the running system alone.
  system->Emit(3);
  exposure->SetIsPlaying(true);
  EXPECT_EQ(system->particleCount(), 3) << "a playing system is not restarted";
  exposure->SetIsPlaying(false);
  EXPECT_FALSE(system->isEmitting());
  EXPECT_EQ(system->particleCount(), 3) << "stopped, its particles finish their lives";
  exposure->SetIsPlaying(false);
  EXPECT_FALSE(system->isEmitting());
  exposure->SetStartSize(2);
  exposure->SetRateOverTime(3);
  exposure->SetSimulationSpeed(0.5f);
  EXPECT_EQ(system->main.startSizeMultiplier, 2);
  EXPECT_EQ(system->emission.rateOverTimeMultiplier, 3);
  EXPECT_EQ(exposure->SimulationSpeed(), 0.5f);
}

TEST_F(ParticleHelpersTest, APlayerPlaysInactiveChildrenTooAndTellsOnceAfterwards) {
  engine::GameObject* root = Make("effect");
  ParticleSystem* own = System("own", root);
  ParticleSystem* hidden = System("hidden", root);
  hidden->gameObject()->SetActive(false);
  auto* player = root->AddComponent<ParticleSystemsPlayer>();
  int played = 0;
  bool allPlaying = false;
  // The playing states are read inside the listener, so they show that both systems had started
  // before the event was raised, the one on the inactive child included.
  player->onPlay.AddListener([&] {
    ++played;
    allPlaying = own->isPlaying() && hidden->isPlaying();
  });
  player->Play();
  EXPECT_EQ(played, 1);
  EXPECT_TRUE(allPlaying);
  int stopped = 0;
  player->onStop.AddListener([&] { ++stopped; });
  // The delay of 2 is bracketed: nothing has happened at 1.9 seconds, and the stop and its event
  // have come by 2.1.
  player->StopAfterDelay(2);
  RunFor(1.9f);
  EXPECT_EQ(stopped, 0);
  EXPECT_TRUE(own->isPlaying());
  RunFor(0.2f);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(own->isEmitting());
}

TEST_F(ParticleHelpersTest, ARestartStopsAndPlaysAgainHalfASecondLater) {
  ParticleSystem* system = System("fx");
  system->Play();
  auto* functions = Make("functions")->AddComponent<ParticleSystemFunctions>();
  functions->targetParticleSystem = system;
  // The stop takes effect within the call and only the play waits: still stopped at 0.4 seconds,
  // playing again by 0.6.
  functions->Restart(0.5f);
  EXPECT_FALSE(system->isPlaying());
  RunFor(0.4f);
  EXPECT_FALSE(system->isPlaying());
  RunFor(0.2f);
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleHelpersTest, AParticleTurnsToLookAlongItsFlight) {
  ParticleSystem* system = System("fx");
  system->gameObject()->AddComponent<ParticleRotationByVelocity>();
  engine::Particle particle;
  particle.velocity = {2, 0, 0};
  particle.remainingLifetime = 5;
  // With emission off, particle 0 is sure to be the one handed in below.
  system->emission.enabled = false;
  system->Play();
  system->SetParticles({particle});
  Tick();
  // The rotation is stored as Euler angles, so it is turned into a quaternion and judged by where
  // it takes the axes. Flight along +x needs forward to land on right, a quarter turn about the up
  // axis.
  const engine::Quaternion turned = engine::Quaternion::Euler(system->particles()[0].rotation3D);
  EXPECT_LT(Vector3::Distance(turned * Vector3::forward, Vector3::right), 1e-4f);
  EXPECT_LT(Vector3::Distance(turned * Vector3::up, Vector3::up), 1e-4f) << "its up kept as near as it can";
}

TEST_F(ParticleHelpersTest, AOneShotBurstTellsAliveThenDeadOnce) {
  ParticleSystem* system = System("burst");
  system->main.loop = false;
  system->main.duration = 0.1f;
  system->main.startLifetime = 0.5f;
  // No steady rate, so the burst at time 0 is the only source. Its five particles live 0.5 seconds
  // and the system does not loop, so the one-second run below outlasts them all and a second
  // change of state would show in the counts.
  system->emission.rateOverTime = 0.0f;
  system->emission.bursts = {{0.0f, 5}};
  auto* trigger = system->gameObject()->AddComponent<ParticleSystemAliveEventTrigger>();
  int alive = 0, dead = 0;
  trigger->onAliveToTrue.AddListener([&] { ++alive; });
  trigger->onAliveToFlase.AddListener([&] { ++dead; });
  system->Play();
  Tick();
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(dead, 0);
  RunFor(1.0f);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(dead, 1);
}

TEST_F(ParticleHelpersTest, TriggerHitsRaiseTheEnteredEventFromThreeParticlesOn) {
  struct Case {
    int entering;
    int triggered;
    int entered;
  };
  // Two entering particles raise only the general event and three raise both. Three particles
  // still count as one call of each event, since the listeners are told per step and not per
  // particle.
  for (const Case& c : {Case{0, 0, 0}, Case{2, 1, 0}, Case{3, 1, 1}}) {
    SCOPED_TRACE(c.entering);
    ParticleSystem* system = System("fx");
    system->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->trigger.enabled = true;
    auto* wall = Make("wall")->AddComponent<engine::BoxCollider>();
    wall->SetIsTrigger(true);
    wall->transform()->SetPosition({10, 0, 0});
    auto* setter = system->gameObject()->AddComponent<ParticleSystemTriggerColliderSetter>();
    // The slot has to hold the wall before the tick, because the system tests its particles only
    // against the colliders in its trigger list.
    setter->SetTriggerColliderAtIndex(wall);
    ASSERT_EQ(system->trigger.GetCollider(0), wall);
    auto* events = system->gameObject()->AddComponent<ParticleSystemTriggerEventTrigger>();
    int triggered = 0, entered = 0;
    events->OnParticleTriggered.AddListener([&] { ++triggered; });
    events->OnParticleTriggerEntered.AddListener([&] { ++entered; });
    std::vector<engine::Particle> particles(5);
    // The entering particles start at x = 9.9 and move 6 x 0.05 = 0.3 in the tick, to 10.2, across
    // the wall's centre at 10. The rest stand still at -20, far from it.
    for (int i = 0; i < 5; ++i) {
      particles[static_cast<size_t>(i)].remainingLifetime = 5;
      particles[static_cast<size_t>(i)].position = i < c.entering ? Vector3{9.9f, 0, 0} : Vector3{-20, 0, 0};
      particles[static_cast<size_t>(i)].velocity = i < c.entering ? Vector3{6, 0, 0} : Vector3::zero;
    }
    system->emission.enabled = false;
    system->Play();
    system->SetParticles(particles);
    Tick(0.05f);
    EXPECT_EQ(triggered, c.triggered);
    EXPECT_EQ(entered, c.entered);
    // Removed at once, so that the next case has neither this wall nor this system in its world.
    engine::DestroyImmediate(system->gameObject());
    engine::DestroyImmediate(wall->gameObject());
  }
}

TEST_F(ParticleHelpersTest, AColourKeyIsShownOrTheIndexIsOutOfRange) {
  ParticleSystem* system = System("fx");
  system->colorOverLifetime.color.SetKeys({{engine::Color::red, 0}, {engine::Color::green, 1}}, {{1, 0}, {0, 1}});
  auto* displayer = system->gameObject()->AddComponent<ParticleColorOverTimeColorDisplayer>();
  displayer->SetColor(engine::Color::blue);
  // A reference, not a copy, so the later checks see the keys as they are after each SetColor.
  const auto& keys = system->colorOverLifetime.color.colorKeys();
  EXPECT_EQ(keys[0].color, engine::Color::red);
  // The index is left at its default here, which picks the second key. Only the colour is
  // replaced: the key's time and both alpha keys survive.
  EXPECT_EQ(keys[1].color, engine::Color::blue);
  EXPECT_EQ(keys[1].time, 1);
  EXPECT_EQ(system->colorOverLifetime.color.alphaKeys().size(), 2u);
  // Two keys make 0 and 1 the valid indices. With 5, setting logs a warning and leaves the keys
  // alone, and reading falls back to white.
  displayer->colorKeyIndex = 5;
  displayer->SetColor(engine::Color::black);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "5 out of range."));
  EXPECT_EQ(displayer->Color(), engine::Color::white);
  EXPECT_EQ(keys[1].color, engine::Color::blue);
}

}  // namespace
}  // namespace wx
