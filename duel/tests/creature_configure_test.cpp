/*
 * Checks how configures reach the creatures of a match. A battle configure keeps offsets per game
 * mode, filled from choice savers, and either applies them to the creatures or writes them into a
 * new snapshot; basic and level configures set a creature up directly, and a level configure for
 * the player can also inherit from the previous match. The game mode is shared state that selects
 * the battle entry, so the tests set it before they touch one. Most checks then read the
 * creature's stats, turns and board.
 */
#include "duel/creature_configure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "duel/ai_mage_behaviour.h"
#include "duel/battle_game_configure.h"
#include "duel/creature_configure_game_level.h"
#include "duel/saves/local_match_saver.h"
#include "duel/tests/setup_test.h"
#include "framework/agents/agent_behaviour.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_model.h"
#include "progression/choice_by_game_mode_saver.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx::duel_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using W = ElementsSource::WeightedElementType;

// The tests take player, enemy, rounds and Tiles() from SetupTest and count on both creatures
// starting with 30 hit points.
class CreatureConfigureTest : public SetupTest {
 protected:
  ChoiceByGameModeSaver* MakeSaver(const std::string& name) {
    auto* saver = world().resources().Create<ChoiceByGameModeSaver>(name);
    // The minimum is put far below the smallest offset used here, -40, to leave room for negative
    // choices.
    saver->min = -100;
    return saver;
  }
  static int Turns(Creature* creature) { return creature->TurnBasedBehaviour()->TurnsPerRound(); }
};

// The entry is read without any saver or earlier choice for the mode, so everything in it is a
// default. With offsets of 0 the derived values are the base values 30, 3 and 7.
TEST_F(CreatureConfigureTest, ANewBattleEntryHasTheDefaultEnvironmentAndTwoDefaultCreatures) {
  GameContext::SetGameMode(GameMode::LocalVs);
  const BattleGameConfigure::Configure& entry = BattleGameConfigure::GetConfigureOfCurrentGameMode();
  EXPECT_EQ(entry.envType, EnvType::Default);
  ASSERT_EQ(entry.creatureConfigs.size(), 2u);
  for (const CreatureConfigureBattle& creature : entry.creatureConfigs) {
    EXPECT_EQ(creature.HpTotal(), 30);
    EXPECT_EQ(creature.ActionPointsCount(), 3);
    EXPECT_EQ(creature.BoardLength(), 7);
    EXPECT_EQ(creature.skinId, 255);
  }
  EXPECT_EQ(entry.creatureConfigs[0].ToString(),
            "CreatureConfigureBattle[skin = 255, hpOffset = 0, actionPoitsOffset = 0, boardOffset = 0]");
}

TEST_F(CreatureConfigureTest, TheSavedHpOffsetOfACreatureSetsItsHitPointsAndNeverBelowOne) {
  struct Case {
    int offset;
    int hp;
  };
  // Offsets count from 30: -10 gives 20 and 5 gives 35, while -40 would give -10 and is raised to
  // 1. Each pass overwrites the offset of the pass before, as the mode stays the same.
  for (const Case c : {Case{-10, 20}, Case{-40, 1}, Case{5, 35}}) {
    SCOPED_TRACE(c.offset);
    GameContext::SetGameMode(GameMode::AiVs);
    auto* configure = world().resources().Create<BattleGameConfigure>("battle");
    configure->hpOffsetChoiceSaver = MakeSaver("hp_offset");
    // The last argument is the creature's index: the choice is stored for creature 1, the enemy,
    // so the player must stay at 30.
    configure->hpOffsetChoiceSaver->SetChoiceForGameMode(c.offset, GameMode::AiVs, 1);
    // This copies the saved choices into the entry of the current mode, and Setup then applies
    // that entry to the creatures. In the other order Setup would work with the old offsets. The
    // savers that are not assigned are simply passed over.
    configure->ConfigureByChoiceSavers();
    configure->Setup();
    EXPECT_EQ(enemy->Stats()->hpTotal, c.hp);
    EXPECT_EQ(enemy->Stats()->HpCurrent(), c.hp);
    EXPECT_EQ(player->Stats()->hpTotal, 30);
  }
}

TEST_F(CreatureConfigureTest, TheChoicesOfOneModeStayInThatModeAndAreSharedByEveryBattleConfigure) {
  auto* turnsSaver = MakeSaver("turns_offset");
  // The mode is passed explicitly, so the choice can be stored before the game is switched to
  // AiVs.
  turnsSaver->SetChoiceForGameMode(2, GameMode::AiVs, 0);
  GameContext::SetGameMode(GameMode::AiVs);
  auto* first = world().resources().Create<BattleGameConfigure>("first");
  first->actionPointsOffsetChoiceSaver = turnsSaver;
  first->ConfigureByChoiceSavers();
  first->SetEnvTypeToRandom();

  // The second configure has no saver and makes no choice of its own. It still reports the random
  // environment and the offset of 2, because both live in the entry of the mode and not in the
  // asset.
  auto* second = world().resources().Create<BattleGameConfigure>("second");
  EXPECT_EQ(second->EnvType(), EnvType::Random);
  EXPECT_EQ(
      second->ToString(),
      "second: Env = Random, Creatures = CreatureConfigureBattle[skin = 255, hpOffset = 0, actionPoitsOffset = 2, "
      "boardOffset = 0], CreatureConfigureBattle[skin = 255, hpOffset = 0, actionPoitsOffset = 0, boardOffset = 0]");
  // Switching the mode switches the entry: LocalVs still has its defaults.
  GameContext::SetGameMode(GameMode::LocalVs);
  EXPECT_EQ(second->EnvType(), EnvType::Default);
  EXPECT_EQ(BattleGameConfigure::GetConfigureOfCurrentGameMode().creatureConfigs[0].actionPointsOffset, 0);
}

TEST_F(CreatureConfigureTest, ANewSnapshotKeepsTheChosenEnvironmentAndReachesTheActiveSnapshotAgents) {
  GameContext::SetGameMode(GameMode::AiVs);
  auto* configure = world().resources().Create<BattleGameConfigure>("battle");
  configure->SetEnvTypeToRandom();
  // The entry is returned by reference, so this write changes the shared entry that the snapshot
  // is made from. The second creature gets 30 - 10 = 20 hit points.
  BattleGameConfigure::GetConfigureOfCurrentGameMode().creatureConfigs[1].hpOffset = -10;
  const std::shared_ptr<MatchSaveData> snapshot = configure->CreateNewMatchSaveData();
  // The snapshot carries Random itself; no concrete environment is picked at this point.
  EXPECT_EQ(snapshot->envType, EnvType::Random);
  ASSERT_EQ(snapshot->creatureSaveDatas.size(), 2u);
  EXPECT_EQ(snapshot->creatureSaveDatas[1].id, 1);
  EXPECT_EQ(snapshot->creatureSaveDatas[1].hpMax, 20);

  engine::GameObject* preview = Make("preview");
  auto* shown = Make("shown", preview)->AddComponent<AgentBehaviour<MatchSaveData>>();
  engine::GameObject* hidden = Make("hidden", preview);
  auto* notShown = hidden->AddComponent<AgentBehaviour<MatchSaveData>>();
  // Agents on inactive objects are skipped, so this one must end without an actor although it sits
  // under the same parent.
  hidden->SetActive(false);
  configure->SetNewMatchSaveDataToChildren(preview->transform());
  ASSERT_NE(shown->Actor(), nullptr);
  // The objects are compared by value, since the call returns no snapshot to compare with; the
  // agent only has to hold equal data.
  EXPECT_EQ(*shown->Actor(), *snapshot);
  EXPECT_EQ(notShown->Actor(), nullptr);
}

TEST_F(CreatureConfigureTest, ABattleConfigureChangesOnlyWhatItsOffsetsName) {
  // These values are unlike the defaults where possible, so a Setup that wrote defaults instead of
  // leaving things alone would show: 50 would fall to 30 and 5 turns to 3.
  player->Stats()->hpTotal = 50;
  player->Stats()->SetHpCurrent(44);
  player->TurnBasedBehaviour()->SetTurnsPerRound(5);
  player->ElementsBoard()->SetRowElementsCount(7);
  CreatureConfigureBattle unchanged;
  unchanged.Setup(player);
  EXPECT_EQ(player->Stats()->hpTotal, 50);
  EXPECT_EQ(player->Stats()->HpCurrent(), 44);
  EXPECT_EQ(Turns(player), 5);
  EXPECT_EQ(player->ElementsBoard()->RowElementsCount(), 7);

  CreatureConfigureBattle changed;
  // Whether counted from the default 3 or from the creature's 5, an offset of -5 ends below 1, and
  // the result is held at 1. The hit point offset stays 0, so the total of 50 survives this Setup
  // too.
  changed.actionPointsOffset = -5;
  changed.boardLengthOffset = -1;
  changed.Setup(player);
  EXPECT_EQ(Turns(player), 1);
  EXPECT_EQ(player->ElementsBoard()->RowElementsCount(), 6);
  EXPECT_EQ(player->Stats()->hpTotal, 50);
}

TEST_F(CreatureConfigureTest, ANewCreatureRecordHoldsTheOffsetValues) {
  CreatureConfigureBattle configure;
  configure.hpOffset = 5;
  configure.actionPointsOffset = 1;
  configure.skinId = 3;
  // The argument becomes the record's id. The values are base plus offset, 30 + 5 = 35 and 3 + 1 =
  // 4, and a new creature starts with full hit points. Its current elements stay empty, as no
  // board has been dealt yet.
  const CreatureSaveData data = configure.CreateNewCreatureSaveData(1);
  EXPECT_EQ(data.id, 1);
  EXPECT_EQ(data.hpMax, 35);
  EXPECT_EQ(data.hpCurrent, 35);
  EXPECT_EQ(data.turnsPerRound, 4);
  EXPECT_EQ(data.elementsPerRow, 7);
  EXPECT_EQ(data.skinId, 3);
  EXPECT_THAT(data.elementsCurrent, IsEmpty());
}

TEST_F(CreatureConfigureTest, ABasicConfigureSetsTheCreatureUpWithACopyOfItsWeights) {
  CreatureConfigureBasic configure;
  configure.hpTotal = 45;
  configure.turnsPerRound = 4;
  configure.overrideElementWeights = true;
  configure.weightedElementTypes = {W(ElementType::Water, 2)};
  // The current hit points are lowered first to show that the setup refills them to the new total,
  // 45, and does not keep 10.
  player->Stats()->SetHpCurrent(10);
  configure.SetupCreature0();
  EXPECT_EQ(player->Stats()->hpTotal, 45);
  EXPECT_EQ(player->Stats()->HpCurrent(), 45);
  EXPECT_EQ(Turns(player), 4);
  EXPECT_EQ(enemy->Stats()->hpTotal, 30);
  // Changing the configure afterwards must not reach the creature: its source holds its own list,
  // where the weight is still 2.
  configure.weightedElementTypes[0].weight = 9;
  ASSERT_EQ(player->ElementsSource()->weightedElementTypes.size(), 1u);
  EXPECT_EQ(player->ElementsSource()->weightedElementTypes[0].weight, 2);

  CreatureConfigureBasic missing;
  missing.hpTotal = 1;
  // There is no creature at index 5, so the call does nothing, and the total of 1 reaches nobody.
  missing.SetupCreatureByIndex(5);
  EXPECT_EQ(player->Stats()->hpTotal, 45);
}

TEST_F(CreatureConfigureTest, ABasicConfigureKeepsWeightsOnlyWhileItUsesThem) {
  CreatureConfigureBasic overriding;
  overriding.overrideElementWeights = true;
  // An overriding configure with an empty list is filled with all five elements at weight 1 before
  // it is written. One that does not override loses its list instead, so unused weights are not
  // stored.
  overriding.OnBeforeSerialize();
  EXPECT_EQ(overriding.ToString(),
            "{\"turnsPerRound\":3,\"hpTotal\":30,\"elementsPerRow\":7,\"overrideElementWeights\":true,"
            "\"weightedElementTypes\":[{\"element\":0,\"weight\":1.0},{\"element\":1,\"weight\":1.0},"
            "{\"element\":2,\"weight\":1.0},{\"element\":3,\"weight\":1.0},{\"element\":4,\"weight\":1.0}],"
            "\"description\":\"\"}");
  CreatureConfigureBasic unused;
  unused.weightedElementTypes = {W(ElementType::Fire, 3)};
  unused.OnBeforeSerialize();
  EXPECT_THAT(unused.weightedElementTypes, IsEmpty());
}

TEST_F(CreatureConfigureTest, ALevelConfigureWritesItsRowsFromTheirFirstTiles) {
  CreatureConfigureGameLevel configure;
  configure.topRowSetup.predefinedElements = {ElementType::Water, ElementType::Water, ElementType::Metal};
  // Tiles are numbered from the bottom row: 0 to 6 below, 7 to 13 on top. Nine elements from tile
  // 0 therefore run on into tiles 7 and 8.
  configure.bottomRowSetup.predefinedElements = std::vector<ElementType>(9, ElementType::Earth);
  configure.Setup(player);
  // The bottom row's two extra elements go to the top row's first tiles before the top row is
  // written over them; nothing reaches past the board.
  EXPECT_EQ(Tiles(player), "Ea Ea Ea Ea Ea Ea Ea Wa Wa Me Wa Wo Fi Ea ");

  CreatureConfigureGameLevel overflowing;
  // The top row starts at tile 7, so ten elements would need tiles 7 to 16. The board ends at 13:
  // seven are written, three are dropped, and the bottom row keeps what it had.
  overflowing.topRowSetup.predefinedElements = std::vector<ElementType>(10, ElementType::Wood);
  overflowing.Setup(enemy);
  EXPECT_EQ(Tiles(enemy), "Fi Fi Fi Fi Wa Wa Wo Wo Wo Wo Wo Wo Wo Wo ");
}

TEST_F(CreatureConfigureTest, ALevelConfigureHidesRowsAndTilesAndAHiddenRowKeepsNoElements) {
  CreatureConfigureGameLevel configure;
  configure.bottomRowSetup.isHidden = true;
  configure.bottomRowSetup.predefinedElements = {ElementType::Metal};
  // Indexes count over the whole board, so 8 and 13 are the second and the last tile of the top
  // row. 14 and -1 lie outside the 14 tiles and are ignored.
  configure.hideElementButtonIndexes = {8, 13, 14, -1};
  configure.Setup(player);
  std::vector<bool> visible;
  for (const auto& tile : player->ElementsBoard()->buttons) visible.push_back(tile->gameObject()->activeSelf());
  EXPECT_THAT(visible,
              ElementsAre(false, false, false, false, false, false, false, true, false, true, true, true, true, false));
  // The Metal of the hidden row was not written: the first tile still shows Fire.
  EXPECT_EQ(Tiles(player).substr(0, 3), "Fi ");

  // Serializing drops the elements of a hidden row for good, while a visible row keeps its own.
  configure.bottomRowSetup.OnBeforeSerialize();
  configure.topRowSetup.predefinedElements = {ElementType::Fire};
  configure.topRowSetup.OnBeforeSerialize();
  EXPECT_THAT(configure.bottomRowSetup.predefinedElements, IsEmpty());
  EXPECT_THAT(configure.topRowSetup.predefinedElements, ElementsAre(ElementType::Fire));
}

TEST_F(CreatureConfigureTest, ALevelConfigureDamagesAndAppliesItsStartEffectsAsLoadedFromASave) {
  // The effects manager has to be on the creature before Effects() is used, both for the listener
  // and for the start effects in Setup.
  player->gameObject()->AddComponent<CreatureEffectsManager>();
  std::vector<EffectChangeReason::ReasonType> reasons;
  player->Effects()->ApplyEffectStarted.Add(
      [&](CreatureEffectsManager*, const CreatureEffectsManager::EffectPtr&,
          const CreatureEffectsManager::ReasonPtr& reason) { reasons.push_back(reason->reasonType); });
  CreatureConfigureGameLevel configure;
  configure.startHpDamage = 12;
  configure.startEffects = {EffectSaveData(EffectType::Barrier, 2)};
  configure.predefinedFutureElements = {ElementType::Wood, ElementType::Metal};
  configure.Setup(player);
  EXPECT_EQ(player->Stats()->HpCurrent(), 18);
  // The effect arrives with the reason of a loaded save, which lets listeners tell it from one
  // applied during play.
  EXPECT_THAT(reasons, ElementsAre(EffectChangeReason::ReasonType::LoadFromSave));
  ASSERT_NE(player->Effects()->GetEffectOfType(EffectType::Barrier), nullptr);
  EXPECT_EQ(player->Effects()->GetEffectOfType(EffectType::Barrier)->TimeLeft(), 2);
  // Coming elements are counted from 1, so the first in the list is number 1.
  EXPECT_EQ(player->ElementsSource()->GetFutureElement(1), ElementType::Wood);
  EXPECT_EQ(player->ElementsSource()->GetFutureElement(2), ElementType::Metal);

  CreatureConfigureGameLevel lethal;
  // Damage beyond the hit points left stops at 0 and does not go negative.
  lethal.startHpDamage = 100;
  lethal.Setup(player);
  EXPECT_EQ(player->Stats()->HpCurrent(), 0);
}

// The level's tuning reaches the computer's turn behaviour: without intelligence it passes.
TEST_F(CreatureConfigureTest, AComputerConfigureTunesTheComputersTurnBehaviour) {
  // The enemy's own turn behaviour is switched off so that TurnBasedBehaviour() finds the
  // computer's instead. The check below guards this, since everything after it depends on that
  // lookup.
  enemy->TurnBasedBehaviour()->gameObject()->SetActive(false);
  auto* ai = Make("computer turns", enemy->gameObject())->AddComponent<AiMageBehaviour>();
  ASSERT_EQ(enemy->TurnBasedBehaviour(), ai);
  CreatureConfigureGameLevelNpc configure;
  configure.intelligence = 0;
  configure.aggressive = 0.25f;
  configure.SetupCreature1();
  EXPECT_EQ(ai->Intelligence(), 0);
  EXPECT_EQ(ai->aggressive, 0.25f);
  rounds->SetInstant(true);
  rounds->StartRoundFor(enemy);
  EXPECT_EQ(ai->TurnsLeft(), 0) << "the computer gave its round up at once";
  // The round is over at once, but the next creature is checked only after a tick has let the
  // rounds move on.
  Tick();
  EXPECT_EQ(rounds->CurrentCreature(), player);

  // A second setup replaces the value of the first, so a level can also raise the intelligence
  // again.
  configure.intelligence = 1;
  configure.SetupCreature1();
  EXPECT_EQ(ai->Intelligence(), 1);
}

TEST_F(CreatureConfigureTest, AComputerConfigureSetsTheFlagsAndReplacesTheModel) {
  enemy->gameObject()->AddComponent<CreatureEffectsManager>();
  engine::GameObject* modelObject = Make("model", enemy->gameObject());
  auto* model = modelObject->AddComponent<CreatureModel>();
  modelObject->AddComponent<TemplateSpawner>();
  model->defaultModel = Make("default model", modelObject);
  engine::GameObject* boss = Make("boss model");
  CreatureConfigureGameLevelNpc configure;
  configure.invincible = true;
  configure.immuneToEffects = true;
  configure.overrideCharacterModel = boss;
  // The override model is spawned as an instance under the model object, and the default model is
  // hidden, not destroyed, so that it can be shown again later.
  configure.SetupCreature1();
  EXPECT_TRUE(enemy->Stats()->Invincible());
  // The creature also ends up unable to respawn, although the test sets nothing of that name.
  EXPECT_FALSE(enemy->Stats()->CanRespawn());
  EXPECT_TRUE(enemy->Effects()->ImmuneToEffects);
  EXPECT_FALSE(model->defaultModel->activeSelf());
  ASSERT_NE(model->overrideModelInstance, nullptr);
  EXPECT_EQ(model->overrideModelInstance->transform()->parent(), modelObject->transform());

  configure.overrideCharacterModel = nullptr;
  // Passing null to the model itself ends the override and shows the default model again.
  model->OverrideModel(nullptr);
  EXPECT_TRUE(model->defaultModel->activeSelf());
}

// The story's player configure in a scene with a local match saver, whose previous match holds
// the player at 0 of 40 hit points with a barrier, three turns of the second kind, a skin and
// coming elements.
class InheritingConfigureTest : public CreatureConfigureTest {
 protected:
  InheritingConfigureTest() {
    GameContext::SetGameMode(GameMode::Story);
    engine::GameObject* saverObject = Make("saver");
    // The object is made inactive before the saver joins it, so the component is never on an
    // active object here. The game controller still gets it by pointer.
    saverObject->SetActive(false);
    rounds->GetComponent<GameController>()->localMatchSaver = saverObject->AddComponent<LocalMatchSaver>();
    player->gameObject()->AddComponent<CreatureEffectsManager>();
    previous.creatureSaveDatas.resize(2);
    CreatureSaveData& record = previous.creatureSaveDatas[0];
    record.hpMax = 40;
    // 0 hit points stand for a creature killed in that match, the case in which inheriting has to
    // step in.
    record.hpCurrent = 0;
    record.turnsPerRound = 4;
    record.turnsOfTypes = {0, 3};
    record.skinId = 2;
    record.description = "old";
    // Two rows of 7 make 14 tiles. A board of one element is easy to tell from the creature's own.
    record.elementsCurrent = std::vector<ElementType>(14, ElementType::Metal);
    record.elementsFuture = {ElementType::Earth};
    record.effects = {EffectSaveData(EffectType::Barrier, 2)};
    // Records are matched to creatures by id, so the second one needs its own.
    previous.creatureSaveDatas[1].id = 1;
    configure.inheritStats = true;
  }
  // Stores a copy of previous under the story's key. A test must finish its changes to previous
  // before this call, and one that never calls it has no previous match.
  void SavePrevious() {
    LocalMatchSaver::GetMatchSaver(LocalMatchSaver::GetSaveKeyForPreviousMatchSaveData("story"))
        .SetValue(std::make_shared<MatchSaveData>(previous));
  }

  MatchSaveData previous;
  CreatureConfigureGameLevelPc configure;
};

TEST_F(InheritingConfigureTest, ACreatureKilledInThePreviousMatchGoesOnWithOneHitPointOfItsTotalNow) {
  SavePrevious();
  // The total is raised above the record's 40 to show which one counts: the creature's 50 stays,
  // and the record is brought up to it.
  player->Stats()->hpTotal = 50;
  const std::string tiles = Tiles(player);
  configure.Setup(player);
  EXPECT_EQ(player->Stats()->hpTotal, 50);
  EXPECT_EQ(player->Stats()->HpCurrent(), 1);
  EXPECT_TRUE(player->Effects()->HasEffectOfType(EffectType::Barrier));
  EXPECT_EQ(Tiles(player), tiles) << "no board without inheritBoardInfos";
  EXPECT_EQ(Turns(player), 3) << "no turns without inheritTurnInfos";
  // The previous match's record was changed in place.
  const CreatureSaveData& record = LocalMatchSaver::Instance()->PreviousMatchSaveData()->creatureSaveDatas[0];
  // Values taken from the creature replaced the saved ones: 40 became 50, skin 2 became 0, the old
  // description went, and so did the coming Earth.
  EXPECT_EQ(record.hpMax, 50);
  EXPECT_EQ(record.skinId, 0);
  EXPECT_EQ(record.description, "");
  EXPECT_THAT(record.elementsFuture, IsEmpty());
}

TEST_F(InheritingConfigureTest, WithBoardAndTurnsTheCreatureTakesThoseToo) {
  SavePrevious();
  configure.inheritBoardInfos = true;
  configure.inheritTurnInfos = true;
  configure.Setup(player);
  // The whole board comes from the record, whose 14 tiles are all Metal.
  EXPECT_EQ(Tiles(player), "Me Me Me Me Me Me Me Me Me Me Me Me Me Me ");
  EXPECT_EQ(Turns(player), 3) << "the turns are refreshed from the creature before they are loaded";
}

TEST_F(InheritingConfigureTest, WithoutAPreviousMatchOrItsCreatureTheCreatureKeepsItsOwnSetUp) {
  // Nothing has been saved yet, so inheriting ends with a warning and leaves the 30 hit points
  // alone.
  configure.Setup(player);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("prevMatchSaveData is null. Cannot inheritStats."));
  EXPECT_EQ(player->Stats()->HpCurrent(), 30);

  // A snapshot's ids run from 0: a creature of a later place may find none of its own.
  previous.creatureSaveDatas.pop_back();
  SavePrevious();
  // Only the record with id 0 is left, so a creature with id 1 finds none. The log is emptied
  // next, because it still holds the warning of the first setup.
  player->id = 1;
  logs().Clear();
  configure.Setup(player);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("The previous match has no creature with ID 1. Cannot inheritStats."));
  EXPECT_EQ(player->Stats()->HpCurrent(), 30);
}

}  // namespace
}  // namespace wx::duel_test
