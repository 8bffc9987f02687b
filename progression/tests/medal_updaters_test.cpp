/*
 * Tests the updaters that turn what happens in a duel into medal points. An updater holds filters,
 * such as game modes, creature behaviours, element or reason, and raises the points of its medals
 * for events that pass them. Some tests call the event method of a bare updater with inputs built
 * by hand; others use the scene component, which receives the creatures' events and passes them on
 * to its lists of updaters. Casts and effect lifetimes also keep a running count inside the
 * updater, of which the medal keeps the highest value.
 */
#include "progression/medal_updaters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "duel/tests/match_test.h"
#include "duel/tests/runtime_game_context.h"
#include "persistence/document/save_file.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_heal.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using Reason = EffectChangeReason::ReasonType;
using Usage = MedalsUpdaterBase::IntChecker::Usage;

class MedalUpdatersTest : public duel_test::MatchTest {
 protected:
  MedalUpdatersTest() {
    world().resources().CreateAt<SaveFile>("Save/save", "save");
    duel_test::CreateRuntimeGameContext(world().resources());
    // Set before the tick so that no round starts by itself; the tests decide when a round begins
    // and which number it has.
    rounds->SetAutoPlayOnStart(false);
    Tick();
  }
  Medal* MakeMedal(const std::string& name, int max = 1000) {
    auto* medal = world().resources().Create<Medal>(name);
    // The maximum is far above what the tests reach, so the limit on points cannot hide an extra
    // count.
    medal->maxProgressPoints = max;
    medal->reportProgressEnabled = false;
    return medal;
  }
  // A cast of the spell at power 3 + bonus, by the player unless told.
  CreatureActionCastSpell* Cast(int bonusPower, Creature* caster = nullptr) {
    if (!caster) caster = player;
    auto* action = Make("cast", caster->gameObject())->AddComponent<CreatureActionCastSpell>();
    action->spellInfo = std::make_shared<SpellCastInfo>(caster, caster->opponent.get(), fireball, bonusPower);
    return action;
  }
  std::shared_ptr<EffectChangeReason> SpellReason() {
    // The enemy casts on the player here. Tests that need another kind of reason build it from its
    // type alone.
    return std::make_shared<EffectChangeReason>(std::make_shared<SpellCastInfo>(enemy, player, fireball, 0));
  }

  VsGameRoundController* rounds = MakeRoundController();
  SpellSetting* fireball = flame;
  Medal* medal = MakeMedal("medal");
};

TEST_F(MedalUpdatersTest, ARunOfCastsCountsItsPowersWithinARound) {
  MedalsUpdaterSpellCast updater;
  updater.medals = {medal};
  updater.countPointsScope = MedalsUpdaterSpellCast::CountPointsScope::Round;
  updater.power.usage = Usage::AsPoints;
  rounds->roundNumber->SetValue(1);
  std::vector<int> seen;
  for (int bonus : {0, 1, 2}) {
    updater.OnSpellCast(Cast(bonus));
    seen.push_back(medal->ProgressPoints());
  }
  // The powers 3, 4 and 5 add up within the round: 3, 3 + 4 = 7, 7 + 5 = 12.
  EXPECT_EQ(seen, (std::vector<int>{3, 7, 12}));
  // A new round number starts a new run, so the count falls to 3, while the medal stays at 12
  // because it holds the best run and not the sum of runs.
  rounds->roundNumber->SetValue(2);
  updater.OnSpellCast(Cast(0));
  EXPECT_EQ(updater.countPoints, 3);
  EXPECT_EQ(medal->ProgressPoints(), 12);
}

TEST_F(MedalUpdatersTest, ACastOutsideTheRangeFailsAndBreaksTheRun) {
  MedalsUpdaterSpellCast updater;
  updater.medals = {medal};
  updater.countPointsScope = MedalsUpdaterSpellCast::CountPointsScope::Game;
  updater.power.usage = Usage::RangeCheck;
  // The casts have power 5 and 6, both within the range, and the lower end itself counts. Under a
  // range check each cast is worth one point whatever its power.
  updater.power.range = ClampRangeInt(5, 7);
  updater.OnSpellCast(Cast(2));
  updater.OnSpellCast(Cast(3));
  EXPECT_EQ(updater.countPoints, 2);
  // Power 4 lies below the range, so the run is reset to 0 and not merely left as it is; the medal
  // keeps its 2.
  updater.OnSpellCast(Cast(1));
  EXPECT_EQ(updater.countPoints, 0);
  EXPECT_EQ(medal->ProgressPoints(), 2);

  // Only the listed behaviours count: the player's creature is played remotely here.
  updater.creatureBehaviourTypes = {CreatureBehaviourType::LocalPlayer};
  // Power 5 is within the range, so it is the behaviour filter alone that keeps the count at 0.
  updater.OnSpellCast(Cast(2));
  EXPECT_EQ(updater.countPoints, 0);
}

TEST_F(MedalUpdatersTest, AnEffectsLifeIsCountedInRoundEndsAndANewEffectStartsAgain) {
  MedalsUpdaterEffectLifeTime updater;
  updater.medals = {medal};
  updater.effectType = EffectType::Barrier;
  const auto reason = SpellReason();
  player->Effects()->ApplyEffect(std::make_shared<EffectBarrier>(9), player, reason);
  std::vector<int> lives;
  for (int round = 0; round < 3; ++round) {
    // Each round end that finds the effect on the creature adds one to its life.
    updater.OnCreatureRoundEnded(player);
    lives.push_back(updater.effectOfTypeLifeTime);
  }
  EXPECT_EQ(lives, (std::vector<int>{1, 2, 3}));
  player->Effects()->RemoveEffectOfType(EffectType::Barrier, reason);
  // Same type and power, but another effect object. No round ended without a barrier, so it is the
  // object and not the type that the life belongs to; the count restarts at 1 and the medal keeps
  // 3.
  player->Effects()->ApplyEffect(std::make_shared<EffectBarrier>(9), player, reason);
  updater.OnCreatureRoundEnded(player);
  EXPECT_EQ(updater.effectOfTypeLifeTime, 1);
  EXPECT_EQ(medal->ProgressPoints(), 3);
}

TEST_F(MedalUpdatersTest, TheSceneComponentAddsTheHitPointsActuallyLostAndHealed) {
  auto* updaters = Make("medals")->AddComponent<UpdateMedalsInGame>();
  Medal* damage = MakeMedal("damage");
  Medal* heal = MakeMedal("heal");
  // The lists are plain values, and each updater in them has its own medals and filters.
  updaters->hpDamageUpdaters.resize(1);
  updaters->hpDamageUpdaters[0].medals = {damage};
  updaters->hpHealUpdaters.resize(1);
  updaters->hpHealUpdaters[0].medals = {heal};

  const auto hit = std::make_shared<EffectDamage>(8, ElementType::Fire, HitTypes::BasicHit);
  player->ApplyDamage(8, hit, SpellReason(), 0);
  EXPECT_EQ(damage->ProgressPoints(), 8);
  const auto cure = std::make_shared<EffectHeal>(20, 0.f, HealTypes::BasicHeal);
  // The cure offers 20, but only the 8 points lost before can come back, so 8 are counted.
  player->HealHP(20, cure, SpellReason());
  EXPECT_EQ(heal->ProgressPoints(), 8);
  // No source effect: nothing.
  player->ApplyDamage(2, nullptr, SpellReason(), 0);
  EXPECT_EQ(damage->ProgressPoints(), 8);

  // Disabled, and safe against a destroyed creature.
  updaters->gameObject()->SetActive(false);
  // The hit would count if the component were active; the total staying at 8 shows that it no
  // longer listens.
  player->ApplyDamage(3, hit, SpellReason(), 0);
  EXPECT_EQ(damage->ProgressPoints(), 8);
  updaters->gameObject()->SetActive(true);
  engine::DestroyImmediate(enemy->gameObject());
  // Nothing is checked after this: the component has to let go of its creatures with one of them
  // already gone, and getting through that is the test.
  updaters->gameObject()->SetActive(false);
}

TEST_F(MedalUpdatersTest, AnOperationCountsWhenOfTheKindAndOverATileOfTheElement) {
  MedalsUpdaterDoOperation updater;
  updater.medals = {medal};
  updater.operationTypes = {CreatureOperation::OperationType::Generate};
  updater.containAnyElements = {ElementType::Fire};
  struct Case {
    CreatureOperation::OperationType type;
    std::vector<int> tiles;  // 0 to 3 are fire, 4 and 5 water
    int points;
  };
  // The points are running totals of one medal. Only the second row adds to it, since one fire
  // tile among others is enough. The swap has fire tiles but is of the wrong kind, and neither an
  // empty list nor index 99 yields a fire tile.
  const Case cases[] = {{CreatureOperation::OperationType::Generate, {4, 5}, 0},
                        {CreatureOperation::OperationType::Generate, {3, 4}, 1},
                        {CreatureOperation::OperationType::Swap, {0, 1}, 1},
                        {CreatureOperation::OperationType::Generate, {}, 1},
                        {CreatureOperation::OperationType::Generate, {99}, 1}};
  for (const Case& c : cases) {
    auto operation = std::make_shared<CreatureOperation>();
    operation->creature = player;
    operation->operationType = c.type;
    operation->elementIndexes = c.tiles;
    updater.OnOperationStarted(operation);
    EXPECT_EQ(medal->ProgressPoints(), c.points) << c.tiles.size();
  }
}

TEST_F(MedalUpdatersTest, EffectWorkNeedsItsTypeListedAndEffectPowerKeepsTheHighest) {
  const auto barrier = std::make_shared<EffectBarrier>(4);
  player->Effects()->ApplyEffect(barrier, player, SpellReason());
  MedalsUpdaterEffectWork work;
  work.medals = {medal};
  EffectWorkInfo info;
  info.positive = false;
  work.OnEffectWorked(barrier, &info);
  // An empty list of working types lets nothing through, the opposite of the game modes and
  // creature behaviours, where an empty list lets everything through.
  EXPECT_EQ(medal->ProgressPoints(), 0) << "no working type listed";
  work.workingEffectTypes = {EffectType::Barrier};
  // The flag in the info is false, so a checker set to True turns the event away and one set to
  // False accepts it.
  work.positive = MedalsUpdaterBase::FlagChecker::True;
  work.OnEffectWorked(barrier, &info);
  EXPECT_EQ(medal->ProgressPoints(), 0);
  work.positive = MedalsUpdaterBase::FlagChecker::False;
  work.OnEffectWorked(barrier, &info);
  EXPECT_EQ(medal->ProgressPoints(), 1);

  Medal* reached = MakeMedal("reached");
  MedalsUpdaterEffectPower power;
  power.medals = {reached};
  power.effectType = EffectType::Barrier;
  power.power.usage = Usage::AsPoints;
  // What counts is the power the effect has now, 4, not the change of 1 that is passed in.
  power.OnEffectPowerChanged(barrier, 1);
  barrier->LosePower(2);
  // The power has dropped to 2, and the lower value does not replace the 4 already reached.
  power.OnEffectPowerChanged(barrier, -2);
  EXPECT_EQ(reached->ProgressPoints(), 4);
}

TEST_F(MedalUpdatersTest, EmptyFiltersCountBothCreaturesAndTheGameModesFilterTheMode) {
  struct Case {
    std::vector<GameMode> gameModes;
    std::vector<CreatureBehaviourType> behaviours;
    GameMode playing;
    int playerPoints;  // after a cast by the player
    int bothPoints;    // after a cast by each side
  };
  // The last two rows show that both creatures are played remotely in this match: LocalPlayer
  // matches neither side, RemotePlayer matches both. With several game modes listed, one match is
  // enough.
  const Case cases[] = {
      {{}, {}, GameMode::AiVs, 1, 2},
      {{GameMode::Story}, {}, GameMode::AiVs, 0, 0},
      {{GameMode::Story, GameMode::Encounter}, {}, GameMode::Encounter, 1, 2},
      {{}, {CreatureBehaviourType::LocalPlayer}, GameMode::AiVs, 0, 0},
      {{}, {CreatureBehaviourType::RemotePlayer}, GameMode::AiVs, 1, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    GameContext::SetGameMode(c.playing);
    // A name of its own for each case keeps saved points from carrying over. The number is
    // advanced here, so the messages below count the cases from 1 and the names from 0.
    Medal* counted = MakeMedal("counted " + std::to_string(n++));
    MedalsUpdaterSpellCast updater;
    updater.medals = {counted};
    updater.gameModes = c.gameModes;
    updater.creatureBehaviourTypes = c.behaviours;
    updater.OnSpellCast(Cast(0, player));
    EXPECT_EQ(counted->ProgressPoints(), c.playerPoints) << "case " << n;
    // The same updater and medal go on from the player's cast, so the last column is the sum for
    // both sides.
    updater.OnSpellCast(Cast(0, enemy));
    EXPECT_EQ(counted->ProgressPoints(), c.bothPoints) << "case " << n;
  }
}

TEST_F(MedalUpdatersTest, CastsMadeWhileTheRoundChangesCountOnlyWhenTheUpdaterSaysSo) {
  Medal* ignoring = MakeMedal("ignoring");
  Medal* counting = MakeMedal("counting");
  MedalsUpdaterSpellCast ignoringUpdater;
  ignoringUpdater.medals = {ignoring};
  MedalsUpdaterSpellCast countingUpdater;
  countingUpdater.medals = {counting};
  // The other updater leaves this flag alone, which shows that ignoring such casts is the default.
  countingUpdater.ignoreSpellWhileChangingRound = false;
  bool changing = false;
  // A cast at the start of the player's round, as an arena's skill makes it.
  rounds->RoundChanged.Add([&](VsGameRoundController* controller) {
    // Noted inside the handler and asserted later: without proof that the round was changing at
    // this moment, the 0 expected below would say nothing about the flag.
    changing = controller->IsChangingRound();
    CreatureActionCastSpell* cast = Cast(0, enemy);
    ignoringUpdater.OnSpellCast(cast);
    countingUpdater.OnSpellCast(cast);
  });
  rounds->StartRoundFor(player);
  // The round change takes time, so the clock must run both for the handler to be called and for
  // the change to be over before the last cast.
  RunFor(3);
  ASSERT_TRUE(changing);
  EXPECT_EQ(ignoring->ProgressPoints(), 0);
  EXPECT_EQ(counting->ProgressPoints(), 1);
  // Within the round, both count.
  ASSERT_FALSE(rounds->IsChangingRound());
  ignoringUpdater.OnSpellCast(Cast(0));
  EXPECT_EQ(ignoring->ProgressPoints(), 1);
}

TEST_F(MedalUpdatersTest, EffectChangesCountForTheCreatureThatGainsOrLosesTheEffectByItsReason) {
  auto* updaters = Make("medals")->AddComponent<UpdateMedalsInGame>();
  Medal* applied = MakeMedal("applied");
  Medal* removed = MakeMedal("removed");
  Medal* bySpell = MakeMedal("by spell");
  updaters->effectApplyStartedUpdaters.resize(2);
  updaters->effectApplyStartedUpdaters[0].medals = {applied};
  updaters->effectApplyStartedUpdaters[1].medals = {bySpell};
  // This updater shares the event with the unfiltered one before it, so the difference between
  // their medals comes from the reason alone.
  updaters->effectApplyStartedUpdaters[1].changeReasonTypes = {Reason::Spell};
  updaters->effectRemovedUpdaters.resize(1);
  updaters->effectRemovedUpdaters[0].medals = {removed};
  updaters->effectRemovedUpdaters[0].changeReasonTypes = {Reason::TimeElapse};

  const auto byTime = std::make_shared<EffectChangeReason>(Reason::TimeElapse);
  player->Effects()->ApplyEffect(std::make_shared<EffectBarrier>(3), enemy, SpellReason());
  enemy->Effects()->ApplyEffect(std::make_shared<EffectBarrier>(3), player, byTime);
  // The enemy already has a barrier, so this one merges into it and still counts. That makes three
  // applications, two of them by a spell.
  enemy->Effects()->ApplyEffect(std::make_shared<EffectBarrier>(2), player, SpellReason());
  EXPECT_EQ(applied->ProgressPoints(), 3) << "every application, a merge too, of either creature";
  EXPECT_EQ(bySpell->ProgressPoints(), 2);

  player->Effects()->RemoveEffectOfType(EffectType::Barrier, SpellReason());
  EXPECT_EQ(removed->ProgressPoints(), 0) << "removed by a spell";
  // Only the removal for elapsed time passes this updater's reason filter, so the count goes from
  // 0 to 1 here and not at the removal by a spell.
  enemy->Effects()->RemoveEffectOfType(EffectType::Barrier, byTime);
  EXPECT_EQ(removed->ProgressPoints(), 1);
}

}  // namespace
}  // namespace wx
