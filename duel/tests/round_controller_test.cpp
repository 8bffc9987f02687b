/*
 * Checks how a match passes rounds between two creatures: who starts, what happens in which order
 * and after which delay, and what stops the sequence. The controller starts a creature's round,
 * runs its round-start effects, waits until its turns are gone, runs its round-end effects and
 * changes to the next creature. The fixture subscribes to these steps and writes them into one
 * timed journal, which tests compare whole or by text alone. Some tests run frames through the
 * delays; others use instant mode, where the same chain finishes inside one call. Tests that start
 * rounds by hand first switch off automatic play.
 */
#include "duel/round_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_controller.h"
#include "duel/tests/match_test.h"
#include "duel/vs_game_number_sync.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_work_info.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using TurnType = CreatureTurnBasedBehaviour::TurnType;

// What happened in a match, and when.
struct Moment {
  // World time in seconds, read when the entry is written.
  float time;
  std::string what;
};

// A match of the two creatures at the round controller's default settings, with every step of
// the rounds written down with its time. Each creature carries a shield, which loses power at
// round start and at round end (no setting says otherwise).
class RoundTest : public duel_test::MatchTest {
 protected:
  // The members below are initialized before this body runs, so rounds already exists when the
  // listeners are attached. The name is copied into each listener, which keeps the entries
  // readable without asking the creature again.
  RoundTest() {
    rounds->logInfo = true;
    for (Creature* creature : {player, enemy}) {
      const std::string name = creature->name();
      creature->RoundStarted.Add([this, name](Creature*) { Note(name + " RoundStarted"); });
      creature->RoundStartEffectsExecuteStarted.Add([this, name](Creature*) { Note(name + " round-start effects"); });
      Turns(creature)->Stopped.Add([this, name](CreatureBehaviour*) { Note(name + " stopped"); });
      CreatureEffectsManager* effects = creature->Effects();
      effects->ApplyEffect(std::make_shared<Effect>(EffectType::Shield, EffectDurationType::Temporary, 5), creature,
                           nullptr);
      // Attached after the shield is applied, so only later changes are recorded. The text shows
      // the power after the change: a shield of 5 losing one point is written as "Shield (4) -1".
      effects->EffectPowerChanged.Add([this, name](CreatureEffectsManager*, std::shared_ptr<Effect> effect, int delta) {
        Note(name + " " + effect->ToString() + " " + std::to_string(delta));
      });
      effects->EffectWorked.Add([this, name](CreatureEffectsManager*, std::shared_ptr<Effect>, EffectWorkInfo info) {
        Note(name + " worked " + info.message + (info.positive ? " +" : " -"));
      });
    }
    rounds->RoundChanged.Add([this](VsGameRoundController*) { Note("RoundChanged"); });
    rounds->onRoundChanged.AddListener([this](int index) { Note("onRoundChanged(" + std::to_string(index) + ")"); });
    // Written only when the number changes. It rises when the player's turn comes round again, not
    // at the enemy's round, so the enemy's entries have no such line.
    rounds->roundNumber->ValueChanged.Add(
        [this](IntBehaviour* number, int) { Note("round " + std::to_string(number->Value())); });
  }
  void Note(const std::string& what) { journal.push_back({world().time().time(), what}); }
  // Frames of 50 ms up to that time, noting when the match starts playing.
  void RunUntil(float time) {
    // The small margin absorbs rounding in the summed frame times; without it a clock just short
    // of the target would run one frame too many.
    while (world().time().time() < time - 0.001f) {
      const bool wasPlaying = rounds->IsPlaying();
      Tick(0.05f);
      // No event is used for this step, so the flag is compared before and after each frame. Tests
      // that advance with RunFor() therefore have no "playing" entry.
      if (!wasPlaying && rounds->IsPlaying()) Note("playing");
    }
  }
  // Each moment within a frame of its expected time (the fixture's first frame aside), in order.
  void ExpectJournal(const std::vector<Moment>& expected) {
    // A different length ends this helper before the loop could index past the journal. It doesn't
    // end the calling test, whose later checks still run.
    ASSERT_EQ(journal.size(), expected.size()) << Describe();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(journal[i].what, expected[i].what) << Describe();
      // The tolerance is slightly more than one frame of 0.05 s, so a step may slip by one frame
      // but not by two.
      EXPECT_NEAR(journal[i].time, expected[i].time, 0.07f) << journal[i].what;
    }
  }
  std::string Describe() const {
    std::string text;
    for (const Moment& moment : journal) text += std::to_string(moment.time) + " " + moment.what + "\n";
    return text;
  }

  VsGameRoundController* rounds = MakeRoundController();
  std::vector<Moment> journal;
};

// From a stop to the next start takes 3 s: the player stops at 4.00, its round-end effects run at
// 5.00 after 1 s, and the enemy starts at 7.00 after the change's 2 s. Round-start effects come
// one frame after the start. The player's shield goes from 5 to 4 at round start, to 3 at round
// end and to 2 at its second start.
TEST_F(RoundTest, AMatchPlaysByItselfFromCreatureToCreatureWithTheTimedPhases) {
  RunUntil(4);
  Turns(player)->RemoveAllTurns();
  RunUntil(8);
  Turns(enemy)->RemoveAllTurns();
  RunUntil(11.2f);
  ExpectJournal({
      {1.05f, "playing"},  // the start's delay
      {3.05f, "Player RoundStarted"},  // the change's delay
      {3.05f, "RoundChanged"},
      {3.05f, "onRoundChanged(0)"},
      {3.05f, "round 1"},
      {3.10f, "Player round-start effects"},
      {3.10f, "Player Shield (4) -1"},
      {4.00f, "Player stopped"},
      {5.00f, "Player Shield (3) -1"},  // the round end's delay, then its effects
      {7.00f, "Enemy RoundStarted"},
      {7.00f, "RoundChanged"},
      {7.00f, "onRoundChanged(1)"},
      {7.05f, "Enemy round-start effects"},
      {7.05f, "Enemy Shield (4) -1"},
      {8.00f, "Enemy stopped"},
      {9.00f, "Enemy Shield (3) -1"},
      {11.00f, "Player RoundStarted"},
      {11.00f, "RoundChanged"},
      {11.00f, "onRoundChanged(0)"},
      {11.00f, "round 2"},
      {11.05f, "Player round-start effects"},
      {11.05f, "Player Shield (2) -1"},
  });
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Player (Creature) ExecuteEffectsOnRoundEnd"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Effects lose power at RoundStart"));
}

// The frozen enemy stops in the frame in which its round-start effects would have run, so its
// shield loses only the round-end point, from 5 to 4. Frozen drops from 2 to 1 at the same moment.
// The usual delays still apply: stopped at 7.05, effects at 8.05, next round at 10.05.
TEST_F(RoundTest, AFrozenCreatureGetsItsRoundButNoActionAndTheNextRoundFollows) {
  enemy->Effects()->ApplyEffect(std::make_shared<EffectFrozen>(2), enemy, nullptr);
  RunUntil(4);
  Turns(player)->RemoveAllTurns();
  // Drops the player's first round, including its stop at 4 s, so the expected list begins with
  // the round-end effects.
  journal.clear();
  RunUntil(10.2f);
  ExpectJournal({
      {5.00f, "Player Shield (3) -1"},
      {7.00f, "Enemy RoundStarted"},
      {7.00f, "RoundChanged"},
      {7.00f, "onRoundChanged(1)"},
      {7.05f, "Enemy worked Frozen -"},  // and no round-start effects
      {7.05f, "Enemy stopped"},
      {8.05f, "Enemy Shield (4) -1"},
      {8.05f, "Enemy Frozen (1) -1"},
      {10.05f, "Player RoundStarted"},
      {10.05f, "RoundChanged"},
      {10.05f, "onRoundChanged(0)"},
      {10.05f, "round 2"},
      {10.10f, "Player round-start effects"},
      {10.10f, "Player Shield (2) -1"},
  });
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "EnemyCannot do any action because of [Frozen] effect."));
}

TEST_F(RoundTest, ASecondPlayIsRefusedAndChangesNothing) {
  rounds->SetAutoPlayOnStart(false);
  rounds->Play();
  ASSERT_EQ(rounds->ChangingRoundTargetCreature(), player);
  rounds->Play();
  EXPECT_EQ(rounds->ChangingRoundTargetCreature(), player);
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "IsPlaying, Cannot Play again."));
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "Start round for default creature Player (Creature), id = 0, index = 0"));
  // Just over the 2 s of one round change, counted from the first Play().
  RunFor(2.2f);
  EXPECT_EQ(rounds->CurrentCreature(), player);
  EXPECT_EQ(rounds->roundNumber->Value(), 1);
}

TEST_F(RoundTest, ARoundStartedDuringARoundChangeReplacesIt) {
  rounds->SetAutoPlayOnStart(false);
  rounds->StartRoundFor(enemy);
  // Half of the 2 s change delay, so the enemy's round is pending but hasn't begun. No enemy entry
  // may reach the journal afterwards.
  RunFor(1);
  rounds->StartRoundFor(player);
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "IsChangingRound, StopChangingRound before StartRoundFor Player (Creature)"));
  EXPECT_EQ(rounds->ChangingRoundTargetCreature(), player);
  RunFor(2.2f);
  EXPECT_EQ(rounds->CurrentCreature(), player);
  EXPECT_FALSE(Turns(enemy)->IsExecuting());
  EXPECT_THAT(journal, ElementsAre(Field(&Moment::what, "Player RoundStarted"), Field(&Moment::what, "RoundChanged"),
                                   Field(&Moment::what, "onRoundChanged(0)"), Field(&Moment::what, "round 1"),
                                   Field(&Moment::what, "Player round-start effects"),
                                   Field(&Moment::what, "Player Shield (4) -1")));
}

// SetupRoundFor() puts a creature in its round without the change delay. RoundStarted fires, but
// there is no RoundChanged, no round count and no round-start effect, as the short journal at the
// end shows. The requested 0 turns become 1, replacing the 3 the enemy would have had.
TEST_F(RoundTest, ARoundSetUpAtOnceHasAtLeastOneTurnAndNoRoundChange) {
  rounds->SetAutoPlayOnStart(false);
  rounds->SetupRoundFor(enemy, 0);
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  EXPECT_FALSE(rounds->IsChangingRound());
  EXPECT_EQ(Turns(enemy)->TurnsLeft(), 1);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("targetTurnsLeft (0) is clamped to min value 1."));
  EXPECT_TRUE(logs().Has(engine::LogType::Log,
                         "Creature Enemy (Creature) turnsLeft (3) != 1. Change turns left to match target."));

  rounds->SetupRoundFor(player, 5);  // the enemy stops without handing the round on
  EXPECT_EQ(rounds->CurrentCreature(), player);
  EXPECT_THAT(Turns(player)->TurnsOfTypes(), ElementsAre(5, 0, 0));
  EXPECT_FALSE(Turns(enemy)->IsExecuting());
  // A null creature is ignored. The 4 s that follow exceed the 3 s of round end plus change, so a
  // handover caused by the enemy's stop would have shown by then.
  rounds->SetupRoundFor(nullptr, 2);
  RunFor(4);
  EXPECT_EQ(rounds->CurrentCreature(), player);
  EXPECT_EQ(rounds->roundNumber->Value(), 0);
  EXPECT_THAT(journal, ElementsAre(Field(&Moment::what, "Enemy RoundStarted"), Field(&Moment::what, "Enemy stopped"),
                                   Field(&Moment::what, "Player RoundStarted")));
}

// A saved match is resumed by the creature that holds turns, as saved.
TEST_F(RoundTest, PlayResumesTheCreatureWithTurnsLeftAtOnce) {
  rounds->SetAutoPlayOnStart(false);
  rounds->roundNumber->SetValue(5);
  Turns(enemy)->SetTurnsOfType(TurnType::Default, 2);
  // Setting the round number to 5 has already written an entry. After clearing, the empty journal
  // proves that resuming announces no round and counts none.
  journal.clear();
  rounds->Play();
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  EXPECT_FALSE(rounds->IsChangingRound());
  EXPECT_EQ(Turns(enemy)->TurnsLeft(), 2);
  EXPECT_EQ(rounds->roundNumber->Value(), 5);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Instant setup round for Enemy (Creature), turns left = 2"));
}

// Each row removes one rule. In the third no id is 0, so index 0 picks the enemy; in the fourth
// neither value is 0 anywhere, so the first creature of the first faction is taken.
TEST_F(RoundTest, TheFirstRoundGoesToIdZeroElseIndexZeroElseTheFirstCreature) {
  struct Case {
    int playerId, playerIndex, enemyId, enemyIndex;
    Creature* expected;
  };
  const Case cases[] = {
      {0, 0, 1, 1, player},
      {1, 1, 0, 0, enemy},
      {3, 1, 4, 0, enemy},
      {3, 2, 4, 1, player},
  };
  for (const Case& c : cases) {
    Creature* expected = c.expected;
    player->id = c.playerId;
    player->index = c.playerIndex;
    enemy->id = c.enemyId;
    enemy->index = c.enemyIndex;
    // A new controller per case, since a second Play() on one that is playing is refused.
    auto* fresh = Make("rounds")->AddComponent<VsGameRoundController>();
    fresh->factions = {{{player}}, {{enemy}}};
    fresh->SetInstant(true);
    fresh->Play();
    EXPECT_EQ(fresh->CurrentCreature(), expected) << c.playerId << c.playerIndex << c.enemyId << c.enemyIndex;
    // Both are stopped so that the next case doesn't begin with a creature still in its round.
    Turns(player)->Stop();
    Turns(enemy)->Stop();
  }
  auto* empty = Make("rounds")->AddComponent<VsGameRoundController>();
  empty->Play();
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Cannot Play. Failed to find defaultCreature"));
}

TEST_F(RoundTest, AnAllDeadFactionIsTheResultAndNoRoundStartsAnyMore) {
  rounds->SetAutoPlayOnStart(false);
  EXPECT_FALSE(rounds->HasGameResult());
  // A faction without creatures has nobody alive and so counts as all dead, which is enough for a
  // result.
  rounds->factions.push_back({});
  EXPECT_TRUE(rounds->HasGameResult());
  rounds->StartRoundFor(player);
  EXPECT_FALSE(rounds->IsPlaying());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "HasGameResult, Cannot StartRoundFor Player (Creature)"));
  rounds->factions.pop_back();
  enemy->Stats()->Kill();
  EXPECT_TRUE(rounds->HasGameResult());
}

// No frame runs in this test, so every value must be final when the call returns. RemoveAllTurns()
// alone carries the player's round-end effects (4 to 3), the change and the enemy's round-start
// effects (5 to 4).
TEST_F(RoundTest, InInstantModeARoundChangeEndsWithinTheCall) {
  rounds->SetInstant(true);
  rounds->StartRoundFor(player);
  EXPECT_EQ(rounds->CurrentCreature(), player);
  EXPECT_FALSE(rounds->IsChangingRound());
  EXPECT_FALSE(rounds->IsExecutingEffects());
  EXPECT_EQ(player->Effects()->DurableEffects().front()->Power(), 4);  // its round-start effects ran
  Turns(player)->RemoveAllTurns();  // the enemy's round, at once
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  EXPECT_EQ(player->Effects()->DurableEffects().front()->Power(), 3);
  EXPECT_EQ(enemy->Effects()->DurableEffects().front()->Power(), 4);
}

TEST_F(RoundTest, ASingleCreatureEndingItsRoundStartsItsOwnNextRound) {
  rounds->SetInstant(true);
  rounds->factions = {{{player}}};
  // The factions were assigned directly, so the sequence is rebuilt by hand before the round
  // starts; otherwise it could still name the enemy as next.
  rounds->UpdateCreatureSequence();
  rounds->StartRoundFor(player);
  Turns(player)->RemoveAllTurns();
  EXPECT_EQ(rounds->CurrentCreature(), player);
  EXPECT_EQ(rounds->roundNumber->Value(), 2);
  EXPECT_TRUE(Turns(player)->IsExecuting());
}

TEST_F(RoundTest, ALoadedMatchPutsTheRoundWithTheCreatureThatHoldsTurns) {
  rounds->SetAutoPlayOnStart(false);
  rounds->OnMatchSaveDataLoaded();  // not playing: a later Play resumes
  EXPECT_FALSE(rounds->IsPlaying());
  rounds->SetInstant(true);
  rounds->StartRoundFor(player);
  rounds->OnMatchSaveDataLoaded();
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log,
                 "Don't need to SetupRoundFor Player (Creature). It's already in round and it's not changing round."));
  // The save was made in the enemy's round, with 2 turns left.
  Turns(player)->turnsOfTypes = {0, 0, 0};
  // Written straight into the arrays, as loaded data would be. The two turns sit in the last
  // entry, so the holder is found by turns of any type, not by the first entry alone.
  Turns(enemy)->turnsOfTypes = {0, 0, 2};
  rounds->OnMatchSaveDataLoaded();
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  EXPECT_EQ(Turns(enemy)->TurnsLeft(), 2);
  EXPECT_FALSE(Turns(player)->IsExecuting());
  // With no turns on either side there is nobody to give the round to, and the call only warns.
  Turns(enemy)->turnsOfTypes = {0, 0, 0};
  rounds->OnMatchSaveDataLoaded();
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("ResetRoundCreatureByTurnsLeft failed. No creature with turns left."));
}

// The sequence follows the faction index, not the order of the calls: the enemy is added first but
// comes second. A negative index or a null creature is dropped silently, while 64 is refused with
// a warning because the highest index is 63.
TEST_F(RoundTest, CreaturesAddedToFactionsAreFollowedOnce) {
  auto* fresh = Make("rounds")->AddComponent<VsGameRoundController>();
  fresh->SetInstant(true);
  fresh->AddCreatureToFaction(enemy, 1);
  fresh->AddCreatureToFaction(player, 0);
  fresh->AddCreatureToFaction(player, -1);
  fresh->AddCreatureToFaction(nullptr, 0);
  fresh->AddCreatureToFaction(enemy, 64);
  EXPECT_THAT(fresh->CreatureSequence(), ElementsAre(player, enemy));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Cannot add Enemy (Creature) to faction 64: a match has at most 64 factions"));
  fresh->StartRoundFor(player);
  fresh->logInfo = true;
  Turns(player)->RemoveAllTurns();
  EXPECT_EQ(fresh->CurrentCreature(), enemy);
  const auto lines = logs().Texts(engine::LogType::Log);
  // The player was passed in twice. Were its stop listened to twice, the enemy's round would be
  // started twice and this count would be 2.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start round for Enemy (Creature)"), 1);
}

// Neither component is given the controller; they find it themselves. With two factions the
// highest faction number is 1, and the enemy's round shows 1. Once the controller is destroyed,
// both the value and the maximum read 0.
TEST_F(RoundTest, TheNumbersForTheInterfaceAreTheCurrentFactionAndWhetherAMatchIsOn) {
  rounds->SetAutoPlayOnStart(false);
  auto* faction = Make("faction")->AddComponent<VsGameNumberSync>();
  auto* playing = Make("playing")->AddComponent<VsGameNumberSync>();
  playing->numberType = VsGameNumberSync::NumberType::IsPlaying;
  EXPECT_EQ(faction->MaxValueAsFloat(), 1);
  EXPECT_EQ(playing->MaxValueAsFloat(), 1);
  EXPECT_EQ(playing->ValueAsFloat(), 0);
  rounds->SetInstant(true);
  rounds->StartRoundFor(enemy);
  EXPECT_EQ(faction->ValueAsFloat(), 1);
  EXPECT_EQ(playing->ValueAsFloat(), 1);
  engine::DestroyImmediate(rounds->gameObject());
  EXPECT_EQ(faction->MaxValueAsFloat(), 0);
  EXPECT_EQ(faction->ValueAsFloat(), 0);
}

// Two creatures played by the test through the round controller: three swaps per round, each
// with a hit of 4, until the player's third round kills the enemy; then the player skips the rest.
TEST_F(RoundTest, AWholeMatchEndsWithAResultAndCannotBePlayedAgain) {
  // The refusals expected further down are logged even with this switched off.
  rounds->logInfo = false;
  int operations = 0;
  // The time limit keeps a match that reaches no result from looping forever; the assertion after
  // the loop then reports it.
  while (!rounds->HasGameResult() && world().time().time() < 60) {
    Tick(0.05f);
    Creature* current = rounds->CurrentCreature();
    // Skips frames that fall into delays or effects, so at most one operation is made per frame
    // and only by the creature whose round it is.
    if (!current || !Turns(current)->CanDoOperation()) continue;
    Consume(current, {4, 12});
    current->opponent->ApplyDamage(4);
    ++operations;
  }
  ASSERT_TRUE(rounds->HasGameResult());
  EXPECT_EQ(rounds->roundNumber->Value(), 3);
  EXPECT_EQ(player->Stats()->HpCurrent(), 6);
  EXPECT_TRUE(enemy->Stats()->Dead());
  // Two full rounds for each creature make 12 operations, and the player's third round adds 2
  // before the enemy dies. One turn is left, which SkipRound() uses up as operation 15.
  EXPECT_EQ(operations, 14);
  player->SkipRound();
  // Longer than the 3 s of round end plus change, so the attempt to start the enemy's round has
  // been made and refused by now.
  RunFor(5);
  EXPECT_EQ(rounds->OperationsCount(), 15);
  EXPECT_EQ(Detector(player)->LastOperation()->operationType, CreatureOperation::OperationType::SkipRound);
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "HasGameResult, Cannot StartRoundFor Enemy (Creature)"));
  EXPECT_EQ(rounds->CurrentCreature(), player);
  // The controller still counts as playing after the result, so this call is refused for that
  // reason and starts no round change.
  rounds->Play();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "IsPlaying, Cannot Play again."));
  EXPECT_FALSE(rounds->IsChangingRound());
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

}  // namespace
}  // namespace wx
