/*
 * Checks how a match is turned into save records and JSON text, and how those records are put back
 * into a scene. The text tests build records by hand and look at keys, defaults and queries. The
 * capture tests fill records from the fixture's two live creatures, the player with id 0 and the
 * enemy with id 1. The restore tests go the other way: they change the scene or the record after a
 * capture, load it, and compare the scene or the listeners' journal with what was saved. The skin
 * tests make that round trip for the skin worn.
 */
#include "duel/saves/match_save_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/game_resources.h"
#include "duel/saves/creature_save_data.h"
#include "duel/saves/effect_save_data.h"
#include "duel/saves/game_mode_save_data.h"
#include "duel/saves/tests/match_save_test.h"
#include "engine/json.h"
#include "engine/log.h"
#include "presentation/creature_skin.h"
#include "presentation/creature_skin_manager.h"
#include "progression/lockable_object.h"
#include "progression/lockable_object_list.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/effect_frozen.h"

namespace wx::match_save_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using E = ElementType;
using Reason = EffectChangeReason::ReasonType;
using TurnType = CreatureTurnBasedBehaviour::TurnType;

// Reads the board's tiles in button order, so that the result can be compared entry by entry with
// the layout the boards were built from.
std::vector<E> Tiles(const Creature* creature) {
  std::vector<E> elements;
  for (const auto& tile : creature->ElementsBoard()->buttons) elements.push_back(tile->ElementType());
  return elements;
}

// ---- the text ------------------------------------------------------------------------------

TEST(MatchSaveDataTextTest, AFreshCreatureRecordIsWrittenWithItsThirteenKeysInOrder) {
  // The whole text is compared, so a key that is renamed, moved or added, or a default that
  // changes, fails here. Records already stored depend on these names.
  EXPECT_EQ(engine::ToJson(CreatureSaveData()),
            R"({"id":0,"hpMax":30,"hpCurrent":30,"turnsPerRound":3,"turnsOfTypes":[],"elementsPerRow":7,)"
            R"("elementsCurrent":[],"elementsFuture":[],"description":"","skinId":255,)"
            R"("elementWeightByTypes":[1.0,1.0,1.0,1.0,1.0],"effects":[],"elementsRandomState":[]})");
  EXPECT_EQ(engine::ToJson(EffectSaveData()), R"({"effectType":4,"timeLeft":3})");
  EXPECT_EQ(engine::ToJson(MatchSaveData()),
            R"({"creatureSaveDatas":[],"envType":0,"roundNumber":0,"operationsCount":0})");
  // A mode record without a match still writes its key, with null as the value.
  EXPECT_EQ(engine::ToJson(GameModeSaveData()), R"({"gameMode":0,"storyLevelName":"","matchSaveData":null})");
}

TEST(MatchSaveDataTextTest, AReaderTakesKeysByNameAndKeepsTheDefaultsOfAbsentOnes) {
  // The keys come in another order than the writer's, and the effect has no effectType, so it
  // reads as the default kind, BlazingSpeed, with the given time of 2.
  auto read = engine::FromJson<CreatureSaveData>(R"({"skinId":3,"id":1,"effects":[{"timeLeft":2}]})");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->id, 1);
  EXPECT_EQ(read->skinId, 3);
  EXPECT_EQ(read->hpMax, 30);
  EXPECT_EQ(read->elementWeightByTypes, std::vector<float>(5, 1.f));
  EXPECT_THAT(read->effects, ElementsAre(EffectSaveData(EffectType::BlazingSpeed, 2)));
}

TEST(MatchSaveDataTextTest, LogTextsOfACreatureAndAMatch) {
  MatchSaveData match;
  match.operationsCount = 4;
  match.roundNumber = 2;
  match.creatureSaveDatas.resize(2);
  // The text shows the sum over all kinds of turn: 1 + 0 + 2 gives "Turns 3". The second creature
  // has an empty list, which sums to 0.
  match.creatureSaveDatas[0].turnsOfTypes = {1, 0, 2};
  match.creatureSaveDatas[0].hpCurrent = 12;
  match.creatureSaveDatas[1].id = 1;
  EXPECT_EQ(match.creatureSaveDatas[0].ToString(), "Creature.0 (Turns 3, HP 12/30)");
  EXPECT_EQ(match.ToString(),
            "Match (Operations = 4, Round = 2, Creature.0 (Turns 3, HP 12/30) v.s Creature.1 (Turns 0, HP 30/30))");
}

TEST(MatchSaveDataTextTest, WhereTheMatchStands) {
  // Builds a record with just the three fields these queries depend on; an empty turns list means
  // that the creature is not in its round.
  const auto creature = [](int id, std::vector<int> turns, std::vector<E> tiles) {
    CreatureSaveData record;
    record.id = id;
    record.turnsOfTypes = std::move(turns);
    record.elementsCurrent = std::move(tiles);
    return record;
  };
  MatchSaveData match;
  // The record with id 1 comes first, so the fallback is seen to go by the id and not by the
  // position in the list.
  match.creatureSaveDatas = {creature(1, {}, {E::Fire}), creature(0, {}, {E::Wood})};
  EXPECT_TRUE(match.MatchHasInitialized());
  EXPECT_TRUE(match.IsNew());
  EXPECT_FALSE(match.HasCreatureInRound());
  EXPECT_EQ(match.CurrentCreatureSaveData(), &match.creatureSaveDatas[1]);  // none in its round: id 0
  match.roundNumber = 1;
  EXPECT_FALSE(match.IsNew());

  // Turns of the last kind alone are enough to be in the round, and that now outweighs the
  // fallback to id 0.
  match.creatureSaveDatas[0].turnsOfTypes = {0, 0, 2};
  EXPECT_TRUE(match.HasCreatureInRound());
  EXPECT_EQ(match.CurrentCreatureSaveData(), &match.creatureSaveDatas[0]);

  // A match counts as initialized when there are two records and both have tiles. First one record
  // loses its tiles, then it is dropped altogether, and each state fails the query.
  match.creatureSaveDatas[1].elementsCurrent.clear();
  EXPECT_FALSE(match.MatchHasInitialized());
  match.creatureSaveDatas.resize(1);
  EXPECT_FALSE(match.MatchHasInitialized());
  // The one record left has no turns and its id is not 0, so neither way of choosing the current
  // creature finds one.
  match.creatureSaveDatas[0].id = 5;
  match.creatureSaveDatas[0].turnsOfTypes.clear();
  EXPECT_EQ(match.CurrentCreatureSaveData(), nullptr);
}

// ---- capture -------------------------------------------------------------------------------

class MatchCaptureTest : public MatchSaveTest {};

// The position in the list is the kind of turn, so only zeros at the end may be dropped: {1, 0, 0}
// becomes [1], while {0, 1, 0} must keep its leading zero and becomes [0,1]. With no turns at all
// the list is empty.
TEST_F(MatchCaptureTest, TurnsAreWrittenUpToTheLastKindThatHasAny) {
  struct Case {
    std::vector<int> counts;
    std::vector<int> saved;
    const char* text;
  };
  const Case cases[] = {
      {{0, 0, 2}, {0, 0, 2}, "[0,0,2]"}, {{1, 0, 0}, {1}, "[1]"}, {{2, 0, 1}, {2, 0, 1}, "[2,0,1]"},
      {{0, 1, 0}, {0, 1}, "[0,1]"},      {{0, 0, 0}, {}, "[]"},
  };
  RemoteMageBehaviour* turns = Turns(player);
  turns->SetTurnsPerRound(4);
  for (const Case& c : cases) {
    // Sets all three kinds in each case, so no count is left over from the case before.
    for (int type = 0; type < 3; ++type) turns->SetTurnsOfType(static_cast<TurnType>(type), c.counts[type]);
    CreatureSaveData saved;
    saved.SaveTurnsFor(turns);
    EXPECT_EQ(saved.turnsOfTypes, c.saved) << c.text;
    EXPECT_EQ(saved.turnsPerRound, 4);
    EXPECT_NE(engine::ToJson(saved).find(std::string(R"("turnsOfTypes":)") + c.text + ","), std::string::npos);
  }
  // Without a behaviour to read, the record keeps its defaults.
  CreatureSaveData untouched;
  untouched.SaveTurnsFor(nullptr);
  EXPECT_EQ(untouched, CreatureSaveData());
}

TEST_F(MatchCaptureTest, ACreatureIsCapturedWithEverythingThatResumesIt) {
  player->description = "fire mage";
  player->Stats()->SetHpCurrent(20);
  Turns(player)->SetTurnsOfType(TurnType::Default, 2);
  ElementsSource* source = player->ElementsSource();
  // Two entries of fire: the later one's weight is the one kept.
  source->weightedElementTypes = {{E::Fire, 2}, {E::Water, 0.5f}, {E::Fire, 4}};
  // Two queued elements are fewer than the seven of a row, so the capture has to draw five more to
  // fill it.
  source->futureElementals = {E::Water, E::Earth};
  Apply(player, EffectType::Shield, 3);
  Apply(player, EffectType::Barrier, 0, EffectDurationType::Permanent);

  // Capturing is not a pure read: filling the row of coming elements lengthens the live source's
  // queue. That way the match played on and the match restored get the same elements next.
  const CreatureSaveData saved(player);
  EXPECT_EQ(saved.id, 0);
  EXPECT_EQ(saved.hpMax, 30);
  EXPECT_EQ(saved.hpCurrent, 20);
  EXPECT_EQ(saved.turnsOfTypes, std::vector<int>{2});
  EXPECT_EQ(saved.elementsPerRow, 7);
  EXPECT_THAT(saved.elementsCurrent, ElementsAreArray(kLayout));
  // A full row of coming elements: the two queued, then drawn ones, which the source now holds.
  ASSERT_THAT(saved.elementsFuture, SizeIs(7));
  EXPECT_EQ(saved.elementsFuture[0], E::Water);
  EXPECT_EQ(saved.elementsFuture[1], E::Earth);
  EXPECT_EQ(saved.elementsFuture, source->futureElementals);
  EXPECT_EQ(saved.description, "fire mage");
  EXPECT_EQ(saved.skinId, 255);
  // The weights are listed by element type, and a type without an entry weighs 1. Water stands at
  // index 2 with 0.5 and fire at index 3 with 4, its first entry of 2 being overridden.
  EXPECT_EQ(saved.elementWeightByTypes, (std::vector<float>{1, 1, 0.5f, 4, 1}));
  // The time left of a temporary effect is its power, here 3. A permanent one is written as the
  // largest int, whatever its power, here 0.
  EXPECT_THAT(saved.effects,
              ElementsAre(EffectSaveData(EffectType::Shield, 3), EffectSaveData(EffectType::Barrier, 2147483647)));
  EXPECT_NE(
      engine::ToJson(saved).find(R"("effects":[{"effectType":2,"timeLeft":3},{"effectType":7,"timeLeft":2147483647}])"),
      std::string::npos);

  // A null creature gives the default record.
  EXPECT_EQ(CreatureSaveData(nullptr), CreatureSaveData());
}

TEST_F(MatchCaptureTest, TheMatchIsEveryTaggedCreatureWithTheArenaAndTheRoundCounts) {
  environment->SetActiveEnvType(EnvType::SkillFireBlaze);
  IntBehaviour::Set(rounds->roundNumber, 3);
  rounds->SetOperationsCount(11);
  MatchSaveData match;
  match.creatureSaveDatas.resize(3);  // refilled, not added to
  match.Save();
  ASSERT_THAT(match.creatureSaveDatas, SizeIs(2));
  EXPECT_EQ(match.creatureSaveDatas[0].id, 0);
  EXPECT_EQ(match.creatureSaveDatas[1].id, 1);
  EXPECT_EQ(match.envType, EnvType::SkillFireBlaze);
  EXPECT_EQ(match.roundNumber, 3);
  EXPECT_EQ(match.operationsCount, 11);
  EXPECT_TRUE(match.MatchHasInitialized());
  // What a capture writes must pass the same check that is made on records read from elsewhere.
  EXPECT_TRUE(match.Check().ok());
}

// ---- restore -------------------------------------------------------------------------------

class MatchRestoreTest : public MatchSaveTest {
 protected:
  // Writes down each removal and application on the player, with its reason, in the order they
  // happen. The enemy's effects are not followed, and a change without a reason shows as "null".
  MatchRestoreTest() {
    player->Effects()->EffectRemoved.Add([this](auto*, auto effect, auto reason) {
      journal.push_back("removed " + effect->ToString() + " by " +
                        (reason ? engine::ToText(reason->reasonType) : "null"));
    });
    player->Effects()->EffectApplied.Add([this](auto*, auto effect, auto reason) {
      journal.push_back("applied " + effect->ToString() + " by " +
                        (reason ? engine::ToText(reason->reasonType) : "null"));
    });
  }
  // Captures the creature as it stands and replaces only the list of effects, so the loaded record
  // differs from the live state in nothing else.
  static void Restore(Creature* creature, std::vector<EffectSaveData> effects) {
    CreatureSaveData saved(creature);
    saved.effects = std::move(effects);
    saved.LoadTo(creature, true, true);
  }

  // Setting up a test fills this too, so tests clear it just before the load they look at.
  std::vector<std::string> journal;
};

// Three cases meet in one load. Shield is live but not in the record and is removed, Frozen is
// only in the record and is created, and HealVine is in both and is adjusted from 2 to 4. The
// adjusted one makes no journal entry, and the removal comes before the application.
TEST_F(MatchRestoreTest, EffectsThatTheRecordLacksGoAndTheOnesItAddsCome) {
  const auto shield = Apply(player, EffectType::Shield, 3);
  const auto vine = Apply(player, EffectType::HealVine, 2);
  journal.clear();
  Restore(player, {EffectSaveData(EffectType::Frozen, 2), EffectSaveData(EffectType::HealVine, 4)});
  EXPECT_THAT(journal, ElementsAre("removed Shield (3) by TimeElapse", "applied Frozen (2) by LoadFromSave"));
  ASSERT_THAT(player->Effects()->DurableEffects(), SizeIs(2));
  // The live effect object itself is kept, not replaced by an equal one, so whoever holds it or
  // listens to it stays connected.
  EXPECT_EQ(player->Effects()->DurableEffects()[0], vine);
  EXPECT_EQ(vine->Power(), 4);
  // The kind read from the record decides the class created: Frozen must come back as its own
  // class, not as a plain Effect.
  EXPECT_NE(dynamic_cast<EffectFrozen*>(player->Effects()->DurableEffects()[1].get()), nullptr);
}

TEST_F(MatchRestoreTest, ALiveEffectIsBroughtToTheSavedTimeLeft) {
  struct Case {
    int live;
    int saved;
    std::vector<std::string> changes;
  };
  // The delta is the saved time minus the live one. Going from 5 to 2 reports -3 through
  // PowerChanged alone, while going from 1 to 2 is a rise and is reported through
  // PowerChangedBySpell as well. Equal values report nothing.
  const Case cases[] = {
      {5, 2, {"PowerChanged -3"}},
      {1, 2, {"PowerChanged 1", "PowerChangedBySpell 1"}},
      {3, 3, {}},
  };
  for (const Case& c : cases) {
    const auto shield = Apply(player, EffectType::Shield, c.live);
    std::vector<std::string> changes;
    shield->PowerChanged.Add([&](Effect*, int delta) { changes.push_back("PowerChanged " + std::to_string(delta)); });
    shield->PowerChangedBySpell.Add(
        [&](Effect*, int delta, SpellSetting*) { changes.push_back("PowerChangedBySpell " + std::to_string(delta)); });
    EffectSaveData(EffectType::Shield, c.saved).LoadTo(shield.get());
    EXPECT_EQ(shield->TimeLeft(), c.saved);
    EXPECT_EQ(changes, c.changes) << c.live << " to " << c.saved;
    EffectSaveData(EffectType::Barrier, 9).LoadTo(shield.get());  // another kind: nothing
    EXPECT_EQ(shield->TimeLeft(), c.saved);
    // Takes the shield off again, so that the next case applies its own to a creature without one.
    player->Effects()->RemoveEffect(shield, nullptr);
  }
}

TEST_F(MatchRestoreTest, APermanentEffectIsWrittenAsTheLargestIntAndRestoredUnchanged) {
  const auto barrier = Apply(player, EffectType::Barrier, 0, EffectDurationType::Permanent);
  int changes = 0;
  barrier->PowerChanged.Add([&](Effect*, int) { ++changes; });
  MatchSaveData match;
  match.Save();
  const std::string text = engine::ToJson(match);
  EXPECT_NE(text.find(R"({"effectType":7,"timeLeft":2147483647})"), std::string::npos);
  // Applying the barrier was journaled as well; from here on an entry could only come from the
  // load.
  journal.clear();
  auto read = MatchSaveData::FromText(text);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_TRUE(read->Load());
  // The same object is still on the creature, and the checks after it show that no change, removal
  // or application was reported on the way.
  EXPECT_THAT(player->Effects()->DurableEffects(), ElementsAre(barrier));
  EXPECT_EQ(barrier->TimeLeft(), 2147483647);
  EXPECT_EQ(changes, 0);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(MatchRestoreTest, AMatchIsRestoredIntoTheSceneAndTheRoundGoesOn) {
  // The match as it stood: the enemy in its round with two turns left, a shield on the player.
  Turns(enemy)->SetTurnsOfType(TurnType::Default, 1);
  // One turn of each of two kinds: a record that kept only the total of 2 would fail the check by
  // kind below.
  Turns(enemy)->SetTurnsOfType(TurnType::HasteEffect, 1);
  enemy->Stats()->SetHpCurrent(17);
  Apply(player, EffectType::Shield, 2);
  environment->SetActiveEnvType(EnvType::ElementWater);
  IntBehaviour::Set(rounds->roundNumber, 4);
  rounds->SetOperationsCount(9);
  MatchSaveData saved;
  saved.Save();
  const std::string text = engine::ToJson(saved);

  // Everything moved on.
  for (Creature* creature : {player, enemy}) {
    // Everything the snapshot holds about tiles, coming elements, HP and turns is moved away from
    // its saved value, so a field that the load forgets shows up as a difference.
    creature->ElementsBoard()->SetElementForAllButtons(E::Metal);
    creature->ElementsSource()->ClearFutureElement();
    creature->Stats()->SetHpCurrent(30);
    Turns(creature)->RemoveAllTurns();
  }
  // With the shield gone, the load has to create it again and not merely adjust it.
  player->Effects()->RemoveEffectOfType(EffectType::Shield, nullptr);
  environment->SetActiveEnvType(EnvType::Default);
  IntBehaviour::Set(rounds->roundNumber, 0);
  rounds->SetOperationsCount(0);

  auto read = MatchSaveData::FromText(text);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_TRUE(read->Load());
  MatchSaveData restored;
  // A second capture is compared whole with the first, which covers the coming elements and the
  // effects too. The checks after it read the scene directly, since a fault shared by capture and
  // load could cancel out in the comparison.
  restored.Save();
  EXPECT_EQ(restored, saved);
  EXPECT_THAT(Tiles(player), ElementsAreArray(kLayout));
  EXPECT_EQ(enemy->Stats()->HpCurrent(), 17);
  EXPECT_EQ(Turns(enemy)->TurnsOfType(TurnType::HasteEffect), 1);
  EXPECT_EQ(environment->ActiveEnvType(), EnvType::ElementWater);
  EXPECT_EQ(IntBehaviour::ToInt(rounds->roundNumber), 4);
  EXPECT_EQ(rounds->OperationsCount(), 9);
  // Played on, the match goes on with the creature that still has turns.
  rounds->Play();
  EXPECT_EQ(rounds->CurrentCreature(), enemy);
  // The two turns left are the saved ones, 1 + 1: playing on hands out no new turns to a creature
  // in the middle of its round.
  EXPECT_EQ(Turns(enemy)->TurnsLeft(), 2);
}

TEST_F(MatchRestoreTest, ACreatureWithoutARecordIsReportedAndLeftAsItIs) {
  MatchSaveData match;
  match.Save();
  // Drops the enemy's record, the one with id 1. The load still succeeds for the player and only
  // warns about the creature it has no record for.
  match.creatureSaveDatas.erase(match.creatureSaveDatas.begin() + 1);
  match.creatureSaveDatas[0].hpCurrent = 5;
  logs().Clear();
  EXPECT_TRUE(match.Load());
  EXPECT_EQ(player->Stats()->HpCurrent(), 5);
  EXPECT_EQ(enemy->Stats()->HpCurrent(), 30);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Cannot find save data for creature with ID 1"));
}

TEST_F(MatchRestoreTest, MoreRecordsThanTheScenesCreaturesAreRefused) {
  MatchSaveData match;
  match.Save();
  match.creatureSaveDatas.push_back(match.creatureSaveDatas[1]);
  // The third record gets an id of its own, and the check on the records alone passes. Only the
  // load, which knows the scene, can tell that three are too many for two creatures.
  match.creatureSaveDatas[2].id = 2;
  // An HP of 5 would show on the player if records were applied before the count is compared. The
  // player keeps 30, so the refusal comes first.
  match.creatureSaveDatas[0].hpCurrent = 5;
  ASSERT_TRUE(match.Check().ok());
  logs().Clear();
  EXPECT_FALSE(match.Load());
  EXPECT_EQ(player->Stats()->HpCurrent(), 30);
  EXPECT_THAT(
      logs().Texts(engine::LogType::Warning),
      ElementsAre("Match save data is refused, nothing is loaded: creatureSaveDatas: 3 entries, more than the 2 "
                  "creatures of the scene"));
}

// ---- skins -------------------------------------------------------------------------------------

// The scene's game resources with the skins 0 and 3, and a skin manager below each creature.
class MatchSkinTest : public MatchSaveTest {
 protected:
  // The list holds lockables that point to skins, not the skins themselves, so each skin is
  // wrapped in one. Each manager sits on a child object of its creature.
  MatchSkinTest() {
    engine::GameObject* object = Make("game resources");
    object->SetTag(GameResources::kTag);
    auto* resources = object->AddComponent<GameResources>();
    resources->lockableSkinList = world().resources().Create<LockableObjectList>("lockable skins");
    for (int id : {0, 3}) {
      auto* skin = world().resources().Create<CreatureSkin>("skin " + std::to_string(id));
      skin->id = id;
      auto* lockable = world().resources().Create<LockableObject>("lockable skin " + std::to_string(id));
      lockable->lockedObject = skin;
      resources->lockableSkinList->lockableObjects.emplace_back(lockable);
    }
    for (Creature* creature : {player, enemy})
      Make(creature->name() + " skins", creature->gameObject())->AddComponent<CreatureSkinManager>();
  }
  // No skin gives -1, because 0 is the id of a real skin here.
  static int Worn(const Creature* creature) {
    const CreatureSkin* skin = creature->SkinManager()->CurrentSkin();
    return skin ? skin->id : -1;
  }
};

TEST_F(MatchSkinTest, TheSkinWornIsSavedAndWornAgainWhenTheMatchIsRestored) {
  EXPECT_EQ(CreatureSaveData(player).skinId, 255) << "no skin worn";
  ASSERT_TRUE(player->SkinManager()->SetSkinById(3));
  MatchSaveData match;
  match.Save();
  EXPECT_EQ(match.creatureSaveDatas[0].skinId, 3);
  EXPECT_EQ(match.creatureSaveDatas[1].skinId, 255);

  // Both creatures must change on load: the player goes from skin 0 back to the saved 3, and the
  // enemy, which wears none, gets the 0 written into its record.
  player->SkinManager()->SetSkinById(0);
  match.creatureSaveDatas[1].skinId = 0;
  ASSERT_TRUE(match.Load());
  EXPECT_EQ(Worn(player), 3);
  EXPECT_EQ(Worn(enemy), 0);
  // 255 is no skin: the one worn stays.
  match.creatureSaveDatas[1].skinId = 255;
  ASSERT_TRUE(match.Load());
  EXPECT_EQ(Worn(enemy), 0);
}

}  // namespace
}  // namespace wx::match_save_test
