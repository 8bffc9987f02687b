/*
 * Checks the visuals that follow an effect's power: scale, visible pieces, particle size and
 * colour, and plain numbers. In most tests a number object plays the power, and changing it makes
 * the visual read its curve and update its object. Others use a real effect on the player, to
 * check how rounds left become a number, which spells cause a refresh, and how displays are
 * created per effect. Visuals are set up on inactive objects, since they begin to follow their
 * number once active.
 */
#include "presentation/effect_power_visuals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "duel/tests/duel_test.h"
#include "engine/particles/particle_system.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_setting.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"
#include "ui/agents/agents_spawner.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class EffectPowerVisualsTest : public duel_test::DuelTest {
 protected:
  // A number whose value the test sets: the power.
  FloatBehaviour* MakePower(float value) {
    // The maximum is raised before the value is set, leaving room for the 2147483647 that stands
    // for a permanent effect.
    auto* power = Make("power")->AddComponent<FloatBehaviour>();
    power->maxValue = std::numeric_limits<float>::max();
    power->SetValueAsFloat(value);
    return power;
  }
  // A visual of kind T on a new object below the player, reading that power, started.
  template <class T>
  T* MakeVisual(NumberBehaviour* power, int children = 0) {
    engine::GameObject* object = Make("visual", player->gameObject());
    object->SetActive(false);
    for (int i = 0; i < children; ++i) Make("piece " + std::to_string(i), object);
    auto* visual = object->AddComponent<T>();
    visual->EffectPower = power;
    object->SetActive(true);
    return visual;
  }
  // Reads each child's own active flag in child order, so the result does not depend on whether
  // the parent is active.
  std::vector<bool> Shown(const engine::GameObject* object) const {
    std::vector<bool> shown;
    for (const engine::Transform* child : object->transform()->children())
      shown.push_back(child->gameObject()->activeSelf());
    return shown;
  }
  std::shared_ptr<Effect> Apply(EffectType type, EffectDurationType duration, int power) {
    auto effect = std::make_shared<Effect>(type, duration, power);
    player->Effects()->ApplyEffect(effect, player,
                                   std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::Spell));
    return effect;
  }
};

// The first half checks the number alone: rounds left for a temporary effect, the largest int for
// a permanent one whatever its time, and 0 for an instant one. The second half feeds the permanent
// number to four kinds of visual, where a value far beyond the curve must hold at its last key.
TEST_F(EffectPowerVisualsTest, ThePowerNumberReadsRoundsLeftAndAPermanentEffectGivesEveryCurvesLastKey) {
  auto* number = Make("number")->AddComponent<EffectNumberSync>();
  EXPECT_EQ(number->ValueAsFloat(), 0);
  const struct {
    EffectDurationType duration;
    int timeLeft;
    float value;
  } cases[] = {{EffectDurationType::Temporary, 33, 33},
               {EffectDurationType::Permanent, 5, 2147483647.0f},
               {EffectDurationType::Instant, 5, 0}};
  for (const auto& c : cases) {
    number->SetActor(std::make_shared<Effect>(EffectType::Shield, c.duration, c.timeLeft));
    EXPECT_EQ(number->ValueAsFloat(), c.value);
  }
  number->SetActor(std::make_shared<Effect>(EffectType::Shield, EffectDurationType::Temporary, 33));
  // 33 is a third of the range, which therefore ends at 99.
  EXPECT_FLOAT_EQ(number->Progress(), 33.0f / 99);

  number->SetActor(std::make_shared<Effect>(EffectType::Shield, EffectDurationType::Permanent, 1));
  auto* scale = MakeVisual<ScaleByEffectPower>(number);
  auto* children = MakeVisual<ActiveChildNumberByEffectPower>(number, 4);
  auto* size = MakeVisual<ParticleStartSizeByEffectPower>(number);
  // Added after MakeVisual has activated the object, so the visual must look for its particle
  // system later than its own activation.
  auto* particles = size->gameObject()->AddComponent<engine::ParticleSystem>();
  auto* target = Make("bar")->AddComponent<FloatBehaviour>();
  // The progress visual fills the target's own range, so a full curve puts the bar at its maximum
  // of 10.
  target->maxValue = 10;
  auto* progress = MakeVisual<NumberBehaviourByEffectPower>(number);
  progress->SetTargetNumberBehaviour(target);
  Tick();
  EXPECT_EQ(scale->transform()->localScale(), engine::Vector3(2, 2, 2));
  // Four pieces exist but the curve ends at three, so the last one stays hidden even at the
  // highest power.
  EXPECT_THAT(Shown(children->gameObject()), ElementsAre(true, true, true, false));
  EXPECT_FLOAT_EQ(particles->main.startSizeMultiplier, 2);
  EXPECT_FLOAT_EQ(target->Value(), 10);
}

TEST_F(EffectPowerVisualsTest, TheChildCurveShowsOneTwoOrThreePieces) {
  FloatBehaviour* power = MakePower(0);
  auto* visual = MakeVisual<ActiveChildNumberByEffectPower>(power, 4);
  Tick();
  const struct {
    float power;
    std::vector<bool> shown;
  } cases[] = {{0, {true, false, false, false}},
               {1, {true, true, false, false}},
               {9, {true, true, true, false}},
               {40, {true, true, true, false}}};
  for (const auto& c : cases) {
    power->SetValueAsFloat(c.power);
    EXPECT_EQ(Shown(visual->gameObject()), c.shown) << c.power;
  }
}

// The blend factor is (power - 1) / 8, held between 0 and 1. At power 5 it is 0.5, so each channel
// lies halfway, alpha included: from 0.2 to 1 gives 0.6.
TEST_F(EffectPowerVisualsTest, TheStartColourRunsFromMinAtOneToMaxAtNine) {
  FloatBehaviour* power = MakePower(0);
  auto* visual = MakeVisual<ParticleStartColorByEffectPower>(power);
  auto* particles = visual->gameObject()->AddComponent<engine::ParticleSystem>();
  visual->colorMin = {0, 0, 1, 0.2f};
  visual->colorMax = {1, 0, 0, 1};
  const struct {
    float power;
    engine::Color color;
  } cases[] = {
      {0, {0, 0, 1, 0.2f}}, {1, {0, 0, 1, 0.2f}}, {5, {0.5f, 0, 0.5f, 0.6f}}, {9, {1, 0, 0, 1}}, {12, {1, 0, 0, 1}}};
  for (const auto& c : cases) {
    // The power starts at 0, so setting 0 in the first case would change nothing and the colour
    // would not be written. Going through another value first makes every case a real change.
    power->SetValueAsFloat(c.power + 0.5f);
    power->SetValueAsFloat(c.power);
    EXPECT_EQ(particles->main.startColor, c.color) << c.power;
  }
}

TEST_F(EffectPowerVisualsTest, AScaleTransitionSnapsDownAndAnimatesUp) {
  FloatBehaviour* power = MakePower(1);
  engine::GameObject* object = Make("tree", player->gameObject());
  object->SetActive(false);
  auto* manager = object->AddComponent<WidgetTransitionManager>();
  // The way in takes one second. The waits of 1.5 seconds below outlast it, while a single frame
  // of 0.1 seconds lands in the middle.
  manager->durationIn = 1;
  // The object stays active through its out state.
  manager->outWhenAwake = false;
  manager->autoActivate = false;
  auto* widget = object->AddComponent<ScaleTransitionWidget>();
  auto* visual = object->AddComponent<ScaleByEffectPower>();
  visual->EffectPower = power;
  visual->useTransition = true;
  visual->transitionManager = manager;
  visual->scaleWidget = widget;
  int updates = 0;
  visual->onDisplayUpdate.AddListener([&] { ++updates; });
  object->SetActive(true);
  RunFor(1.5f);
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one);

  power->SetValueAsFloat(9);
  Tick(0.1f);
  const float growing = object->transform()->localScale().x;
  // Strictly between the scales for power 1 and power 9, which shows the growth is under way and
  // neither skipped nor finished.
  EXPECT_GT(growing, 1);
  EXPECT_LT(growing, 2);
  RunFor(1.5f);
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(2, 2, 2));

  power->SetValueAsFloat(1);
  // No frame runs after the power falls, so the scale must be back at one inside the setter call.
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one);

  // Without the snap a fall animates too.
  visual->ChangeScaleTranType(false);
  power->SetValueAsFloat(9);
  RunFor(1.5f);
  power->SetValueAsFloat(1);
  // If the fall still snapped, the scale would already be 1 here.
  Tick(0.1f);
  EXPECT_GT(object->transform()->localScale().x, 1);
  // Five powers are shown in turn: the starting 1, then 9, 1, 9 and 1. The check is a lower bound,
  // so extra updates are allowed.
  EXPECT_GE(updates, 5);
}

TEST_F(EffectPowerVisualsTest, ThePlainFloatIsSentOnlyWhenItChangesUnlessAsked) {
  FloatBehaviour* power = MakePower(1);
  auto* visual = MakeVisual<ValueFloatByEffectPower>(power);
  // The line runs from 0 at power 0 to 1 at power 10, so power 5 gives 0.5.
  visual->valueByEffectPower = engine::AnimationCurve::Linear(0, 0, 10, 1);
  std::vector<float> changed, sent;
  visual->onValueChanged.AddListener([&](float v) { changed.push_back(v); });
  visual->onSendValue.AddListener([&](float v) { sent.push_back(v); });
  power->SetValueAsFloat(5);
  // The addition is too small for a float near 5, so this sets the same value again and no second
  // change may be reported.
  power->SetValueAsFloat(5.0f + 1e-9f);
  // Asking sends the current value each time, changed or not, and through its own event. That is
  // why 0.5 arrives twice there and only once as a change.
  visual->SendValueByEvent();
  visual->SendValueByEvent();
  EXPECT_THAT(changed, ElementsAre(0.5f));
  EXPECT_THAT(sent, ElementsAre(0.5f, 0.5f));
}

// Two things are kept apart here: the vine's power changes decide when to refresh, and the
// separate `power` number is set by hand. The loop runs once with a listed spell and once with an
// empty list.
TEST_F(EffectPowerVisualsTest, BySpellModeRefreshesOnlyForListedSpells) {
  auto* setting = world().resources().CreateAt<EffectSetting>("Effects/vine", "vine");
  setting->type = EffectType::HealVine;
  const std::shared_ptr<Effect> vine = Apply(EffectType::HealVine, EffectDurationType::Temporary, 2);
  SpellSetting* grow = MakeSpell("wood_in_grow");
  SpellSetting* burn = MakeSpell("fire_out_burn");
  FloatBehaviour* power = MakePower(1);
  for (const bool listed : {true, false}) {
    engine::GameObject* object = Make("vine", player->gameObject());
    object->SetActive(false);
    auto* visual = object->AddComponent<ScaleByEffectPower>();
    visual->EffectPower = power;
    // With this off, the visual no longer refreshes on the number. It waits for the target effect
    // to be changed by a spell.
    visual->onlyResponseNumberChange = false;
    visual->TargetEffect = setting;
    if (listed) visual->targetEffectPowerChangedBySpells = {grow};
    object->SetActive(true);
    Tick();
    power->SetValueAsFloat(9);
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one) << "a number change alone";
    vine->GainPower(1, burn);
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one) << "a spell outside the list";
    vine->GainPower(1, grow);
    // The listed spell brings the scale to 2, the size for power 9. With the empty list the same
    // spell changes nothing, so an empty list means no spell and not every spell.
    EXPECT_EQ(object->transform()->localScale().x, listed ? 2 : 1);
    // Puts the number back so the second visual also starts at scale one. The first one stays
    // alive but is not looked at again.
    power->SetValueAsFloat(1);
  }
}

TEST_F(EffectPowerVisualsTest, OneDisplayPerDurableEffectWithItsEffectHandedOn) {
  auto* shieldSetting = world().resources().CreateAt<EffectSetting>("Effects/shield", "shield");
  shieldSetting->type = EffectType::Shield;
  shieldSetting->title = LocalizedText("Shield");
  // Each display carries both an information and a number component, so the test can check that
  // the effect is handed to more than one kind of receiver.
  auto* display = world().resources().Create<engine::Prefab>("effect display", [](engine::GameObject& root) {
    root.AddComponent<EffectInfoSync>();
    root.AddComponent<EffectNumberSync>();
  });
  engine::GameObject* object = Make("effects");
  object->SetActive(false);
  object->AddComponent<TemplateSpawner>()->template_ = display;
  auto* spawner = object->AddComponent<AgentsSpawner>();
  auto* displayer = object->AddComponent<CreatureEffectsDisplayer>();
  object->SetActive(true);
  EXPECT_TRUE(spawner->AgentSceneObjects().empty()) << "no creature, no displays";

  // Applied before the displayer knows the player, so this display comes from reading the effects
  // already there. Frozen is applied afterwards and must add its display through the event,
  // without waiting for a frame.
  Apply(EffectType::Shield, EffectDurationType::Temporary, 3);
  displayer->SetActor(player);
  ASSERT_EQ(spawner->AgentSceneObjects().size(), 1u);
  const std::shared_ptr<Effect> frozen = Apply(EffectType::Frozen, EffectDurationType::Temporary, 2);
  ASSERT_EQ(spawner->AgentSceneObjects().size(), 2u);
  engine::GameObject* second = spawner->AgentSceneObjects()[1].get();
  EXPECT_EQ(second->GetComponent<EffectNumberSync>()->Actor(), frozen);
  EXPECT_EQ(second->GetComponent<EffectNumberSync>()->ValueAsFloat(), 2);

  auto* info = spawner->AgentSceneObjects()[0]->GetComponent<EffectInfoSync>();
  std::vector<std::string> texts;
  info->title.AddListener([&](const std::string& t) { texts.push_back("title " + t); });
  info->description.AddListener([&](const std::string&) { texts.push_back("description"); });
  info->SyncInfo();
  // A change of power sends the description again but not the title. That explains the two
  // descriptions after a single title.
  player->Effects()->GetEffectOfType(EffectType::Shield)->GainPower(1);
  EXPECT_THAT(texts, ElementsAre("title Shield", "description", "description"));

  player->Effects()->RemoveEffect(frozen,
                                  std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse));
  // The removed display is destroyed with the frame, so the count is taken after a Tick. The same
  // holds after the actor is cleared.
  Tick();
  EXPECT_EQ(spawner->AgentSceneObjects().size(), 1u);
  displayer->SetActor(nullptr);
  Tick();
  EXPECT_TRUE(spawner->AgentSceneObjects().empty());
}

TEST_F(EffectPowerVisualsTest, TheAllInOneChangerScalesFromItsStartingValuesNotItsLastResults) {
  FloatBehaviour* power = MakePower(3);
  engine::GameObject* object = Make("aura", player->gameObject());
  object->SetActive(false);
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  // These are the starting values that later results are multiplied from, so they are set before
  // activation, when the changer begins to apply the power.
  particles->emission.rateOverTimeMultiplier = 10;
  particles->shape.radius = 2;
  auto* changer = object->AddComponent<EffectDisplayChanger>();
  changer->EffectNumber = power;
  changer->particleEmissionRateByBouns = true;
  changer->particleShapeRadiusByBonus = true;
  object->SetActive(true);
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one);
  // Power 3 doubles the rate, 10 to 20, while the scale is still one. Power 4 gives 2.5 times the
  // start: a rate of 25 and a radius of 5, with the scale at 1.5.
  EXPECT_FLOAT_EQ(particles->emission.rateOverTimeMultiplier, 20);
  power->SetValueAsFloat(4);
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_FLOAT_EQ(particles->emission.rateOverTimeMultiplier, 25);
  EXPECT_FLOAT_EQ(particles->shape.radius, 5);
  // Up and back again must end at the same 25. If the changer multiplied its last result instead
  // of the starting rate, every change would push the rate further away.
  power->SetValueAsFloat(4.5f);
  power->SetValueAsFloat(4);
  EXPECT_FLOAT_EQ(particles->emission.rateOverTimeMultiplier, 25);
  // A permanent effect shows as the most power an effect can have.
  power->SetValueAsFloat(2147483647.0f);
  // The scale grows by 0.5 from power 3 to power 4. On that slope 4.5 belongs to power 10, as 1 +
  // 7 * 0.5, so the huge number is capped before it is used.
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(4.5f, 4.5f, 4.5f));
}

}  // namespace
}  // namespace wx
