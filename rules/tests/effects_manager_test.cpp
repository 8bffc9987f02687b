/*
 * Pins down which events a creature's effects manager raises, in what order and with what text, as
 * effects arrive, merge, lose power, overload and leave. The fixture subscribes to the manager
 * before a test acts, and its listeners append lines to one journal that is compared as a whole or
 * filtered. Effects that lose their power through LosePower are removed at once, while those run
 * down by their own ElapseTime wait for the manager. The second fixture adds time stamps to check
 * the waits between reaching power 10 and the removal. Because lines are matched as text, a
 * changed order or wording of events fails these tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/testing/fixture.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Reason = EffectChangeReason::ReasonType;
using EffectPtr = std::shared_ptr<Effect>;

// One creature's effects manager with its events written down, each line stamped with the time
// since `zero` once `stamped` is set.
class EffectsManagerTest : public engine::testing::EngineTest {
 protected:
  // The member initialisers have run before this body, so `manager` is already set. Subscribing
  // here puts the journal's listeners ahead of those a test adds later.
  EffectsManagerTest() { Watch(manager); }

  // Several managers can write to the same journal. The lines do not name the creature, so clear
  // the journal before switching from one to another.
  void Watch(CreatureEffectsManager* watched) {
    watched->ApplyEffectStarted.Add(
        [this](auto*, auto effect, auto) { Note("ApplyEffectStarted " + effect->ToString()); });
    watched->EffectApplied.Add([this](auto*, auto effect, auto) { Note("EffectApplied " + effect->ToString()); });
    // The working flag is read while the event is raised, so the line shows whether the effect
    // still counted as working at that moment. A removal without a reason is written as "null".
    watched->EffectRemoved.Add([this](auto*, auto effect, auto reason) {
      Note("EffectRemoved " + effect->ToString() + " by " + (reason ? engine::ToText(reason->reasonType) : "null") +
           Working(*effect));
    });
    watched->DurableEffectsChanged.Add([this](auto*) { Note("DurableEffectsChanged"); });
    watched->EffectPowerChanged.Add([this](auto*, auto effect, int delta) {
      Note("EffectPowerChanged " + effect->ToString() + " " + std::to_string(delta));
    });
    watched->EffectPowerMaxStarted.Add(
        [this](auto*, auto effect) { Note("EffectPowerMaxStarted " + effect->ToString() + Working(*effect)); });
    watched->EffectPowerMax.Add(
        [this](auto*, auto effect) { Note("EffectPowerMax " + effect->ToString() + Working(*effect)); });
    watched->EffectWorked.Add([this](auto*, auto effect, const EffectWorkInfo& info) {
      Note("EffectWorked " + effect->ToString() + " " + info.message + (info.positive ? " positive" : " negative") +
           Working(*effect));
    });
  }
  // PowerChanged carries the change that took place, PowerChangedBySpell the amount asked for.
  // They differ when a loss is larger than the power left.
  void WatchEffect(Effect& effect) {
    effect.PowerChanged.Add([this](Effect*, int delta) { Note("PowerChanged " + std::to_string(delta)); });
    effect.PowerChangedBySpell.Add([this](Effect*, int delta, SpellSetting* spell) {
      Note("PowerChangedBySpell " + std::to_string(delta) + " by " + (spell ? spell->name() : "null"));
    });
  }
  // The tests step in quarters of a second, which floats hold exactly, so stamps such as 0.5 and
  // 1.5 can be compared as text.
  void Note(const std::string& line) {
    journal.push_back(stamped ? engine::Format("@{0} {1}", engine::Time().time() - zero, line) : line);
  }
  static std::string Working(const Effect& effect) { return effect.IsWorking ? " working" : ""; }
  // This name hides the base fixture's Make, so game objects are created with the qualified
  // EngineTest::Make.
  static EffectPtr Make(EffectType type, EffectDurationType duration, int power) {
    return std::make_shared<Effect>(type, duration, power);
  }
  static std::shared_ptr<EffectChangeReason> Because(Reason reason) {
    return std::make_shared<EffectChangeReason>(reason);
  }
  EffectSetting* MakeSetting(const std::string& name, EffectType type) {
    auto* setting = world().resources().CreateAt<EffectSetting>("Effects/" + name, name);
    setting->type = type;
    return setting;
  }
  // A frozen effect of that power on the creature, with the journal cleared.
  std::shared_ptr<EffectFrozen> Frozen(int power) {
    // Use a power below 10, or the overload starts before the journal is cleared. The creature
    // must not carry a Frozen yet, or the returned effect is merged away instead of listed.
    auto frozen = std::make_shared<EffectFrozen>(power);
    manager->ApplyEffect(frozen, creature, Because(Reason::LoadFromSave));
    journal.clear();
    return frozen;
  }

  Creature* creature = EngineTest::Make("Mage")->AddComponent<Creature>();
  // Must stay below `creature`, since members are initialised in the order of their declaration
  // and this one reads it.
  CreatureEffectsManager* manager = creature->Effects();
  std::vector<std::string> journal;
  bool stamped = false;
  float zero = 0;
};

TEST_F(EffectsManagerTest, ADurableEffectIsListedOneOfTheSameTypeAddsItsPowerAndOthersAreNeverListed) {
  struct Case {
    std::string what;
    bool immune;
    std::vector<EffectPtr> applied;
    std::string listed;
    std::vector<std::string> events;
  };
  // An instant effect shows power 0 whatever it was given and is applied without being listed. A
  // temporary one of power 0 gets no further than the start event, and immunity suppresses even
  // that. In the merge, 3 + 4 gives 7 in the first effect: the second raises its start and a power
  // change of 4, but neither EffectApplied nor DurableEffectsChanged.
  const std::vector<Case> cases{
      {"instant",
       false,
       {Make(EffectType::Damage, EffectDurationType::Instant, 4)},
       "Durable Effects: ",
       {"ApplyEffectStarted Damage (0)", "EffectApplied Damage (0)"}},
      {"temporary of power 0",
       false,
       {Make(EffectType::Barrier, EffectDurationType::Temporary, 0)},
       "Durable Effects: ",
       {"ApplyEffectStarted Barrier (0)"}},
      {"immune", true, {std::make_shared<EffectFrozen>(2)}, "Durable Effects: ", {}},
      {"merged",
       false,
       {std::make_shared<EffectFrozen>(3), std::make_shared<EffectFrozen>(4)},
       "Durable Effects: Frozen (7)",
       {"ApplyEffectStarted Frozen (3)", "EffectApplied Frozen (3)", "DurableEffectsChanged",
        "EffectPowerChanged Frozen (3) 3", "ApplyEffectStarted Frozen (4)", "EffectPowerChanged Frozen (7) 4"}},
      {"two types",
       false,
       {Make(EffectType::Shield, EffectDurationType::Temporary, 2), std::make_shared<EffectFrozen>(1)},
       "Durable Effects: Shield (2), Frozen (1)",
       {"ApplyEffectStarted Shield (2)", "EffectApplied Shield (2)", "DurableEffectsChanged",
        "EffectPowerChanged Shield (2) 2", "ApplyEffectStarted Frozen (1)", "EffectApplied Frozen (1)",
        "DurableEffectsChanged", "EffectPowerChanged Frozen (1) 1"}},
  };
  for (const Case& c : cases) {
    // Each case gets its own creature, so no effect of an earlier case can merge with the new
    // ones.
    Creature* target = EngineTest::Make(c.what)->AddComponent<Creature>();
    CreatureEffectsManager* effects = target->Effects();
    Watch(effects);
    journal.clear();
    effects->ImmuneToEffects = c.immune;
    for (const EffectPtr& effect : c.applied) effects->ApplyEffect(effect, creature, Because(Reason::Spell));
    EXPECT_EQ(effects->ToString(), c.listed) << c.what;
    EXPECT_EQ(journal, c.events) << c.what;
    // Manager is set even on effects that never reach the list, such as the instant one or the
    // merged Frozen (4). An immune creature is left out of this check.
    if (!c.immune) {
      EXPECT_EQ(c.applied.back()->Manager, effects) << c.what;
    }
  }
}

TEST_F(EffectsManagerTest, AnEffectTakenOffOnArrivalIsFollowedNoFurther) {
  auto frozen = std::make_shared<EffectFrozen>(2);
  // Removes the effect while ApplyEffect is still running. The manager must notice this
  // afterwards: the change of +2 that normally ends an arrival does not appear.
  manager->EffectApplied.Add(
      [this](auto*, auto effect, auto) { manager->RemoveEffect(effect, Because(Reason::OtherEffect)); });
  manager->ApplyEffect(frozen, creature, Because(Reason::Spell));
  // The manager has stopped listening to the effect, so this gain leaves no line in the journal.
  frozen->GainPower(1);
  EXPECT_THAT(manager->DurableEffects(), IsEmpty());
  // A removal reports minus the power the effect still had, here -2, while the effect itself keeps
  // showing 2.
  EXPECT_THAT(journal, ElementsAre("ApplyEffectStarted Frozen (2)", "EffectApplied Frozen (2)",
                                   "EffectRemoved Frozen (2) by OtherEffect", "DurableEffectsChanged",
                                   "EffectPowerChanged Frozen (2) -2"));
}

TEST_F(EffectsManagerTest, LosingAllPowerRemovesTheEffectAndASecondRemovalOnlyWarns) {
  auto frozen = Frozen(3);
  WatchEffect(*frozen);
  // Only 3 can be lost, so the power stops at 0 and PowerChanged says -3, while the spell event
  // keeps the requested -5. The removal follows after both and reports a change of 0, as nothing
  // is left.
  frozen->LosePower(5);
  EXPECT_THAT(manager->DurableEffects(), IsEmpty());
  EXPECT_THAT(journal, ElementsAre("EffectPowerChanged Frozen (0) -3", "PowerChanged -3",
                                   "PowerChangedBySpell -5 by null", "EffectRemoved Frozen (0) by TimeElapse",
                                   "DurableEffectsChanged", "EffectPowerChanged Frozen (0) 0"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Effect removed: Frozen (0) by reason: TimeElapse"));
  journal.clear();

  // At power 0 there is no change to report, yet the spell event is raised and a removal is tried
  // again. The effect is no longer listed, so this attempt and the direct one below each end in a
  // warning.
  frozen->LosePower(5);
  manager->RemoveEffect(frozen, Because(Reason::Spell));
  EXPECT_THAT(journal, ElementsAre("PowerChangedBySpell -5 by null"));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Failed to remove effect Frozen (0) by reason: TimeElapse",
                          "Failed to remove effect Frozen (0) by reason: Spell"));
}

TEST_F(EffectsManagerTest, AnEffectRunDownByItselfStaysUntilTheNextElapse) {
  auto frozen = Frozen(3);
  // Running down the effect itself stops at 0 and does not remove it. A negative time gives no
  // power back.
  frozen->ElapseTime(5);
  frozen->ElapseTime(-2);
  EXPECT_EQ(manager->ToString(), "Durable Effects: Frozen (0)");
  // Even a step of 0 takes out effects that have already expired.
  manager->ElapseTime(0);
  EXPECT_THAT(manager->DurableEffects(), IsEmpty());
  EXPECT_THAT(journal, ElementsAre("EffectPowerChanged Frozen (0) -3", "EffectRemoved Frozen (0) by TimeElapse",
                                   "DurableEffectsChanged", "EffectPowerChanged Frozen (0) 0"));
}

TEST_F(EffectsManagerTest, EffectsLosePowerAtTheTimeTheirSettingNamesAndThoseWithoutOneAtBoth) {
  // HealVine and Frozen get no setting here, so they lose power at both times.
  MakeSetting("shield", EffectType::Shield)->powerLossTime = EffectPowerLossTime::RoundStart;
  MakeSetting("barrier", EffectType::Barrier)->powerLossTime = EffectPowerLossTime::RoundEnd;
  manager->ApplyEffect(Make(EffectType::Shield, EffectDurationType::Temporary, 2), creature, nullptr);
  manager->ApplyEffect(Make(EffectType::Barrier, EffectDurationType::Temporary, 1), creature, nullptr);
  manager->ApplyEffect(Make(EffectType::HealVine, EffectDurationType::Temporary, 3), creature, nullptr);
  manager->ApplyEffect(std::make_shared<EffectFrozen>(2), creature, nullptr);
  journal.clear();

  // At the round's end Barrier goes from 1 to 0 and leaves, HealVine from 3 to 2 and Frozen from 2
  // to 1; Shield waits for the round's start.
  manager->LosePowerAtTime(EffectPowerLossTime::RoundEnd, 1);
  EXPECT_EQ(manager->ToString(), "Durable Effects: Shield (2), HealVine (2), Frozen (1)");
  manager->LosePowerAtTime(EffectPowerLossTime::RoundStart, 1);
  EXPECT_EQ(manager->ToString(), "Durable Effects: Shield (1), HealVine (1)");
  // Barrier is removed in the middle of the pass, before HealVine loses its power. The pass must
  // therefore cope with a shrinking list without skipping the effect that follows.
  EXPECT_THAT(journal, ElementsAre("EffectPowerChanged Barrier (0) -1", "EffectRemoved Barrier (0) by TimeElapse",
                                   "DurableEffectsChanged", "EffectPowerChanged Barrier (0) 0",
                                   "EffectPowerChanged HealVine (2) -1", "EffectPowerChanged Frozen (1) -1",
                                   "EffectPowerChanged Shield (1) -1", "EffectPowerChanged HealVine (1) -1",
                                   "EffectPowerChanged Frozen (0) -1", "EffectRemoved Frozen (0) by TimeElapse",
                                   "DurableEffectsChanged", "EffectPowerChanged Frozen (0) 0"));
  EXPECT_THAT(logs().Texts(engine::LogType::Log), ::testing::Contains("Mage (Creature) effects elapse time").Times(2));
}

TEST_F(EffectsManagerTest, APowerChangeIsPutDownToItsSourceSpellElseToTheEffectsOwn) {
  auto* impact = world().resources().Create<SpellImpactShield>("shield_impact");
  auto* shieldSpell = world().resources().CreateAt<SpellSetting>("Spells/metal_in_shield", "metal_in_shield");
  shieldSpell->impactScript = impact;
  auto* sword = world().resources().CreateAt<SpellSetting>("Spells/metal_out_sword", "metal_out_sword");
  // The setting and the spell share one impact script, which ties the shield effect to
  // `shieldSpell`. Frozen has no setting here and so no spell of its own.
  MakeSetting("shield", EffectType::Shield)->spellImpactScript = impact;
  auto shield = Make(EffectType::Shield, EffectDurationType::Temporary, 3);
  manager->ApplyEffect(shield, creature, nullptr);
  auto frozen = Frozen(3);
  EXPECT_EQ(shield->Spell(), shieldSpell);
  EXPECT_EQ(frozen->Spell(), nullptr);
  WatchEffect(*frozen);
  WatchEffect(*shield);

  // The merge names no spell, so its change of 2 is put down to the shield's own one. The next
  // line names the sword, which takes precedence over it.
  manager->ApplyEffect(Make(EffectType::Shield, EffectDurationType::Temporary, 2), creature, nullptr);
  shield->LosePower(1, Because(Reason::Spell), sword);
  frozen->GainPower(2, sword);
  frozen->LosePower(1);
  // A gain of 0 raises nothing, even with a spell named.
  frozen->GainPower(0, sword);
  EXPECT_THAT(journal, ElementsAre("ApplyEffectStarted Shield (2)", "EffectPowerChanged Shield (5) 2", "PowerChanged 2",
                                   "PowerChangedBySpell 2 by metal_in_shield", "EffectPowerChanged Shield (4) -1",
                                   "PowerChanged -1", "PowerChangedBySpell -1 by metal_out_sword",
                                   "EffectPowerChanged Frozen (5) 2", "PowerChanged 2",
                                   "PowerChangedBySpell 2 by metal_out_sword", "EffectPowerChanged Frozen (4) -1",
                                   "PowerChanged -1", "PowerChangedBySpell -1 by null"));
  // The name is that of the setting where there is one, else the text of the type. Frozen's loss
  // without any spell is not logged.
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("Effect Name=shield，PowerChanged=2 ,it changed by Spell= metal_in_shield",
                          "Effect Name=shield，PowerChanged=-1 ,it changed by Spell= metal_out_sword",
                          "Effect Name=Frozen，PowerChanged=2 ,it changed by Spell= metal_out_sword"));
}

TEST_F(EffectsManagerTest, AMergeIntoOrOfAPermanentEffectSaturates) {
  auto frozen = Frozen(3);
  // Merging in a permanent effect takes the power to INT_MAX, whatever number it was made with.
  // The reported change is 2147483647 - 3 = 2147483644.
  manager->ApplyEffect(Make(EffectType::Frozen, EffectDurationType::Permanent, 1), creature, nullptr);
  EXPECT_EQ(frozen->Power(), INT_MAX);
  auto shield = Make(EffectType::Shield, EffectDurationType::Permanent, 5);
  manager->ApplyEffect(shield, creature, nullptr);
  manager->ApplyEffect(Make(EffectType::Shield, EffectDurationType::Permanent, 5), creature, nullptr);
  // A plain sum would overflow a signed int here, so the gain has to be capped.
  shield->GainPower(INT_MAX);
  EXPECT_EQ(shield->Power(), INT_MAX);
  EXPECT_FALSE(shield->Expired());
  EXPECT_THAT(journal, ::testing::Contains("EffectPowerChanged Frozen (2147483647) 2147483644"));
}

TEST_F(EffectsManagerTest, LookupsAndRemovalByType) {
  auto vine = Make(EffectType::HealVine, EffectDurationType::Temporary, 2);
  auto frozen = Frozen(1);
  manager->ApplyEffect(vine, creature, nullptr);
  EXPECT_FALSE(manager->HasWorkingEffect());
  // The manager's answer follows the flags of its listed effects, so setting one by hand is
  // enough.
  vine->IsWorking = true;
  EXPECT_TRUE(manager->HasWorkingEffect());
  EXPECT_EQ(manager->GetEffectOfType(EffectType::HealVine), vine);
  EXPECT_EQ(manager->GetEffectOfType(EffectType::Shield), nullptr);
  // Frozen was applied first and holds index 0. Null and effects that have left give -1.
  EXPECT_EQ(manager->GetIndexOfEffect(vine), 1);
  EXPECT_EQ(manager->GetIndexOfEffect(nullptr), -1);

  manager->RemoveEffectOfType(EffectType::Frozen, Because(Reason::OtherEffect));
  // Removing a type that is not listed is silent, whereas RemoveEffect warns about an effect it
  // cannot find.
  manager->RemoveEffectOfType(EffectType::Shield, Because(Reason::OtherEffect));
  EXPECT_EQ(manager->ToString(), "Durable Effects: HealVine (2)");
  EXPECT_EQ(manager->GetIndexOfEffect(frozen), -1);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

TEST_F(EffectsManagerTest, AReasonWithACastOrAnEffectNamesItsKind) {
  // The cast has no spell, but its presence alone decides: a cast comes before an effect, and with
  // neither the reason is TimeElapse.
  auto cast = std::make_shared<SpellCastInfo>(creature, creature, nullptr, 0);
  auto frozen = std::make_shared<EffectFrozen>(1);
  EXPECT_EQ(EffectChangeReason(cast, frozen).reasonType, Reason::Spell);
  EXPECT_EQ(EffectChangeReason(nullptr, frozen).reasonType, Reason::OtherEffect);
  EXPECT_EQ(EffectChangeReason(std::shared_ptr<SpellCastInfo>(), nullptr).reasonType, Reason::TimeElapse);
  EXPECT_EQ(EffectChangeReason(cast).reasonType, Reason::Spell);
  EXPECT_EQ(EffectChangeReason(frozen).otherEffect, frozen);
}

// At power 10 a listed effect overloads once and is removed: the timings of the sequence.
class PowerMaxTest : public EffectsManagerTest {
 protected:
  PowerMaxTest() { stamped = true; }
  // Only the lines of the sequence.
  std::vector<std::string> Sequence() const {
    // Drops the power and list changes, so the expectations hold only the stages of the overload
    // and removals for whatever reason.
    std::vector<std::string> lines;
    for (const std::string& line : journal)
      if (line.find("PowerMax") != std::string::npos || line.find("EffectWorked") != std::string::npos ||
          line.find("EffectRemoved") != std::string::npos)
        lines.push_back(line);
    return lines;
  }
};

TEST_F(PowerMaxTest, AtPowerTenTheEffectOverloadsWorksAndIsRemovedWhileItCountsAsWorking) {
  MakeSetting("frozen", EffectType::Frozen);
  auto frozen = Frozen(8);
  frozen->GainPower(2);
  // One second lies between the reaction at 0.5 and the removal at 2, so the effect still counts
  // as working. The next run goes past the removal.
  RunFor(1, 0.25f);
  EXPECT_TRUE(manager->HasWorkingEffect());
  RunFor(2, 0.25f);
  // The flag is cleared only after the removal events, which is why the EffectRemoved line still
  // says "working".
  EXPECT_FALSE(frozen->IsWorking);
  EXPECT_THAT(manager->DurableEffects(), IsEmpty());
  EXPECT_THAT(journal,
              ElementsAre("@0 EffectPowerChanged Frozen (10) 2", "@0 EffectPowerMaxStarted Frozen (10) working",
                          "@0.5 EffectWorked Frozen (10) 物极必反 negative working",
                          "@0.5 EffectPowerMax Frozen (10) working", "@2 EffectRemoved Frozen (10) by PowerMax working",
                          "@2 DurableEffectsChanged", "@2 EffectPowerChanged Frozen (10) -10"));
}

TEST_F(PowerMaxTest, InInstantModeOnlyTheWaitBeforeTheRemovalIsTaken) {
  // No setting for the type: the sequence keeps the usual waits.
  manager->Instant = true;
  auto frozen = Frozen(9);
  frozen->GainPower(3);
  // Checked before any frame has run: the start, the reaction and its end all happen inside
  // GainPower. The wait of 1.5 seconds before the removal remains.
  EXPECT_THAT(Sequence(), ElementsAre("@0 EffectPowerMaxStarted Frozen (12) working",
                                      "@0 EffectWorked Frozen (12) 物极必反 negative working",
                                      "@0 EffectPowerMax Frozen (12) working"));
  RunFor(2, 0.25f);
  EXPECT_THAT(Sequence(), ElementsAre("@0 EffectPowerMaxStarted Frozen (12) working",
                                      "@0 EffectWorked Frozen (12) 物极必反 negative working",
                                      "@0 EffectPowerMax Frozen (12) working",
                                      "@1.5 EffectRemoved Frozen (12) by PowerMax working"));
}

TEST_F(PowerMaxTest, ChangesDuringTheSequenceStartNoSecondOne) {
  MakeSetting("frozen", EffectType::Frozen)->isPowerMaxInfoPositive = true;
  auto frozen = Frozen(8);
  frozen->GainPower(4);
  RunFor(0.25f, 0.25f);
  // The power goes 12, 11, 13 before the reaction at 0.5, then 12 before the removal at 2. Each
  // stage shows the power of its moment, and no change restarts the waits although each result is
  // above 10.
  frozen->LosePower(1);
  manager->ApplyEffect(std::make_shared<EffectFrozen>(2), creature, nullptr);
  RunFor(1, 0.25f);
  frozen->LosePower(1);
  RunFor(2, 0.25f);
  EXPECT_THAT(Sequence(), ElementsAre("@0 EffectPowerMaxStarted Frozen (12) working",
                                      "@0.5 EffectWorked Frozen (13) 物极必反 positive working",
                                      "@0.5 EffectPowerMax Frozen (13) working",
                                      "@2 EffectRemoved Frozen (12) by PowerMax working"));
  EXPECT_FALSE(logs().Has(engine::LogType::Warning, "Failed to remove effect Frozen (12) by reason: PowerMax"));
}

TEST_F(PowerMaxTest, ASwitchedOffCreaturesEffectOverloadsAtAChangeOnceItIsBack) {
  auto frozen = Frozen(9);
  creature->gameObject()->SetActive(false);
  // Reaching 10 while switched off starts nothing, and neither does coming back. The next change,
  // to 11, starts the sequence because the power is at or above the threshold.
  frozen->GainPower(1);
  creature->gameObject()->SetActive(true);
  EXPECT_THAT(Sequence(), IsEmpty());
  frozen->GainPower(1);
  EXPECT_THAT(Sequence(), ElementsAre("@0 EffectPowerMaxStarted Frozen (11) working"));
}

TEST_F(PowerMaxTest, TheSequenceStopsForAnEffectThatLeftItsCreature) {
  struct Case {
    std::string what;
    float after;
    std::function<void(const EffectPtr&)> interrupt;
    std::vector<std::string> sequence;
  };
  // The interruption at 0.25 falls before the reaction at 0.5, and the one at 1 falls between the
  // reaction and the removal at 2. Switching the creature off ends the sequence without a removal.
  const std::vector<Case> cases{
      {"removed before the reaction",
       0.25f,
       [this](const EffectPtr& effect) { manager->RemoveEffect(effect, Because(Reason::OtherEffect)); },
       {"@0 EffectPowerMaxStarted Frozen (10) working", "@0.25 EffectRemoved Frozen (10) by OtherEffect working"}},
      {"removed before the removal",
       1,
       [this](const EffectPtr& effect) { manager->RemoveEffect(effect, Because(Reason::OtherEffect)); },
       {"@0 EffectPowerMaxStarted Frozen (10) working", "@0.5 EffectWorked Frozen (10) 物极必反 negative working",
        "@0.5 EffectPowerMax Frozen (10) working", "@1 EffectRemoved Frozen (10) by OtherEffect working"}},
      {"creature switched off",
       0.25f,
       [this](const EffectPtr&) { creature->gameObject()->SetActive(false); },
       {"@0 EffectPowerMaxStarted Frozen (10) working"}},
  };
  for (const Case& c : cases) {
    creature->gameObject()->SetActive(true);
    // Clears any Frozen left from an earlier case, so the new one is listed with power 9 instead
    // of being merged. Without one it does nothing.
    manager->RemoveEffectOfType(EffectType::Frozen, nullptr);
    auto frozen = Frozen(9);
    zero = engine::Time().time();
    frozen->GainPower(1);
    RunFor(c.after, 0.25f);
    c.interrupt(frozen);
    // Must hold at once, not at the next frame. A creature that was switched off may still list
    // the effect, so its flag has to be cleared too.
    EXPECT_FALSE(manager->HasWorkingEffect()) << c.what;
    // Long enough to outlast both waits, so a leftover step of the sequence would add a line or a
    // warning.
    RunFor(3, 0.25f);
    EXPECT_FALSE(frozen->IsWorking) << c.what;
    EXPECT_EQ(Sequence(), c.sequence) << c.what;
  }
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("Failed to remove"))));
}

}  // namespace
}  // namespace wx
