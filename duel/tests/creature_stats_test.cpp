/*
 * Drives one creature's hit points through damage, healing, kills, direct writes and a respawn,
 * and compares the events that come out with an expected list. The fixture listens to the player's
 * stats and to the messenger and writes what it hears as text into one journal, so a test checks
 * the order of events as well as their values. Calls go in through the creature or straight to its
 * stats. Delayed effects need RunFor to move the clock before their results can be read. The last
 * test adds a round controller, because a respawn also costs the creature its round.
 */
#include "duel/creature_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "duel/tests/duel_test.h"
#include "framework/messaging/messenger.h"
#include "rules/effects/creature_effects_manager.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every event of one creature's stats, as text, in order.
class StatsTest : public duel_test::DuelTest {
 protected:
  // The base constructor has already ticked by now, so nothing raised while the stats start gets
  // into the journal.
  StatsTest() {
    stats->Damaged.Add([this](CreatureStats*, int amount, auto, auto) {
      events.push_back("Damaged(" + std::to_string(amount) + ")");
    });
    stats->Healed.Add(
        [this](CreatureStats*, int amount, auto, auto) { events.push_back("Healed(" + std::to_string(amount) + ")"); });
    stats->DamageShaked.Add([this](float shake) { events.push_back("DamageShaked(" + engine::ToText(shake) + ")"); });
    stats->Killed.Add([this](CreatureStats*) { events.push_back("Killed"); });
    stats->FakeKilled.Add([this](CreatureStats*) { events.push_back("FakeKilled"); });
    stats->Respawned.Add([this](CreatureStats*) { events.push_back("Respawned"); });
    Messenger::AddListener(
        CreatureStats::MessageKilled,
        [this](const std::any& data) {
          // any_cast on a pointer gives null for a payload of another type instead of throwing, so
          // a wrong payload or sender ends up in the journal and fails the comparison.
          const auto* sender = std::any_cast<engine::Ref<engine::Object>>(&data);
          events.push_back(sender && sender->get() == stats ? "creature_killed" : "creature_killed from elsewhere");
        },
        stats);
  }

  CreatureStats* stats = player->Stats();
  std::vector<std::string> events;
};

TEST_F(StatsTest, ACreatureNobodyConfiguredStartsWithFullHitPoints) {
  EXPECT_EQ(stats->HpCurrent(), 30);
  EXPECT_EQ(stats->ToString(), "HP: 30/30");
  stats->SetHpCurrent(7);
  EXPECT_EQ(stats->ToString(), "HP: 07/30");
}

TEST_F(StatsTest, DamageIsCutToTheHitPointsLeftAndKills) {
  // The event reports what was taken, not what was asked: of 50 only the 30 left count.
  player->ApplyDamage(50);
  EXPECT_EQ(stats->HpCurrent(), 0);
  EXPECT_TRUE(stats->Dead());
  EXPECT_THAT(events, ElementsAre("Damaged(30)", "DamageShaked(1)", "Killed", "creature_killed"));
}

TEST_F(StatsTest, SilentDamageShakesWithZeroAndStillKills) {
  // The silent flag drops Damaged and turns the given intensity 1 into 0. KillSilently does the
  // same for the last 20, hence two equal entries before the death.
  stats->ApplyDamage(10, nullptr, nullptr, true, 1);
  EXPECT_EQ(stats->HpCurrent(), 20);
  stats->KillSilently();
  EXPECT_THAT(events, ElementsAre("DamageShaked(0)", "DamageShaked(0)", "Killed", "creature_killed"));
}

TEST_F(StatsTest, DamageThatCannotLandChangesNothing) {
  player->ApplyDamage(0);
  player->ApplyDamage(-4);
  stats->SetInvincible(true);
  player->ApplyDamage(5);
  stats->SetInvincible(false);
  // Setting hit points to 0 is itself a death and writes to the journal, which is therefore
  // emptied before the dead creature is hit.
  stats->SetHpCurrent(0);
  events.clear();
  player->ApplyDamage(5);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(StatsTest, KillOverridesInvincibilityWithoutDamageEvents) {
  stats->SetInvincible(true);
  // Invincible, the creature dies without Damaged or DamageShaked. The same call on a vulnerable
  // one reports 30 taken, as the muted death below shows.
  stats->Kill();
  EXPECT_EQ(stats->HpCurrent(), 0);
  EXPECT_THAT(events, ElementsAre("Killed", "creature_killed"));
}

TEST_F(StatsTest, AMutedDeathBroadcastsNothing) {
  stats->SetMuteMessageKilled(true);
  stats->Kill();
  EXPECT_THAT(events, ElementsAre("Damaged(30)", "DamageShaked(1)", "Killed"));
}

TEST_F(StatsTest, HealingAddsAtMostWhatIsMissingAndNeverRaisesTheDead) {
  stats->SetHpCurrent(25);
  player->HealHP(10);
  player->HealHP(10);  // full: nothing
  EXPECT_EQ(stats->HpCurrent(), 30);
  EXPECT_EQ(stats->CalculateHealResultAmount(10), 0);
  stats->SetHpCurrent(0);
  player->HealHP(10);
  EXPECT_EQ(stats->HpCurrent(), 0);
  EXPECT_THAT(events, ElementsAre("Healed(5)", "Killed", "creature_killed"));
}

TEST_F(StatsTest, LowAndNearDeathThresholdsOfThirtyHitPoints) {
  struct Case {
    int hp;
    bool low;
    bool nearDeath;
  };
  // With 30 in total, low starts at 9 and near death at 8, so 9 is low but not yet near death.
  for (const Case& c : {Case{10, false, false}, Case{9, true, false}, Case{8, true, true}}) {
    stats->SetHpCurrent(c.hp);
    EXPECT_EQ(stats->HpLow(), c.low) << c.hp;
    EXPECT_EQ(stats->NearDeath(), c.nearDeath) << c.hp;
  }
}

TEST_F(StatsTest, SettingHitPointsClampsAndAlwaysMarksThemSet) {
  stats->hpCurrentHasBeenSet = false;
  stats->SetHpCurrent(30);  // the value it has: no death check, still marked
  EXPECT_TRUE(stats->hpCurrentHasBeenSet);
  stats->SetHpCurrent(40);
  EXPECT_EQ(stats->HpCurrent(), 30);
  stats->SetHpCurrent(-5);
  EXPECT_EQ(stats->HpCurrent(), 0);
  EXPECT_THAT(events, ElementsAre("Killed", "creature_killed"));
}

TEST_F(StatsTest, HitPointsFromSettingsOrSavesSaturate) {
  stats->hpTotal = -3;
  stats->SetHpCurrent(5);
  EXPECT_EQ(stats->HpCurrent(), 0);
  stats->hpTotal = std::numeric_limits<int>::max();
  // Written straight to the field, since SetHpCurrent would clamp -5 to 0. The largest int minus
  // -5 does not fit an int, so HpLost stops at the maximum.
  stats->hpCurrent = -5;
  EXPECT_EQ(stats->HpLost(), std::numeric_limits<int>::max());
}

TEST_F(StatsTest, DelayedDamageAndHealingWaitTheirSeconds) {
  player->ApplyDamageDelayed(4, 0.5f, nullptr, nullptr, 2);
  player->HealHpDelayed(1, 1.0f, nullptr, nullptr);
  RunFor(0.45f);
  EXPECT_THAT(events, IsEmpty());
  // The clock now stands at 1.05 s, past both delays: 30 - 4 + 1 = 27.
  RunFor(0.6f);
  EXPECT_EQ(stats->HpCurrent(), 27);
  EXPECT_THAT(events, ElementsAre("Damaged(4)", "DamageShaked(2)", "Healed(1)"));
}

TEST_F(StatsTest, ADelayOrShakeThatIsNotANumberChangesNothingAndWarns) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  player->ApplyDamageDelayed(4, nan, nullptr, nullptr, 1);
  player->ApplyDamage(4, nullptr, nullptr, inf);
  player->HealHpDelayed(4, inf, nullptr, nullptr);
  RunFor(1);
  EXPECT_EQ(stats->HpCurrent(), 30);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Cannot apply damage 4 after NaN s with shake intensity 1",
                          "Cannot apply damage 4 with shake intensity Infinity", "Cannot heal 4 after Infinity s"));
}

// The creature dies in its own round, may respawn, and hands the round to its opponent.
TEST_F(StatsTest, ARespawningCreatureComesBackAfterThreeSecondsAndLosesItsRound) {
  VsGameRoundController* rounds = MakeRoundController();
  rounds->SetInstant(true);
  rounds->StartRoundFor(player);
  ASSERT_EQ(rounds->CurrentCreature(), player);
  player->Effects()->ApplyEffect(std::make_shared<Effect>(EffectType::Shield, EffectDurationType::Temporary, 2), enemy,
                                 nullptr);
  stats->SetCanRespawn(true);

  // Being able to respawn turns the death into FakeKilled, with neither Killed nor the broadcast.
  player->ApplyDamage(50);
  EXPECT_THAT(events, ElementsAre("Damaged(30)", "DamageShaked(1)", "FakeKilled"));
  stats->SetCanRespawn(false);  // read at the moment of death: the respawn still comes
  RunFor(2.9f);
  EXPECT_EQ(stats->HpCurrent(), 0);
  player->HealHP(5);  // fake-dead: no healing either
  // 2.9 + 0.2 = 3.1 s, just past the three seconds. The respawn refills the hit points, removes
  // the shield and passes the round on.
  RunFor(0.2f);

  EXPECT_EQ(stats->HpCurrent(), 30);
  EXPECT_THAT(player->Effects()->DurableEffects(), IsEmpty());
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  EXPECT_TRUE(enemy->Behaviour()->IsExecuting());
  EXPECT_THAT(events, ElementsAre("Damaged(30)", "DamageShaked(1)", "FakeKilled", "Respawned"));
}

}  // namespace
}  // namespace wx
