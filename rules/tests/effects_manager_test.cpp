#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "engine/testing/fixture.h"
#include "rules/effects/creature_effects_manager.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Reason = EffectChangeReason::ReasonType;

// One creature's effects manager with its events written down.
class EffectsManagerTest : public engine::testing::EngineTest {
 protected:
  EffectsManagerTest() {
    manager->ApplyEffectStarted.Add([this](auto*, auto effect, auto) { Note("ApplyEffectStarted " + effect->ToString()); });
    manager->EffectApplied.Add([this](auto*, auto effect, auto) { Note("EffectApplied " + effect->ToString()); });
    manager->EffectRemoved.Add([this](auto*, auto effect, auto) { Note("EffectRemoved " + effect->ToString()); });
    manager->DurableEffectsChanged.Add([this](auto*) { Note("DurableEffectsChanged"); });
    manager->EffectPowerChanged.Add([this](auto*, auto effect, int delta) {
      Note("EffectPowerChanged " + effect->ToString() + " " + std::to_string(delta));
    });
  }
  void Note(const std::string& line) { journal.push_back(line); }
  static std::shared_ptr<Effect> Make(EffectType type, EffectDurationType duration, int power) {
    return std::make_shared<Effect>(type, duration, power);
  }
  static std::shared_ptr<EffectChangeReason> Because(Reason reason) { return std::make_shared<EffectChangeReason>(reason); }

  Creature* creature = EngineTest::Make("Mage")->AddComponent<Creature>();
  CreatureEffectsManager* manager = creature->Effects();
  std::vector<std::string> journal;
};

TEST_F(EffectsManagerTest, ADurableEffectIsListedAndOneOfTheSameTypeAddsItsPower) {
  auto shield = Make(EffectType::Shield, EffectDurationType::Temporary, 3);
  manager->ApplyEffect(shield, creature, Because(Reason::Spell));
  manager->ApplyEffect(Make(EffectType::Shield, EffectDurationType::Temporary, 2), creature, Because(Reason::Spell));
  EXPECT_THAT(manager->DurableEffects(), ElementsAre(shield));
  EXPECT_EQ(shield->Manager, manager);
  EXPECT_EQ(manager->ToString(), "Durable Effects: Shield (5)");
  EXPECT_THAT(journal, ElementsAre("ApplyEffectStarted Shield (3)", "EffectApplied Shield (3)", "DurableEffectsChanged",
                                   "EffectPowerChanged Shield (3) 3", "ApplyEffectStarted Shield (2)",
                                   "EffectPowerChanged Shield (5) 2"));
}

TEST_F(EffectsManagerTest, InstantSpentAndRefusedEffectsAreNeverListed) {
  manager->ApplyEffect(Make(EffectType::Damage, EffectDurationType::Instant, 4), creature, nullptr);
  manager->ApplyEffect(Make(EffectType::Barrier, EffectDurationType::Temporary, 0), creature, nullptr);
  manager->ImmuneToEffects = true;
  manager->ApplyEffect(Make(EffectType::Frozen, EffectDurationType::Temporary, 2), creature, nullptr);
  EXPECT_THAT(manager->DurableEffects(), IsEmpty());
  EXPECT_THAT(journal, ElementsAre("ApplyEffectStarted Damage (0)", "EffectApplied Damage (0)",
                                   "ApplyEffectStarted Barrier (0)"));
}

TEST_F(EffectsManagerTest, RemovingAnEffectThatIsNotListedOnlyWarns) {
  auto frozen = Make(EffectType::Frozen, EffectDurationType::Temporary, 2);
  manager->ApplyEffect(frozen, creature, nullptr);
  journal.clear();
  manager->RemoveEffect(frozen, Because(Reason::TimeElapse));
  manager->RemoveEffect(frozen, Because(Reason::TimeElapse));
  EXPECT_FALSE(manager->HasEffectOfType(EffectType::Frozen));
  EXPECT_THAT(journal, ElementsAre("EffectRemoved Frozen (2)", "DurableEffectsChanged", "EffectPowerChanged Frozen (2) -2"));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Failed to remove effect Frozen (2) by reason: TimeElapse"));
}

TEST_F(EffectsManagerTest, AWorkingEffectIsReported) {
  auto vine = Make(EffectType::HealVine, EffectDurationType::Temporary, 2);
  manager->ApplyEffect(vine, creature, nullptr);
  EXPECT_FALSE(manager->HasWorkingEffect());
  vine->IsWorking = true;
  EXPECT_TRUE(manager->HasWorkingEffect());
  EXPECT_EQ(manager->GetEffectOfType(EffectType::HealVine), vine);
  EXPECT_EQ(manager->GetEffectOfType(EffectType::Shield), nullptr);
}

}  // namespace
}  // namespace wx
