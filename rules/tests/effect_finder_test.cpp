/*
 * Exercises three users of a creature's effects: a finder that looks up the hierarchy on demand,
 * functions that change the power of one held effect, and a switch condition that follows a
 * creature through its events. Each test puts effects on two creatures through Give, then changes
 * targets, power or activity and compares getters, counters and journals with exact values.
 * Components that react to being switched on are added to inactive objects, so their targets and
 * listeners are in place before the first activation.
 */
#include "rules/effects/effect_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "engine/testing/fixture.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_functions.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/switch_condition_creature_has_effect.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using EffectPtr = std::shared_ptr<Effect>;
using Reason = EffectChangeReason::ReasonType;

// Two creatures with the settings of shields and of blazing speed.
class EffectFinderTest : public engine::testing::EngineTest {
 protected:
  EffectSetting* MakeSetting(const std::string& name, EffectType type) {
    auto* setting = world().resources().CreateAt<EffectSetting>("Effects/" + name, name);
    setting->type = type;
    return setting;
  }
  // Returns the very object that was applied, so tests can compare by identity. That holds only
  // for a kind the creature does not yet carry: a second effect of a listed kind merges its power
  // into the first, and the returned one is not listed.
  static EffectPtr Give(Creature* creature, EffectType type, int power) {
    auto effect = std::make_shared<Effect>(type, EffectDurationType::Temporary, power);
    creature->Effects()->ApplyEffect(effect, creature, std::make_shared<EffectChangeReason>(Reason::LoadFromSave));
    return effect;
  }

  EffectSetting* shield = MakeSetting("shield", EffectType::Shield);
  EffectSetting* blazingSpeed = MakeSetting("blazing_speed", EffectType::BlazingSpeed);
  Creature* mage = Make("Mage")->AddComponent<Creature>();
  Creature* other = Make("Other")->AddComponent<Creature>();
};

TEST_F(EffectFinderTest, TheFinderHandsOnTheEffectOfItsKindOnTheCreatureAboveWhenItChanges) {
  // Two levels lie between the badge and the creature, so the search has to climb past a parent
  // that has none.
  engine::GameObject* badge = Make("Shield badge", Make("Ui", mage->gameObject()));
  badge->SetActive(false);
  auto* finder = badge->AddComponent<EffectFinder>();
  finder->targetEffectSetting = shield;
  std::vector<EffectPtr> handed;
  finder->onEffectChanged.AddListener([&](const EffectPtr& effect) { handed.push_back(effect); });

  // Nothing found, nothing stored before: nothing is raised.
  badge->SetActive(true);
  EXPECT_EQ(finder->EffectFound(), nullptr);
  // Only this one fits. The next two are decoys: the wrong kind on the right creature, and the
  // right kind on the wrong creature.
  const EffectPtr own = Give(mage, EffectType::Shield, 3);
  Give(mage, EffectType::BlazingSpeed, 2);
  Give(other, EffectType::Shield, 5);
  // It does not follow the creature by itself.
  EXPECT_EQ(finder->EffectFound(), nullptr);
  // The second search finds the same effect again and raises nothing, which is why `own` is handed
  // on once.
  finder->FindEffect();
  finder->FindEffect();
  EXPECT_EQ(finder->EffectFound(), own);
  mage->Effects()->RemoveEffect(own, std::make_shared<EffectChangeReason>(Reason::TimeElapse));
  // Switching the object off and on searches again. The stored effect is gone by then, so the
  // change to null is handed on as well.
  badge->SetActive(false);
  badge->SetActive(true);
  EXPECT_EQ(finder->EffectFound(), nullptr);
  EXPECT_THAT(handed, ElementsAre(own, nullptr));

  // Without a kind, or without a creature above, the last find stays.
  const EffectPtr again = Give(mage, EffectType::Shield, 1);
  finder->FindEffect();
  finder->targetEffectSetting = nullptr;
  finder->FindEffect();
  // This finder has never found anything, so the state it keeps is null.
  auto* stray = Make("Stray")->AddComponent<EffectFinder>();
  stray->targetEffectSetting = shield;
  stray->FindEffect();
  EXPECT_EQ(finder->EffectFound(), again);
  EXPECT_EQ(stray->EffectFound(), nullptr);
}

TEST_F(EffectFinderTest, EffectFunctionsSetAndChangeThePowerAsASpellWould) {
  auto* functions = Make("Functions")->AddComponent<EffectFunctions>();
  // No actor is set yet, so both calls have nothing to act on and must simply return.
  functions->ChangePowerBy(3);
  functions->SetPower(1);
  std::vector<std::string> journal;
  CreatureEffectsManager* effects = mage->Effects();
  effects->EffectRemoved.Add([&](auto*, EffectPtr effect, auto reason) {
    journal.push_back("removed " + effect->ToString() + " " + engine::ToText(reason->reasonType));
  });
  effects->EffectPowerMaxStarted.Add(
      [&](auto*, EffectPtr effect) { journal.push_back("power max " + effect->ToString()); });

  const EffectPtr fading = Give(mage, EffectType::Shield, 3);
  fading->PowerChangedBySpell.Add(
      [&](Effect*, int delta, SpellSetting*) { journal.push_back("by " + std::to_string(delta)); });
  functions->SetActor(fading);
  // Both calls leave the power at 3 and raise nothing. Then -1 gives 2, and SetPower(0) becomes a
  // change of -2, which empties the effect and removes it as TimeElapse.
  functions->ChangePowerBy(0);
  functions->SetPower(3);
  functions->ChangePowerBy(-1);
  functions->SetPower(0);
  EXPECT_FALSE(effects->HasEffectOfType(EffectType::Shield));

  const EffectPtr growing = Give(mage, EffectType::BlazingSpeed, 3);
  functions->SetActor(growing);
  // From 3 to 12 crosses the overload threshold of 10. The effect still has its power afterwards
  // because no frame runs here, and the removal comes only after a wait.
  functions->SetPower(12);
  EXPECT_EQ(growing->Power(), 12);
  EXPECT_THAT(journal, ElementsAre("by -1", "by -2", "removed Shield (0) TimeElapse", "power max BlazingSpeed (12)"));
}

TEST_F(EffectFinderTest, TheConditionHoldsWhileItsCreatureCarriesTheKindAndFollowsThatCreature) {
  engine::GameObject* holder = Make("Condition");
  holder->SetActive(false);
  auto* condition = holder->AddComponent<SwitchConditionCreatureHasEffect>();
  int changes = 0;
  condition->ConditionChanged.Add([&](SwitchCondition*) { ++changes; });
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "未指定目标");
  condition->targetCreature = mage;
  // A creature alone is not enough: the description names its targets once both are set.
  EXPECT_EQ(condition->ConditionDescription(), "未指定目标");
  condition->targetEffect = shield;
  EXPECT_EQ(condition->ConditionDescription(),
            "检测Mage中是否包含Effect" + engine::ToText(static_cast<engine::Object*>(shield)));

  // Activation raises the change once even though the condition is still unmet, so later counts
  // start from 1.
  holder->SetActive(true);
  EXPECT_EQ(changes, 1);
  const EffectPtr own = Give(mage, EffectType::Shield, 3);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(condition->HasMetCondition());
  // Another kind, or the kind on another creature, changes nothing.
  Give(mage, EffectType::BlazingSpeed, 2);
  Give(other, EffectType::Shield, 2);
  EXPECT_EQ(changes, 2);
  mage->Effects()->RemoveEffect(own, std::make_shared<EffectChangeReason>(Reason::TimeElapse));
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(condition->HasMetCondition());

  // Setting the same creature again is no change. Moving to the other one raises a single change,
  // and its Shield (2) from above meets the condition at once.
  condition->SetTargetCreature(mage);
  EXPECT_EQ(changes, 3);
  condition->SetTargetCreature(other);
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(condition->HasMetCondition());
  // The former creature is no longer listened to.
  Give(mage, EffectType::Shield, 1);
  EXPECT_EQ(changes, 4);
  holder->SetActive(false);
  // While the holder is off, events are not followed, but HasMetCondition still reads the creature
  // directly: the log below says False because of this removal.
  other->Effects()->RemoveEffectOfType(EffectType::Shield, std::make_shared<EffectChangeReason>(Reason::TimeElapse));
  EXPECT_EQ(changes, 4);

  logs().Clear();
  condition->debugLog = true;
  condition->HasMetCondition();
  EXPECT_THAT(
      logs().Texts(engine::LogType::Log),
      ElementsAre("检测目标Effect：" + engine::ToText(static_cast<engine::Object*>(shield)) + "是否存在，结果False"));
}

}  // namespace
}  // namespace wx
