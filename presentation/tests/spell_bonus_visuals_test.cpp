/*
 * Sets a cast's bonus number and checks how the visuals beside it answer: child count, scale,
 * particle settings and colour. MakeVisual builds the object inactive, gives it the number, lets
 * the test add its components, then activates it and runs one tick, so the first refresh sees the
 * starting bonus. Later changes of the number reach the visuals without a tick. Playing particles
 * backwards and turning them to a projectile's flight are checked as well.
 */
#include "presentation/spell_bonus_visuals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/tests/duel_test.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "framework/agents/agent.h"
#include "framework/numbers/float_behaviour.h"
#include "presentation/spell_projectile.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

// A number of a cast whose value the test sets.
class SetCastNumber : public FloatBehaviour, public IAgent<SpellCastInfo> {
 public:
  // No cast is kept: SetActor does nothing and Actor is empty, so the value comes from the test
  // alone.
  ActorType Actor() const override { return {}; }
  void SetActor(ActorType) override {}
};

class SpellBonusVisualsTest : public duel_test::DuelTest {
 protected:
  // A visual object with a particle system, eight children and the cast number, its kinds added
  // by `add`, started with that bonus.
  engine::GameObject* MakeVisual(int bonus, const std::function<void(engine::GameObject&)>& add) {
    engine::GameObject* object = Make("visual");
    object->SetActive(false);
    for (int i = 0; i < 8; ++i) Make("piece " + std::to_string(i), object);
    object->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
    auto* number = object->AddComponent<SetCastNumber>();
    number->maxValue = 10;
    number->SetValueAsFloat(static_cast<float>(bonus));
    add(*object);
    object->SetActive(true);
    Tick();
    return object;
  }
  static int ActiveChildren(const engine::GameObject* object) {
    int count = 0;
    // Adds 1 for each child whose own active flag is set, whatever the state of its parent.
    for (const engine::Transform* child : object->transform()->children()) count += child->gameObject()->activeSelf();
    return count;
  }
};

TEST_F(SpellBonusVisualsTest, TheDefaultCurvesGrowFromBonusZeroToFour) {
  // The rows are bonus 0 and bonus 4: half the eight children against all of them, scale 1 against
  // 1.5, emission 50 against 100. Size, lifetime and speed share the last column, as each doubles
  // from 1 to 2.
  const struct {
    int bonus;
    int children;
    float scale, emission, radius, multiplier;
  } cases[] = {{0, 4, 1, 50, 0.1f, 1}, {4, 8, 1.5f, 100, 0.15f, 2}};
  for (const auto& c : cases) {
    engine::GameObject* object = MakeVisual(c.bonus, [](engine::GameObject& o) {
      o.AddComponent<ActiveChildNumberBySpellBonus>();
      o.AddComponent<ScaleBySpellBonus>();
      o.AddComponent<ParticleEmissionBySpellBonus>();
      o.AddComponent<ParticleShapeRadiusBySpellBonus>();
      o.AddComponent<ParticleStartSizeBySpellBonus>();
      o.AddComponent<ParticleStartLifeTimeBySpellBonus>();
      o.AddComponent<ParticleStartSpeedBySpellBonus>();
    });
    const auto* system = object->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ActiveChildren(object), c.children) << c.bonus;
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one * c.scale) << c.bonus;
    EXPECT_FLOAT_EQ(system->emission.rateOverTime.constant(), c.emission) << c.bonus;
    EXPECT_FLOAT_EQ(system->shape.radius, c.radius) << c.bonus;
    EXPECT_FLOAT_EQ(system->main.startSize.constant(), c.multiplier) << c.bonus;
    EXPECT_FLOAT_EQ(system->main.startLifetimeMultiplier, c.multiplier) << c.bonus;
    EXPECT_FLOAT_EQ(system->main.startSpeedMultiplier, c.multiplier) << c.bonus;
  }
}

TEST_F(SpellBonusVisualsTest, ANewValueOfTheNumberRefreshesTheVisual) {
  engine::GameObject* object = MakeVisual(0, [](engine::GameObject& o) { o.AddComponent<ScaleBySpellBonus>(); });
  // No tick follows, so the visual has to refresh from the number's change itself.
  object->GetComponent<SetCastNumber>()->SetValueAsFloat(4);
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one * 1.5f);
}

TEST_F(SpellBonusVisualsTest, TheColourIsPickedByTheWholeBonusAndTakesAColourKeepingAlphas) {
  ParticleColorBySpellBonus* colors = nullptr;
  engine::GameObject* object = MakeVisual(2, [&](engine::GameObject& o) {
    colors = o.AddComponent<ParticleColorBySpellBonus>();
    // The entries differ in alpha alone, so alpha shows which was picked: bonus 2 takes the third,
    // 0.3.
    colors->particleStartColors = {engine::Color(0, 0, 0, 0.1f), engine::Color(0, 0, 0, 0.2f),
                                   engine::Color(0, 0, 0, 0.3f), engine::Color(0, 0, 0, 0.4f),
                                   engine::Color(0, 0, 0, 0.5f)};
  });
  auto* system = object->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(system->main.startColor, engine::Color(0, 0, 0, 0.3f));
  // Replaces red, green and blue in the list but leaves each entry's alpha, then applies the
  // current pick again at once: still the third, now in the new colour.
  colors->SetColorsIgnoreAlpha({1, 0.5f, 0, 1});
  EXPECT_EQ(colors->particleStartColors[0], engine::Color(1, 0.5f, 0, 0.1f));
  EXPECT_EQ(colors->particleStartColors[4], engine::Color(1, 0.5f, 0, 0.5f));
  EXPECT_EQ(system->main.startColor, engine::Color(1, 0.5f, 0, 0.3f));
}

TEST_F(SpellBonusVisualsTest, APartBonusPicksTheColourOfItsWholePartAndOutOfRangeKeepsTheColour) {
  engine::GameObject* object = Make("visual");
  object->SetActive(false);
  auto* system = object->AddComponent<engine::ParticleSystem>();
  auto* number = object->AddComponent<SetCastNumber>();
  number->maxValue = 10;
  auto* colors = object->AddComponent<ParticleColorBySpellBonus>();
  // Writes into existing entries, so the list must hold at least five by default. Red tells them
  // apart: entry 2 has 0.4.
  for (int i = 0; i < 5; ++i)
    colors->particleStartColors[static_cast<size_t>(i)] = engine::Color(0.2f * static_cast<float>(i), 0, 0, 1);
  object->SetActive(true);
  // The part is cut off, not rounded: 2.7 takes entry 2, where rounding would take entry 3 with
  // red 0.6. A value of 6 lies past entry 4, so the last colour stays.
  number->SetValueAsFloat(2.7f);
  EXPECT_EQ(system->main.startColor, engine::Color(0.4f, 0, 0, 1));
  number->SetValueAsFloat(6);
  EXPECT_EQ(system->main.startColor, engine::Color(0.4f, 0, 0, 1));
}

TEST_F(SpellBonusVisualsTest, PlayingBackFromTwoSecondsEndsAfterTwoSecondsOrOneAtDoubleSpeed) {
  for (const float speed : {1.0f, 2.0f}) {
    ParticleBackPlay* back = nullptr;
    MakeVisual(0, [&](engine::GameObject& o) {
      back = o.AddComponent<ParticleBackPlay>();
      back->simulationSpeedScale = speed;
    });
    float played = 0.1f;  // the frame that started it
    while (back->isPlaying && played < 5) {
      Tick(0.1f);
      played += 0.1f;
    }
    // Two seconds of simulation last 2 / 1 = 2 s, or 2 / 2 = 1 s at double speed. Time is counted
    // in steps of 0.1, hence the tolerance of 0.15.
    EXPECT_NEAR(played, 2 / speed, 0.15f) << speed;
    EXPECT_FALSE(back->GetComponent<engine::ParticleSystem>()->isPlaying());
  }
}

TEST_F(SpellBonusVisualsTest, ParticlesTurnBySignedQuarterTurnsToTheSideTheProjectileFlies) {
  const struct {
    engine::Vector3 target;
    float turn;
  } cases[] = {{{0, 0, 5}, 0}, {{5, 0, 0}, engine::Mathf::PI / 2}, {{-5, 0, 0}, -engine::Mathf::PI / 2}};
  for (const auto& c : cases) {
    engine::GameObject* root = Make("projectile");
    auto* projectile = root->AddComponent<SpellProjectile>();
    projectile->SetSource(Make("from")->transform());
    projectile->SetTarget(Make("to")->transform());
    // The source stays at the origin, so this position is also the flight direction. It is set
    // before the sparks are activated.
    projectile->Target()->SetPosition(c.target);
    engine::GameObject* sparks = Make("sparks", root);
    sparks->SetActive(false);
    auto* system = sparks->AddComponent<engine::ParticleSystem>();
    // Starting from 0.5 and not 0 shows that the turn is added: 0.5 + PI / 2 for a target on +x,
    // 0.5 - PI / 2 on -x, in radians.
    system->main.startRotationY = 0.5f;
    sparks->AddComponent<ParticleRotationByProjectileDirection>();
    sparks->SetActive(true);
    Tick();
    EXPECT_NEAR(system->main.startRotationY.constant(), 0.5f + c.turn, 1e-5) << c.target.x;
  }
  engine::testing::LogCapture log;
  engine::GameObject* lone = Make("lone");
  lone->AddComponent<engine::ParticleSystem>();
  EXPECT_EQ(lone->AddComponent<ParticleRotationByProjectileDirection>()->DirectionVector(), engine::Vector3::forward);
  EXPECT_TRUE(log.Has(engine::LogType::Warning,
                      "Failed to get SpellProjectile in parent. DirectionVector will always be forward."));
}

}  // namespace
}  // namespace wx
