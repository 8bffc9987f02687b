// The creature's animation control: what its casts, hits, effects, deaths and round changes write
// into the model's animator, counted through a graph in which every trigger enters a state of its
// own whose clip calls back when it starts.
#include "presentation/creature_animator_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_stats.h"
#include "duel/tests/match_test.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/enum_names.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_frozen.h"
#include "rules/effects/effect_heal.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_shield.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using Controller = CreatureAnimatorController;

// Both creatures run the same graph, and `fired` counts by trigger name without telling the models
// apart. A count in a test is therefore the sum over player and enemy.
class CreatureAnimatorControllerTest : public duel_test::MatchTest {
 protected:
  static constexpr const char* kTriggers[] = {
      "Cast", "ContinuousCastTrigger", "Hit", "Heal", "PowerMaxReaction", "GotSpiky", "Dodge"};

  CreatureAnimatorControllerTest() {
    // Created in the constructor at the path the settings are kept under, so that they exist
    // before a test casts its first spell.
    world().resources().CreateAt<CreatureActionCastSpellSettings>(CreatureActionCastSpellSettings::kResourcePath,
                                                                  "cast_spell");
    graph = world().resources().Create<engine::AnimatorController>("mage");
    // The controller declares its own parameters on the graph, which keeps the names it writes and
    // those the tests read the same.
    Controller::AddParameters(*graph);
    const int base = graph->AddLayer("Base");
    graph->AddState(base, Controller::kIdlesState, nullptr);
    for (const char* trigger : kTriggers) {
      auto* clip = world().resources().Create<engine::AnimationClip>(trigger);
      // The event sits at time 0, so entering the state counts once however long it plays. The
      // name is copied into the callback, which runs long after this loop has ended.
      clip->AddEvent(0, [this, name = std::string(trigger)](engine::GameObject&) { ++fired[name]; });
      graph->AddState(base, trigger, clip);
      graph->AddTransition(base, "", trigger, {{engine::AnimatorController::ConditionMode::If, trigger, 0}}, 0);
    }
    graph->AddLayer(Controller::kConjureLayer, 0);
    playerAnimation = GiveModel(player);
    enemyAnimation = GiveModel(enemy);
  }
  // The animator gets its graph before the controller is added, so that the controller has a
  // working animator from its first moment on.
  Controller* GiveModel(Creature* creature) {
    engine::GameObject* model = Make(creature->name() + " model", creature->gameObject());
    model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(graph);
    return model->AddComponent<Controller>();
  }
  engine::Animator* Animator(Controller* controller) { return controller->MyAnimator(); }
  float Float(Controller* controller, const char* name) { return Animator(controller)->GetFloat(name); }
  bool Bool(Controller* controller, const char* name) { return Animator(controller)->GetBool(name); }
  // Plays a whole cast from start to end. The curve is constant, so the number of casts does not
  // depend on the power. The loop gives up after 200 frames of 0.125 s, that is 25 s, so a cast
  // that hangs fails the test instead of blocking it. The last tick lets the animators take up
  // what the end of the cast wrote.
  void Cast(SpellCastActionTypes action, int casts) {
    flame->castAction = action;
    flame->castsByPower = engine::AnimationCurve::Constant(1, 7, static_cast<float>(casts));
    player->CastSpell(std::make_shared<SpellCastInfo>(player, enemy, flame, 0));
    for (int frame = 0; frame < 200 && !player->ActionController().AllComplete(); ++frame) Tick(0.125f);
    Tick();
  }
  // The enemy is the source whichever creature is hit, itself included. The tick is needed because
  // a trigger is counted when the animator enters its state, not when it is set.
  void Apply(Creature* creature, std::shared_ptr<Effect> effect) {
    creature->Effects()->ApplyEffect(effect, enemy,
                                     std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::Spell));
    Tick();
  }

  engine::AnimatorController* graph;
  Controller* playerAnimation;
  Controller* enemyAnimation;
  std::map<std::string, int> fired;
};

TEST_F(CreatureAnimatorControllerTest, CastsFireOnceAndEachLaterCastOnceMore) {
  // Three casts make one Cast for the first and one ContinuousCastTrigger for each of the other
  // two.
  Cast(SpellCastActionTypes::Barrier, 3);
  EXPECT_EQ(fired["Cast"], 1);
  EXPECT_EQ(fired["ContinuousCastTrigger"], 2);
  EXPECT_EQ(Float(playerAnimation, "CastActionType"), 9);
  EXPECT_EQ(Float(playerAnimation, "ContinuousCastActionType"), 0);
  EXPECT_FALSE(Bool(playerAnimation, "IsContinuousCast"));  // back off at the cast's end
  EXPECT_FALSE(Bool(playerAnimation, "IsConjuring"));

  // One cast leaves the continuous parameters as they were; a rain's continuous kind is 1.
  Animator(playerAnimation)->SetFloat("ContinuousCastActionType", 5);
  Cast(SpellCastActionTypes::Sword, 1);
  // The counts run on through the test: one from the barrier and one from the sword. The kind of
  // action is written for each cast, here 0 after the barrier's 9.
  EXPECT_EQ(fired["Cast"], 2);
  EXPECT_EQ(Float(playerAnimation, "CastActionType"), 0);
  EXPECT_EQ(Float(playerAnimation, "ContinuousCastActionType"), 5);
  Cast(SpellCastActionTypes::Rain, 2);
  EXPECT_EQ(Float(playerAnimation, "CastActionType"), 5);
  EXPECT_EQ(Float(playerAnimation, "ContinuousCastActionType"), 1);
}

TEST_F(CreatureAnimatorControllerTest, EachHitTypeWritesItsHitActionAndOnlyAPowerMaxHealHeals) {
  // Indexed by the value of the hit type: type 1 writes 4, type 4 writes 7, and types 0 and 2
  // share 0. A new hit type needs an entry here and a higher loop bound.
  const float expected[] = {0, 4, 0, 3, 7, 1, 9, 2, 6, 8};
  for (int hit = 0; hit < 10; ++hit) {
    SCOPED_TRACE(std::string(engine::EnumName(static_cast<HitTypes>(hit))));
    // Reset before each hit to a value no hit writes; otherwise the expected 0 of types 0 and 2
    // could be left over from earlier.
    Animator(playerAnimation)->SetFloat("HitActionType", -1);
    Apply(player, std::make_shared<EffectDamage>(1, ElementType::Metal, static_cast<HitTypes>(hit)));
    EXPECT_EQ(Float(playerAnimation, "HitActionType"), expected[hit]);
    // Each hit enters the state again, even while the model is still in Hit from the one before.
    EXPECT_EQ(fired["Hit"], hit + 1);
  }
  Apply(player, std::make_shared<EffectHeal>(1, 0.f, HealTypes::WaterHeal));
  EXPECT_EQ(fired["Heal"], 0);
  // Only the heal of the power-maximum kind shows. It shares the hit's parameter and writes 0
  // there, which is a real change, as the last hit left 8.
  Apply(player, std::make_shared<EffectHeal>(1, 0.f, HealTypes::SpikyPowerMaxHeal));
  EXPECT_EQ(fired["Heal"], 1);
  EXPECT_EQ(Float(playerAnimation, "HitActionType"), 0);
}

TEST_F(CreatureAnimatorControllerTest, AShieldAtItsMaximumReactsAfterItsSettingsDelayAndFrozenNotAtAll) {
  auto* setting = world().resources().CreateAt<EffectSetting>("Effects/shield", "shield");
  setting->type = EffectType::Shield;
  setting->powerMaxStartReactionAnimActiveDelay = 0.5f;
  Animator(playerAnimation)->SetFloat("PowerMaxReactionType", -1);
  // The event is raised by hand, so the reaction is tested without building an effect up to its
  // maximum. The second of waiting outlasts the shield's delay of 0.5 s, so a late reaction would
  // be seen too.
  player->Effects()->EffectPowerMaxStarted.Invoke(player->Effects(), std::make_shared<EffectFrozen>(2));
  RunFor(1);
  EXPECT_EQ(Float(playerAnimation, "PowerMaxReactionType"), -1);
  EXPECT_EQ(fired["PowerMaxReaction"], 0);

  player->Effects()->EffectPowerMaxStarted.Invoke(player->Effects(), std::make_shared<EffectShield>(3));
  // The kind is written at once and just the trigger waits: nothing has fired after 0.4 s, and it
  // has after 0.6 s, on either side of the 0.5 s set above.
  EXPECT_EQ(Float(playerAnimation, "PowerMaxReactionType"), 1);
  RunFor(0.4f);
  EXPECT_EQ(fired["PowerMaxReaction"], 0);
  RunFor(0.2f);
  EXPECT_EQ(fired["PowerMaxReaction"], 1);
}

TEST_F(CreatureAnimatorControllerTest, WithoutSpellCastsOnlyTheOwnCastParametersStayAsTheyAre) {
  // Set on the player's model alone. The enemy's model must go on reacting to the player's casts.
  playerAnimation->spellCastEnabled = false;
  Animator(playerAnimation)->SetFloat("CastActionType", -1);
  bool enemySawTheCast = false;
  // The flag is down again when Cast returns, as checked below, so it has to be read from inside
  // the cast event.
  player->ActionController().SpellCast.Add([&](CreatureActionController*, CreatureActionCastSpell*) {
    enemySawTheCast = Bool(enemyAnimation, "IsOpponentCasting");
  });
  Cast(SpellCastActionTypes::Barrier, 3);
  EXPECT_EQ(fired["Cast"], 0);
  EXPECT_EQ(fired["ContinuousCastTrigger"], 0);
  // The mark of -1 is still there: the switch holds back the parameter as well as the triggers.
  EXPECT_EQ(Float(playerAnimation, "CastActionType"), -1);
  EXPECT_TRUE(enemySawTheCast);
  EXPECT_FALSE(Bool(enemyAnimation, "IsOpponentCasting"));
  Apply(player, std::make_shared<EffectDamage>(1, ElementType::Metal, HitTypes::SwordHit));
  EXPECT_EQ(fired["Hit"], 1) << "hits still show";
  EXPECT_EQ(Float(playerAnimation, "HitActionType"), 4);
}

TEST_F(CreatureAnimatorControllerTest, DeathsWinsRespawnsAndRoundChanges) {
  VsGameRoundController* rounds = MakeRoundController();
  // Enabled before the round controller existed: enabled again, they listen to it.
  for (Controller* controller : {playerAnimation, enemyAnimation}) {
    controller->SetEnabled(false);
    controller->SetEnabled(true);
  }
  // Keeps the winner from taking its victory pose, so Win stays false although its opponent dies
  // in the next step.
  enemyAnimation->noPoliteWhenWin = true;
  player->ApplyDamage(1000);
  Tick();
  EXPECT_TRUE(Bool(playerAnimation, "Dead"));
  EXPECT_FALSE(Bool(enemyAnimation, "Win"));

  // Raised by hand to run the round handlers without playing a turn. The dead player must not be
  // given a guard, which would take it out of its lying pose.
  rounds->RoundChanged.Invoke(rounds);
  EXPECT_FALSE(Bool(playerAnimation, "IsDefending")) << "the dead keep lying";
  EXPECT_TRUE(Bool(enemyAnimation, "IsDefending")) << "the one not playing waits in its guard";

  // A respawning death without its fall, then the respawn's way back to the idles.
  enemyAnimation->noPoliteWhenLose = true;
  // Takes the model out of the idles first; without that, the way back to them after the respawn
  // could not be told from staying there.
  Apply(enemy, std::make_shared<EffectDamage>(1, ElementType::Metal, HitTypes::BasicHit));
  ASSERT_TRUE(Animator(enemyAnimation)->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  // Both events are raised directly, so the enemy's health is not involved. With noPoliteWhenLose
  // set, the death leaves Dead false.
  enemy->Stats()->FakeKilled.Invoke(enemy->Stats());
  EXPECT_FALSE(Bool(enemyAnimation, "Dead"));
  enemy->Stats()->Respawned.Invoke(enemy->Stats());
  // Read without a tick in between: the return has begun as a transition, so the idles are the
  // next state and not yet the current one.
  EXPECT_TRUE(Animator(enemyAnimation)->GetNextAnimatorStateInfo(0).IsName(Controller::kIdlesState));
}

}  // namespace
}  // namespace wx
