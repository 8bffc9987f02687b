/*
 * Checks a creature from the outside: which companions it brings along or finds below it, how it
 * starts its round, and how spell casts end up as queued actions. Further fixtures cover the scene
 * functions that act on a chosen creature, and the finders that report a creature to the scene.
 * The tests build small object trees, act on them, and read back pointers, queued actions or event
 * journals. Some look a thing up before it exists and again once it is there, since an earlier
 * empty answer must not stick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_behaviour_selector.h"
#include "duel/creature_finder.h"
#include "duel/creature_functions.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/tests/duel_test.h"
#include "engine/world.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_energy_emit_controller.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TurnType = CreatureTurnBasedBehaviour::TurnType;

class CreatureTest : public duel_test::DuelTest {
 protected:
  // The cast is unchecked, so this is right only while the last action queued is a spell cast. A
  // null action stays null.
  CreatureActionCastSpell* LastCast() {
    return static_cast<CreatureActionCastSpell*>(player->ActionController().LastAction());
  }
};

TEST_F(CreatureTest, ACreatureBringsItsSelectorStatsAndEffectsAlong) {
  engine::GameObject* body = Make("Bare");
  // Added before the creature, to show that the creature takes over stats already on the object
  // instead of adding a second set.
  auto* stats = body->AddComponent<CreatureStats>();
  auto* creature = body->AddComponent<Creature>();
  EXPECT_EQ(creature->Stats(), stats);
  EXPECT_EQ(body->GetComponents<CreatureStats>().size(), 1u);
  EXPECT_EQ(body->GetComponents<CreatureBehaviourSelector>().size(), 1u);
  EXPECT_EQ(body->GetComponents<CreatureEffectsManager>().size(), 1u);
  EXPECT_EQ(creature->Effects(), body->GetComponent<CreatureEffectsManager>());
  // No behaviour exists on this object or below it, so the lookups give null and IsPc answers
  // false rather than failing.
  EXPECT_EQ(creature->Behaviour(), nullptr);
  EXPECT_EQ(creature->TurnBasedBehaviour(), nullptr);
  EXPECT_FALSE(creature->IsPc());
}

TEST_F(CreatureTest, TheBehaviourLookUpFollowsTheObjectsBelowTheCreature) {
  engine::GameObject* body = Make("Bare");
  auto* creature = body->AddComponent<Creature>();
  // Asked while there is nothing to find: a creature that remembered this null would fail the next
  // lookup.
  ASSERT_EQ(creature->TurnBasedBehaviour(), nullptr);
  // A behaviour added below, one switched off and on, one destroyed and another in its place.
  engine::GameObject* child = Make("Turns", body);
  auto* first = child->AddComponent<CreatureTurnBasedBehaviour>();
  EXPECT_EQ(creature->TurnBasedBehaviour(), first);
  // An inactive child hides its behaviour from the lookup although the component still exists, and
  // switching it on brings the same one back.
  child->SetActive(false);
  EXPECT_EQ(creature->Behaviour(), nullptr);
  child->SetActive(true);
  EXPECT_EQ(creature->TurnBasedBehaviour(), first);
  engine::DestroyImmediate(first);
  EXPECT_EQ(creature->TurnBasedBehaviour(), nullptr);
  engine::GameObject* other = Make("Other turns");
  auto* second = other->AddComponent<CreatureTurnBasedBehaviour>();
  // The behaviour was made outside the creature and arrives only by reparenting, so the lookup has
  // to notice a changed hierarchy and not just added components.
  other->transform()->SetParent(body->transform());
  EXPECT_EQ(creature->TurnBasedBehaviour(), second);
}

TEST_F(CreatureTest, StartingTheRoundRaisesRoundStartedOnlyForABehaviourAtRest) {
  std::vector<std::string> journal;
  // The handler looks at the behaviour while the event is being raised. "started late" would mean
  // that the behaviour was already running, so the expected text also proves that RoundStarted
  // comes first.
  player->RoundStarted.Add(
      [&](Creature*) { journal.push_back(Turns(player)->IsExecuting() ? "started late" : "RoundStarted"); });
  Turns(player)->Started.Add([&](CreatureBehaviour*) { journal.push_back("Started"); });
  player->StartBehavior();
  // The behaviour is executing by now, so this second call raises no event and the turns stay at
  // 3.
  player->StartBehavior();
  EXPECT_THAT(journal, ElementsAre("RoundStarted", "Started"));
  EXPECT_EQ(Turns(player)->TurnsLeft(), 3);
}

TEST_F(CreatureTest, TheRoundHooksAndDodgeRaiseTheirEvents) {
  std::vector<std::string> journal;
  player->RoundStartEffectsExecuteStarted.Add([&](Creature*) { journal.push_back("effects"); });
  player->Dodged.Add([&](Creature*) { journal.push_back("Dodged"); });
  player->RoundStartEffectsExecuteStart();
  player->Dodge();
  EXPECT_THAT(journal, ElementsAre("effects", "Dodged"));
}

TEST_F(CreatureTest, ASpellIsAimedByItsTacticsWhateverTheCastNames) {
  struct Case {
    TacticsType tactics;
    bool atOpponent;
  };
  for (const Case& c :
       {Case{TacticsType::Attack, true}, Case{TacticsType::Weaken, true}, Case{TacticsType::Defence, false},
        Case{TacticsType::Heal, false}, Case{TacticsType::Enhance, false}}) {
    // Naming the spell after its tactics gives each case a resource of its own under "Spells/".
    SpellSetting* spell = MakeSpell(std::string(engine::EnumName(c.tactics)), c.tactics);
    player->CastSpell(spell, 2);
    EXPECT_EQ(LastCast()->spellInfo->Target, c.atOpponent ? enemy : player) << engine::EnumName(c.tactics);
    // The spell's own power of 3, left at its default by MakeSpell, plus the bonus of 2.
    EXPECT_EQ(LastCast()->spellInfo->Power(), 5);
    // A cast that names the other creature is still aimed by the spell.
    player->CastSpell(std::make_shared<SpellCastInfo>(player, c.atOpponent ? player : enemy, spell, 0));
    // Reads the target of the queued action, which must be the corrected one even though the cast
    // info was built with the wrong creature.
    EXPECT_EQ(LastCast()->Target, c.atOpponent ? enemy : player) << engine::EnumName(c.tactics);
  }
}

TEST_F(CreatureTest, ACastByIdFindsTheSpellInTheSpellTable) {
  MakeSpell("earth_barrier", TacticsType::Defence);
  // The id is the name under which MakeSpell stored the spell. The bonus of 1 on the default 3
  // gives the p4 in the text below.
  player->CastSpell(player, "earth_barrier", 1);
  ASSERT_NE(LastCast(), nullptr);
  EXPECT_EQ(LastCast()->spellInfo->Spell()->name(), "earth_barrier");
  EXPECT_EQ(LastCast()->spellInfo->bonusPower, 1);
  EXPECT_EQ(LastCast()->ToString(), "Action Player cast spell [earth_barrier p4] to Player");
}

TEST_F(CreatureTest, CastsWithoutASpellQueueNothing) {
  player->CastSpell(nullptr, 0);
  // Spelled with its type to pick the overload that takes a cast info. The next line passes an
  // info that exists but holds no spell.
  player->CastSpell(std::shared_ptr<SpellCastInfo>());
  player->CastSpell(std::make_shared<SpellCastInfo>(player, enemy, nullptr, 0));
  player->CastSpell(enemy, "", 0);
  player->CastSpell(nullptr, "sword", 0);
  player->CastSpell(enemy, "no_such_spell", 0);
  EXPECT_TRUE(player->ActionController().AllComplete());
}

TEST_F(CreatureTest, TheElementsSourceIsFoundBelowOnceAndAMissingOneIsAnError) {
  EXPECT_EQ(player->ElementsSource(), nullptr);
  EXPECT_THAT(logs().Texts(engine::LogType::Error), ElementsAre("Cannot find elements source for Player (Creature)"));
  auto* source = Make("source", player->gameObject())->AddComponent<ElementsSource>();
  // The failed lookup above was not remembered, so the new source is found. It is then kept in the
  // elementsSource field.
  EXPECT_EQ(player->ElementsSource(), source);
  EXPECT_EQ(player->elementsSource, source);
}

TEST_F(CreatureTest, TheBoardIsTheInterfacesAndPresentationIsFoundBelow) {
  EXPECT_EQ(player->ElementsBoard(), nullptr);
  auto* ui = Make("ui")->AddComponent<CreatureUi>();
  ui->board = Make("board")->AddComponent<ElementsBoard>();
  player->SetUi(ui);
  // The board is reached through the interface, so it was null until SetUi, and no board has to
  // sit below the creature.
  EXPECT_EQ(player->ElementsBoard(), ui->board);

  EXPECT_EQ(player->BodyParts(), nullptr);
  EXPECT_EQ(player->Model(), nullptr);
  auto* bodyParts = Make("model", player->gameObject())->AddComponent<CreatureBodyParts>();
  EXPECT_EQ(player->BodyParts(), bodyParts);
}

// The scene functions act on the agent's creature.
class CreatureFunctionsTest : public duel_test::DuelTest {
 protected:
  // Member initialisers run before this body, so the functions component exists when it gets its
  // actor.
  CreatureFunctionsTest() { functions->SetActor(player); }
  CreatureFunctions* functions = Make("functions")->AddComponent<CreatureFunctions>();
  CreatureStats* stats = player->Stats();
};

TEST_F(CreatureFunctionsTest, HitPointsAreChangedWithinTheirLimits) {
  functions->ChangeHpBy(-12);
  EXPECT_EQ(stats->HpCurrent(), 18);
  functions->ChangeHpBy(5);
  EXPECT_EQ(stats->HpCurrent(), 23);
  // A negative target is ignored and leaves 23, whereas one above the total is cut to it: 40
  // becomes 30.
  functions->SetHpTo(-1);
  EXPECT_EQ(stats->HpCurrent(), 23);
  functions->SetHpTo(40);
  EXPECT_EQ(stats->HpCurrent(), 30);
  // The total never drops below 1 and pulls the current value down with it. Raising it by 9 lifts
  // both from 1 to 10.
  functions->ChangeHpMaxBy(-100);
  EXPECT_EQ(stats->hpTotal, 1);
  EXPECT_EQ(stats->HpCurrent(), 1);
  functions->ChangeHpMaxBy(9);
  EXPECT_EQ(stats->hpTotal, 10);
  EXPECT_EQ(stats->HpCurrent(), 10);
  functions->Kill();
  EXPECT_TRUE(stats->Dead());
}

TEST_F(CreatureFunctionsTest, TurnsSpellsAndSkipsReachTheCreature) {
  Turns(player)->Execute();
  functions->SetTurns(1);
  functions->AddTurns(2);
  EXPECT_EQ(Turns(player)->TurnsOfType(TurnType::Default), 3);
  functions->CastSpellPower5(MakeSpell("sword"));
  functions->CastSpellPower7(nullptr);
  ASSERT_EQ(player->ActionController().ActionsCount(), 1);
  // The number in the function's name is the power wanted, and the bonus makes up the difference
  // to the spell's own: 5 - 3 = 2. The call with a null spell queued nothing, so the count above
  // is 1.
  EXPECT_EQ(static_cast<CreatureActionCastSpell*>(player->ActionController().LastAction())->spellInfo->bonusPower, 2);
  functions->SkipRound();
  EXPECT_FALSE(Turns(player)->IsExecuting());
}

TEST_F(CreatureFunctionsTest, ScenesCallThemByName) {
  functions->gameObject()->SendMessage("ChangeHpBy", std::any(-4));
  // The argument travels as std::any, here holding a reference to the base Object, and the
  // function gets its spell setting from that.
  functions->gameObject()->SendMessage("CastSpellPower3", std::any(engine::Ref<engine::Object>(MakeSpell("sword"))));
  EXPECT_EQ(stats->HpCurrent(), 26);
  EXPECT_EQ(player->ActionController().ActionsCount(), 1);
}

TEST_F(CreatureFunctionsTest, WithoutACreatureNothingHappens) {
  functions->SetActor(nullptr);
  functions->ChangeHpBy(-4);
  functions->Kill();
  functions->SkipRound();
  functions->EnergyEmitByChest(1);
  // The player's stats stay untouched because the functions know a creature only through their
  // actor. Losing it is a quiet case, without a warning.
  EXPECT_EQ(stats->HpCurrent(), 30);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

TEST_F(CreatureFunctionsTest, EnergyEmissionIsExtendedByEveryCall) {
  auto* emitter = Make("model", player->gameObject())->AddComponent<CreatureEnergyEmitController>();
  auto emitting = [&] { return world().routines().HasNamed(emitter, "EnergyEmitByChestForSeconds"); };
  functions->EnergyEmitByChest(1);
  RunFor(0.5f);
  // The second starts again from this call instead of adding up: emission ends at 0.5 + 1 = 1.5 s,
  // so it still runs at 1.4 s and is over at 1.6 s.
  functions->EnergyEmitByChest(1);
  RunFor(0.9f);
  EXPECT_TRUE(emitting());
  RunFor(0.2f);
  EXPECT_FALSE(emitting());
  functions->EnergyWaveEmitByHands(1);
  emitter->emitEnabled = false;
  // Called with emission switched off, and afterwards no hands routine is left, not even from the
  // call before.
  functions->EnergyWaveEmitByHands(1);
  EXPECT_FALSE(world().routines().HasNamed(emitter, "EnergyWaveEmitByHandsForSeconds"));
}

// Finders hand the creature they find to the scene on every enable.
class CreatureFinderTest : public duel_test::DuelTest {
 protected:
  CreatureFinder* MakeFinder(CreatureFinder::FindMethod method, engine::GameObject* parent) {
    engine::GameObject* object = Make("finder", parent);
    // Kept inactive so that the method, the listener and, in the caller, the index are in place
    // before the finder is enabled. The caller must switch the object on to get a report.
    object->SetActive(false);
    auto* finder = object->AddComponent<CreatureFinder>();
    finder->findMethod = method;
    finder->onCreatureChanged.AddListener([this](engine::Ref<Creature> found) { reported.push_back(found.get()); });
    return finder;
  }
  std::vector<Creature*> reported;
};

TEST_F(CreatureFinderTest, TheStaticLookupsFindByIndexAndById) {
  // The fixture gives the enemy index 1, and no creature has index 2.
  EXPECT_EQ(CreatureFinder::FindCreatureByIndex(1), enemy);
  EXPECT_EQ(CreatureFinder::FindCreatureByIndex(2), nullptr);
  EXPECT_EQ(CreatureFinder::FindCreatureById(1), nullptr);  // no round controller
}

TEST_F(CreatureFinderTest, EachMethodReportsItsCreature) {
  struct Case {
    CreatureFinder::FindMethod method;
    engine::GameObject* parent;
    Creature* expected;
  };
  // The last case has no parent to start from: the finder still reports once, with null, so
  // listeners learn that there is no creature.
  for (const Case& c : {Case{CreatureFinder::FindMethod::Index, nullptr, enemy},
                        Case{CreatureFinder::FindMethod::Parent, player->gameObject(), player},
                        Case{CreatureFinder::FindMethod::OpponentOfParent, player->gameObject(), enemy},
                        Case{CreatureFinder::FindMethod::OpponentOfParent, nullptr, nullptr}}) {
    reported.clear();
    CreatureFinder* finder = MakeFinder(c.method, c.parent);
    finder->index = 1;
    finder->gameObject()->SetActive(true);
    EXPECT_THAT(reported, ElementsAre(c.expected)) << engine::EnumName(c.method);
  }
}

TEST_F(CreatureFinderTest, AParentInterfaceIsFollowedWhileEnabled) {
  auto* ui = Make("ui")->AddComponent<CreatureUi>();
  ui->SetActor(player);
  CreatureFinder* finder = MakeFinder(CreatureFinder::FindMethod::ParentCreatureUi, ui->gameObject());
  finder->gameObject()->SetActive(true);
  // Enabling reported the player at once, and this change of actor is passed on as a second
  // report. Once the finder is disabled, the switch back to the player goes unreported.
  ui->SetActor(enemy);
  finder->SetEnabled(false);
  ui->SetActor(player);
  EXPECT_THAT(reported, ElementsAre(player, enemy));
}

}  // namespace
}  // namespace wx
