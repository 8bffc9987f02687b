/*
 * Plays spell casts through the player's action queue in simulated time and checks the order in
 * which events come. The fixture's handlers write the queue's events and the player's RoundEnded
 * into one shared journal, so the order between cast, queue and round events can be compared as a
 * single list. Tests queue actions, mostly through Cast, advance the clock with RunFor or Tick,
 * and then read the journal, the queue's state and the logged warnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/tests/duel_test.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The player's queue, its casts and the round's end, written down in order.
class ActionQueueTest : public duel_test::DuelTest {
 protected:
  // The member initializers below have run before this body, so queue is already bound. These
  // handlers are also added before those of a test, which can matter for the order of notes within
  // one raise.
  ActionQueueTest() {
    queue.SpellConjureStarted.Add([this](CreatureActionController*, CreatureActionCastSpell* a) {
      Note("conjure " + a->spellInfo->Spell()->name());
    });
    queue.SpellCastReady.Add(
        [this](CreatureActionController*, CreatureActionCastSpell*, int n) { Note("ready " + std::to_string(n)); });
    queue.SpellCast.Add([this](CreatureActionController*, CreatureActionCastSpell*) { Note("cast"); });
    queue.SpellContinuousCast.Add(
        [this](CreatureActionController*, CreatureActionCastSpell*) { Note("continuous cast"); });
    queue.SpellCastEnd.Add([this](CreatureActionController*, CreatureActionCastSpell* a) {
      Note("end " + a->spellInfo->Spell()->name());
    });
    queue.AllActionsEnded.Add([this](CreatureActionController*) { Note("AllActionsEnded"); });
    player->RoundEnded.Add([this](Creature*) { Note("RoundEnded"); });
  }
  void Note(const std::string& line) { journal.push_back(line); }
  // The static cast holds only while the queue's last action is the cast just queued, so the queue
  // must not be instant: there the cast would be over before LastAction is asked.
  CreatureActionCastSpell* Cast(SpellSetting* spell) {
    player->CastSpell(spell, 0);
    return static_cast<CreatureActionCastSpell*>(queue.LastAction());
  }

  CreatureActionController& queue = player->ActionController();
  SpellSetting* sword = MakeSpell("sword");
  SpellSetting* shield = MakeSpell("shield", TacticsType::Defence);
  std::vector<std::string> journal;
};

TEST_F(ActionQueueTest, AnEmptyQueueIsComplete) {
  EXPECT_TRUE(queue.AllComplete());
  EXPECT_EQ(queue.LastAction(), nullptr);
  EXPECT_FALSE(queue.IsDoingAction());
  queue.DoTheOldestAction();
  // Neither call may crash, and the two together must log exactly one warning.
  queue.AddAction(nullptr);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("No action to do."));
}

TEST_F(ActionQueueTest, TwoCastsQueuedInOneFramePlayOneAfterTheOther) {
  CreatureActionCastSpell* first = Cast(sword);
  CreatureActionCastSpell* second = Cast(shield);
  EXPECT_EQ(first->gameObject()->name(), "CreatureActionCastSpell");
  EXPECT_EQ(first->transform()->parent(), player->transform());
  EXPECT_EQ(first->Target, enemy);
  EXPECT_EQ(second->Target, player);
  EXPECT_EQ(queue.ActionsCount(), 2);
  EXPECT_TRUE(first->IsExecuting());
  EXPECT_FALSE(second->IsExecuting());
  // The second starts inside the raise of the first's end, before the handlers added after the queue's.
  second->Started.Add([&](RoutineCommandBehavior*) { Note("second started"); });
  first->Ended.Add([&](RoutineCommandBehavior*) { Note("first ended"); });

  RunFor(5, 0.05f);
  // The second action starts within the first one's end, yet its conjuring is noted only after
  // "first ended". The round ends once, after both casts, and just before AllActionsEnded.
  EXPECT_THAT(journal, ElementsAre("conjure sword", "ready 1", "cast", "end sword", "second started", "first ended",
                                   "conjure shield", "ready 1", "cast", "end shield", "RoundEnded", "AllActionsEnded"));
  EXPECT_TRUE(queue.AllComplete());
}

TEST_F(ActionQueueTest, ACastSplitByPowerRaisesOneCastAndThenContinuousCasts) {
  // The line from (1, 1) to (7, 7) gives as many casts as the power: power 3 gives "ready 3", then
  // one cast and two continuous casts.
  sword->castsByPower = engine::AnimationCurve::Linear(1, 1, 7, 7);
  Cast(sword);  // power 3
  RunFor(5, 0.05f);
  EXPECT_THAT(journal, ElementsAre("conjure sword", "ready 3", "cast", "continuous cast", "continuous cast",
                                   "end sword", "RoundEnded", "AllActionsEnded"));
}

TEST_F(ActionQueueTest, TheActionsObjectLivesATenthOfASecondAfterItsBody) {
  engine::Ref<engine::GameObject> object = Cast(sword)->gameObject();
  while (!queue.AllComplete()) Tick(0.01f);
  // 0.08 seconds stay below the tenth and the next 0.04 make 0.12, just past it. The steps of 0.01
  // keep the moment of completion precise enough for such narrow bounds.
  RunFor(0.08f, 0.01f);
  EXPECT_TRUE(object);
  RunFor(0.04f, 0.01f);
  EXPECT_FALSE(object);
}

TEST_F(ActionQueueTest, AnInstantQueuePlaysAWholeCastWithinTheCall) {
  queue.SetInstant(true);
  auto* action = queue.CreateAction<CreatureActionCastSpell>(enemy);
  // The action is built by hand so that its object can be held before AddAction, which plays the
  // cast to its end before it returns.
  action->spellInfo = std::make_shared<SpellCastInfo>(player, enemy, sword, 0);
  engine::Ref<engine::GameObject> object = action->gameObject();
  queue.AddAction(action);
  EXPECT_TRUE(queue.AllComplete());
  EXPECT_THAT(journal, ElementsAre("conjure sword", "ready 1", "cast", "end sword", "RoundEnded", "AllActionsEnded"));
  // Even an instant action's object outlives the call that ran it; it is gone after the next tick.
  EXPECT_TRUE(object);
  Tick();
  EXPECT_FALSE(object);
  // An action keeps the value it was queued with.
  queue.SetInstant(false);
  EXPECT_FALSE(Cast(sword)->Instant);
}

TEST_F(ActionQueueTest, TheCastWaitsForTheTargetsWorkingEffects) {
  auto shieldEffect = std::make_shared<Effect>(EffectType::Shield, EffectDurationType::Temporary, 3);
  enemy->Effects()->ApplyEffect(shieldEffect, player, nullptr);
  // The flag is set by hand and stays set until the test clears it, so the cast is held open for
  // the whole three seconds, and a single tick after the clearing completes it.
  shieldEffect->IsWorking = true;
  Cast(sword);
  RunFor(3, 0.05f);
  EXPECT_FALSE(queue.AllComplete());
  shieldEffect->IsWorking = false;
  Tick();
  EXPECT_TRUE(queue.AllComplete());
}

// The round ends once, after the turns are gone and the last cast has ended, in either order.
TEST_F(ActionQueueTest, TheRoundEndsOnceWhenTheTurnsRunOutBeforeTheLastCastEnds) {
  Turns(player)->Execute();
  Cast(sword);
  Turns(player)->RemoveAllTurns();
  // The turns are gone but the cast is still queued, so the round has not ended. The conjuring is
  // not noted yet either, as it waits for a later frame.
  EXPECT_THAT(journal, ElementsAre());
  RunFor(3, 0.05f);
  EXPECT_THAT(journal, ElementsAre("conjure sword", "ready 1", "cast", "end sword", "RoundEnded", "AllActionsEnded"));
}

TEST_F(ActionQueueTest, TheRoundEndsOnceWhenTheTurnsRunOutAfterTheLastCastEnded) {
  Turns(player)->Execute();
  Cast(sword);
  RunFor(3, 0.05f);
  // With turns left, the emptied queue raises AllActionsEnded alone. Removing the turns then ends
  // the round at once, with no tick between.
  EXPECT_THAT(journal, ElementsAre("conjure sword", "ready 1", "cast", "end sword", "AllActionsEnded"));
  Turns(player)->RemoveTurnsByPriority(3);
  EXPECT_THAT(journal, ElementsAre("conjure sword", "ready 1", "cast", "end sword", "AllActionsEnded", "RoundEnded"));
}

TEST_F(ActionQueueTest, SkippingARoundWithoutTurnsOnlyWarns) {
  player->RoundSkipped.Add([this](Creature*) { Note("RoundSkipped"); });
  // No turns are being executed yet, so this call leaves only the warning; the single RoundSkipped
  // in the journal comes from the second call, after Execute.
  player->SkipRound();
  EXPECT_THAT(
      logs().Texts(engine::LogType::Warning),
      ElementsAre("Cannot skip round, TurnBasedBehaviour = Player turns (RemoteMageBehaviour), turns Left = 0"));
  Turns(player)->Execute();
  player->SkipRound();
  EXPECT_FALSE(Turns(player)->IsExecuting());
  EXPECT_THAT(journal, ElementsAre("RoundSkipped", "RoundEnded"));
}

TEST_F(ActionQueueTest, AnActionThatCannotRunIsDroppedAndTheQueueGoesOn) {
  auto* stuck = queue.CreateAction<CreatureActionCastSpell>(enemy);
  stuck->spellInfo = std::make_shared<SpellCastInfo>(player, enemy, sword, 0);
  // Disabled before it is queued, the action cannot start, and AddAction itself drops it: the
  // queue is complete again on return.
  stuck->SetEnabled(false);
  engine::Ref<engine::GameObject> stuckObject = stuck->gameObject();
  queue.AddAction(stuck);
  EXPECT_TRUE(queue.AllComplete());
  EXPECT_THAT(
      logs().Texts(engine::LogType::Warning),
      Contains("Action Action Player cast spell [sword p3] to Enemy cannot run: it is dropped from the queue."));
  Tick();
  EXPECT_FALSE(stuckObject);

  Cast(shield);
  RunFor(3, 0.05f);
  // The first RoundEnded and AllActionsEnded come from the drop, which empties the queue although
  // nothing was cast; the second pair follows the shield's real end.
  EXPECT_THAT(journal, ElementsAre("RoundEnded", "AllActionsEnded", "conjure shield", "ready 1", "cast", "end shield",
                                   "RoundEnded", "AllActionsEnded"));
}

TEST_F(ActionQueueTest, ARunningActionThatIsDisabledIsDroppedAndTheNextStarts) {
  CreatureActionCastSpell* first = Cast(sword);
  CreatureActionCastSpell* second = Cast(shield);
  int firstEnds = 0;
  first->Ended.Add([&](RoutineCommandBehavior*) { ++firstEnds; });
  // After 0.3 seconds the sword is being conjured but is not ready, which is why the journal holds
  // "conjure sword" and no "ready" for it.
  RunFor(0.3f, 0.05f);
  first->SetEnabled(false);
  EXPECT_TRUE(second->IsExecuting());
  EXPECT_EQ(queue.ActionsCount(), 1);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              Contains("Action Action Player cast spell [sword p3] to Enemy was stopped before its end: it is "
                       "dropped from the queue."));
  RunFor(3, 0.05f);
  // A dropped action never raises Ended, nor does the queue note "end sword", so code that waits
  // for either gets no call when an action is stopped this way.
  EXPECT_EQ(firstEnds, 0);
  EXPECT_THAT(journal, ElementsAre("conjure sword", "conjure shield", "ready 1", "cast", "end shield", "RoundEnded",
                                   "AllActionsEnded"));
}

TEST_F(ActionQueueTest, AnEndFromSomethingElseThanAnActionOnlyWarns) {
  // The handler is called directly with null as the source, and must log one warning.
  queue.HandleActionEnded(nullptr);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Source null is no CreatureAction!"));
}

}  // namespace
}  // namespace wx
