/*
 * Tests what an environment does to a duel: it builds an arena and auras, gives the boards their
 * bonus weights and, before a round starts, runs its skills (turning a board, applying effects,
 * casting spells). A test fills in the water settings, makes them active through the controller,
 * starts a round and lets time run. The controller's events and the creatures' casts write to one
 * journal, from which order and waiting times are read. The journal's times count from the last
 * restart, so it has to be restarted before the action that is measured. Smaller tests at the end
 * cover the ground colour, a switch condition and the info display.
 */
#include "duel/env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/env_area_aura.h"
#include "duel/env_settings.h"
#include "duel/env_settings_controller.h"
#include "duel/env_settings_info_sync.h"
#include "duel/switch_condition_configure_env_type.h"
#include "duel/tests/setup_test.h"
#include "engine/format.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/creature_animator_controller.h"
#include "presentation/creature_energy_emit_controller.h"
#include "progression/game_level.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"

namespace wx::duel_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scene's environment controller with one aura point per creature, the default environment
// and a water arena, and a journal of the skills with their times since the round change began.
class EnvTest : public SetupTest {
 protected:
  EnvTest() {
    // With both round delays at 0, the gaps measured in the journal come from the timings of the
    // skills.
    rounds->roundChangeDelay = 0;
    rounds->roundEndDelay = 0;
    for (Creature* creature : {player, enemy}) {
      creature->gameObject()->AddComponent<CreatureEffectsManager>();
      // Animator and emitter sit on objects of their own under the creature; the creature hands
      // them out through AnimatorController() and EnergyEmitController().
      Make(creature->name() + " animator", creature->gameObject())->AddComponent<CreatureAnimatorController>();
      Make(creature->name() + " emitter", creature->gameObject())->AddComponent<CreatureEnergyEmitController>();
      creature->ActionController().SpellCast.Add(
          [this, creature](CreatureActionController*, CreatureActionCastSpell*) { Note(creature->name() + " casts"); });
    }
    auto* barrierSetting = world().resources().CreateAt<EffectSetting>("Effects/barrier", "barrier");
    barrierSetting->type = EffectType::Barrier;
    // The object is inactive while the component is added and its points are filled in, so the
    // controller first becomes active with both aura points in place.
    controllerObject->SetActive(false);
    controller = controllerObject->AddComponent<EnvSettingsController>();
    for (int i = 0; i < 2; ++i) controller->effectEnvAreaAuraPoints.emplace_back(Make("aura point")->transform());
    controllerObject->SetActive(true);
    controller->EnvSkillInverseStarted.Add(
        [this](EnvSettingsController*, Creature* creature) { Note("inverse " + creature->name()); });
    controller->EnvSkillApplyEffectStarted.Add(
        [this](EnvSettingsController*, Creature* creature) { Note("effect " + creature->name()); });
    controller->EnvChanged.Add([this](EnvSettingsController*) { Note("changed"); });
    Tick();
  }

  // The journal starts afresh.
  void Restart() {
    journal.clear();
    start = Now();
  }
  // A round change to the creature, with a new journal.
  void StartRoundFor(Creature* creature) {
    Restart();
    rounds->StartRoundFor(creature);
  }
  double Now() { return world().time().timeAsDouble(); }
  // A line is the time with one decimal, a space and the event: 2.5 seconds on the clock with a
  // start at 1.0 give "1.5 inverse Player". The test of the order splits at the first space, so
  // the time must not contain one.
  void Note(const std::string& line) { journal.push_back(engine::Format("{0:0.0} {1}", Now() - start, line)); }

  // Members are initialized in the order of their declaration, so the default environment is made
  // before the water arena.
  EnvSettings* defaultEnv = MakeEnv(EnvType::Default);
  EnvSettings* water = MakeEnv(EnvType::ElementWater);
  engine::GameObject* controllerObject = Make("environment");
  EnvSettingsController* controller = nullptr;
  std::vector<std::string> journal;
  double start = 0;
};

TEST_F(EnvTest, SettingTheActiveTypeBuildsTheArenaOnlyForANewType) {
  engine::GameObject* arena = Make("water arena");
  arena->SetActive(false);
  water->envTemplate = arena;
  // Drops whatever the fixture's own start-up wrote, so that the journal holds only the changes
  // made here.
  Restart();
  controller->SetActiveEnvType(EnvType::ElementWater);
  // The arena is there as soon as the call returns, as a child of the controller; no frame has
  // passed in between.
  ASSERT_EQ(controller->transform()->childCount(), 1);
  const engine::GameObject* built = controller->transform()->GetChild(0)->gameObject();
  // Setting the type that is already active must do nothing at all: the same arena object stays,
  // and no second "changed" reaches the journal.
  controller->SetActiveEnvType(EnvType::ElementWater);
  EXPECT_EQ(controller->transform()->GetChild(0)->gameObject(), built);
  EXPECT_THAT(journal, ElementsAre("0.0 changed"));
  EXPECT_EQ(controller->ActiveEnv(), water);

  controller->SetActiveEnvType(EnvType::Default);
  EXPECT_EQ(controller->transform()->childCount(), 1) << "the default environment has no arena of its own";
  EXPECT_EQ(controller->ActiveEnv(), defaultEnv);
}

TEST_F(EnvTest, EveryBoardGetsItsOwnCopyOfTheBonusWeights) {
  // The sources hold their weights behind a pointer, so handing out one shared list would go
  // unnoticed until somebody changed it.
  water->bonusElementWeights = {{ElementType::Water, 3}};
  controller->SetActiveEnvType(EnvType::ElementWater);
  ElementsSource* playerSource = player->ElementsSource();
  ElementsSource* enemySource = enemy->ElementsSource();
  ASSERT_EQ(playerSource->bonusElementWeights->size(), 1u);
  EXPECT_EQ((*playerSource->bonusElementWeights)[0].element, ElementType::Water);
  (*playerSource->bonusElementWeights)[0].weight = 100;
  // The 100 written to the player's list must reach neither the opponent's list nor the settings
  // asset, which would carry it on to every board filled from it later.
  EXPECT_EQ((*enemySource->bonusElementWeights)[0].weight, 3);
  EXPECT_EQ(water->bonusElementWeights[0].weight, 3);
}

TEST_F(EnvTest, AnAuraStandsAtEveryPointWithTheCreatureOfItsIndex) {
  // There are two creatures but now three points. Index 2 has no creature, and its aura is still
  // built, with a null actor.
  controller->effectEnvAreaAuraPoints.emplace_back(Make("third point")->transform());
  // A scene object serves as the template.
  engine::GameObject* auraTemplate = Make("aura");
  auraTemplate->AddComponent<EnvAreaAura>();
  water->auraTemplate = auraTemplate;
  controller->SetActiveEnvType(EnvType::ElementWater);
  std::vector<Creature*> actors;
  for (const auto& point : controller->effectEnvAreaAuraPoints) {
    ASSERT_EQ(point->childCount(), 1);
    actors.push_back(point->GetChild(0)->gameObject()->GetComponent<EnvAreaAura>()->Actor().get());
  }
  EXPECT_THAT(actors, ElementsAre(player, enemy, nullptr));

  // The aura of the creature whose board turns tells its scene.
  int upsideDown = 0;
  controller->effectEnvAreaAuraPoints[1]
      ->GetChild(0)
      ->gameObject()
      ->GetComponent<EnvAreaAura>()
      ->OnElementsUpsideDown.AddListener([&] { ++upsideDown; });
  // The flag is set after the environment became active and still counts, because the settings are
  // read when the skills run.
  water->elementUpSideDown = true;
  StartRoundFor(enemy);
  RunFor(2);
  EXPECT_EQ(upsideDown, 1);
}

TEST_F(EnvTest, TheSkillsRunInTheirOrderEachAfterThePreviousHasEnded) {
  water->elementUpSideDown = true;
  water->effectsAtRoundStart = {EffectSaveData(EffectType::Barrier, 2), EffectSaveData(EffectType::Frozen, 3)};
  water->castSpellSkills = {{flame, 0}};
  // The first number is the wait before a skill acts and the second the wait after it. The inverse
  // skill takes 0.5 + 0.5, each effect 1 + 0 and the cast 0 + 1 seconds, so the five events come
  // at about 0, 1, 2, 3 and 4 seconds, or a little later because of the frame steps.
  controller->inverseTiming = {0.5f, 0.5f};
  controller->applyEffectTiming = {1, 0};
  controller->castSpellTiming = {0, 1};
  controller->SetActiveEnvType(EnvType::ElementWater);
  // This would also be false if the handler had not run at all; the "player round" entry in the
  // journal shows that it did.
  bool startedWhileUsingSkills = false;
  player->RoundStarted.Add([&](Creature*) {
    startedWhileUsingSkills = controller->IsUsingEnvSkills();
    Note("player round");
  });
  StartRoundFor(player);
  RunFor(8, 0.1f);
  // An assertion that ends the test, because the loop below reads five entries without looking at
  // the size. Later entries are allowed and ignored.
  ASSERT_GE(journal.size(), 5u) << ::testing::PrintToString(journal);
  // The opponent casts the attack at the creature whose round starts; each skill begins once the
  // previous one, with its waits, has ended (the board turns between the inverse skill's waits).
  std::vector<std::string> events;
  std::vector<double> times;
  for (std::size_t i = 0; i < 5; ++i) {
    const std::size_t space = journal[i].find(' ');
    times.push_back(std::stod(journal[i].substr(0, space)));
    events.push_back(journal[i].substr(space + 1));
  }
  EXPECT_THAT(events, ElementsAre("inverse Player", "effect Player", "effect Player", "Enemy casts", "player round"));
  EXPECT_GE(times[1] - times[0], 1.0);
  EXPECT_GE(times[2] - times[1], 1.0);
  EXPECT_GE(times[3] - times[2], 1.0);
  EXPECT_GE(times[4] - times[3], 1.0);
  EXPECT_FALSE(startedWhileUsingSkills);
  // The effects go to the creature whose round starts, although the attack of the same environment
  // is cast by its opponent.
  EXPECT_TRUE(player->Effects()->HasEffectOfType(EffectType::Barrier));
  EXPECT_TRUE(player->Effects()->HasEffectOfType(EffectType::Frozen));
  EXPECT_FALSE(enemy->Effects()->HasEffectOfType(EffectType::Barrier));
}

TEST_F(EnvTest, TheInverseSkillTurnsTheOpponentsBoardWhenSoSet) {
  water->elementUpSideDown = true;
  controller->inverseForCurrentCreature = false;
  controller->SetActiveEnvType(EnvType::ElementWater);
  // The boards are compared as text, taken before the round change, since the skill turns the
  // tiles in place.
  const std::string playerTiles = Tiles(player);
  const std::string enemyTiles = Tiles(enemy);
  StartRoundFor(player);
  RunFor(3);
  // The event names the creature whose board is turned, here Enemy, and not the one whose round
  // starts. Only the end of the line is compared, which leaves the time open.
  EXPECT_THAT(journal, ElementsAre(::testing::EndsWith("inverse Enemy")));
  EXPECT_EQ(Tiles(player), playerTiles);
  EXPECT_NE(Tiles(enemy), enemyTiles);
}

TEST_F(EnvTest, ASpellThatIsNoAttackIsCastByTheCreatureWhoseRoundStarts) {
  // The second entry has no spell and must be skipped: the journal holds a single cast. Haste is
  // no attack, so unlike the flame in the other tests it is cast by the creature whose round
  // starts.
  water->castSpellSkills = {{haste, 1}, {nullptr, 0}};
  controller->SetActiveEnvType(EnvType::ElementWater);
  StartRoundFor(enemy);
  RunFor(4);
  EXPECT_THAT(journal, ElementsAre(::testing::EndsWith("Enemy casts")));
}

TEST_F(EnvTest, UsingTheSkillsAgainStopsTheRunningOnesAndStoppingGivesTheCasterItsPresentationBack) {
  water->castSpellSkills = {{flame, 0}};
  controller->SetActiveEnvType(EnvType::ElementWater);
  StartRoundFor(player);
  // Short enough to stop in the middle of the cast; the assertion below makes sure of that, since
  // the rest of the test means nothing once the skills have ended.
  RunFor(0.3f, 0.1f);
  ASSERT_TRUE(controller->IsUsingEnvSkills());
  auto* animator = enemy->AnimatorController();
  auto* emitter = enemy->EnergyEmitController();
  // The flame is an attack, so the opponent of the round's creature casts it. While it does so for
  // the environment, its own cast animation and energy emission are switched off and have to be
  // given back, even if the skill is cut short.
  EXPECT_FALSE(animator->spellCastEnabled);
  EXPECT_FALSE(emitter->emitEnabled);

  controller->UseEnvSkillsBeforeRoundStart(false);
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Is using skills. StopUsingEnvSkillsBeforeRoundStart"));
  // Checked without a frame in between: stopping the old run restores the caster within the same
  // call.
  EXPECT_TRUE(animator->spellCastEnabled);
  EXPECT_TRUE(emitter->emitEnabled);

  controller->StopUsingEnvSkillsBeforeRoundStart();
  EXPECT_FALSE(controller->IsUsingEnvSkills());
  EXPECT_TRUE(animator->spellCastEnabled);
}

TEST_F(EnvTest, ANewRoundChangeStopsTheSkillsOfTheOneItReplaces) {
  water->effectsAtRoundStart = {EffectSaveData(EffectType::Barrier, 3)};
  controller->applyEffectTiming = {2, 0};
  controller->SetActiveEnvType(EnvType::ElementWater);
  StartRoundFor(player);
  // One second into a wait of two, so the player's barrier is announced but not applied yet. Had
  // the old run gone on, it would have reached the player during the four seconds that follow.
  RunFor(1);
  ASSERT_TRUE(controller->IsUsingEnvSkills());
  StartRoundFor(enemy);
  RunFor(4);
  EXPECT_FALSE(player->Effects()->HasEffectOfType(EffectType::Barrier));
  EXPECT_TRUE(enemy->Effects()->HasEffectOfType(EffectType::Barrier));
  // StartRoundFor emptied the journal, so the player's earlier "effect" line is gone and a second
  // entry here would mean that the old skills were still running.
  EXPECT_THAT(journal, ElementsAre(::testing::EndsWith("effect Enemy")));
}

TEST_F(EnvTest, InstantSkillsEndWithinTheCall) {
  water->effectsAtRoundStart = {EffectSaveData(EffectType::Barrier, 3)};
  // Ten seconds of waiting in all, and the test lets no time pass after the round starts. The
  // barrier can only be there if the instant mode of the round controller skips the waits.
  controller->applyEffectTiming = {5, 5};
  controller->SetActiveEnvType(EnvType::ElementWater);
  rounds->SetInstant(true);
  rounds->StartRoundFor(player);
  EXPECT_FALSE(controller->IsUsingEnvSkills());
  EXPECT_TRUE(player->Effects()->HasEffectOfType(EffectType::Barrier));
}

TEST_F(EnvTest, TheGroundTakesItsColourInTheFirstColourPropertyItHas) {
  struct Case {
    const char* property;
    const char* expected;
  };
  for (const Case c : {Case{"_Color", "_Color"}}) {
    engine::GameObject* ground = Make("ground");
    auto* renderer = ground->AddComponent<engine::Renderer>();
    auto* material = world().resources().Create<engine::Material>("ground");
    // Setting a colour gives the material the property that is looked for, and black differs from
    // the colour set later, so a call without effect would be noticed.
    material->SetColor(c.property, {0, 0, 0, 1});
    renderer->SetSharedMaterials({material});
    auto* env = Make("arena")->AddComponent<Env>();
    env->groundRenderer = renderer;
    logs().Clear();
    env->SetGroundColor({0.5f, 0.25f, 0, 1});
    EXPECT_EQ(renderer->material()->GetColor(c.expected), (engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_THAT(logs().Texts(engine::LogType::Log), ElementsAre("SetGroundColor"));
  }
}

TEST_F(EnvTest, TheConfigureConditionReadsTheTypeOfALevelAndWarnsForOtherAssets) {
  auto* level = world().resources().Create<GameLevel>("level 1");
  auto* condition = Make("condition")->AddComponent<SwitchConditionConfigureEnvType>();
  EXPECT_EQ(condition->ValueTypeName(), "IGameConfigure.EnvType");
  // Without an asset the condition still answers, with Default and a general name.
  EXPECT_EQ(condition->CurrentValue(), EnvType::Default);
  condition->gameConfigure = level;
  // The level gets its environment after the condition got the level; the value is read from it on
  // each call and not kept.
  level->envSettings = water;
  EXPECT_EQ(condition->CurrentValue(), EnvType::ElementWater);
  EXPECT_EQ(condition->ValueTypeName(), "level 1.EnvType");

  // The field also takes assets that carry no environment type. These read as Default, with a
  // warning that gives the asset's name and its type.
  condition->gameConfigure = water;
  EXPECT_EQ(condition->CurrentValue(), EnvType::Default);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot get env type from ElementWater (EnvSettings)"));
}

TEST_F(EnvTest, TheInfoSyncShowsTheEnvironmentOfAType) {
  auto* sync = Make("info")->AddComponent<EnvSettingsInfoSync>();
  // Both events write to one list, so it shows their order as well: title before description, for
  // the actor and again for null, which clears both texts.
  std::vector<const LocalizedText*> shown;
  sync->title.AddListener([&](const LocalizedText* text) { shown.push_back(text); });
  sync->description.AddListener([&](const LocalizedText* text) { shown.push_back(text); });
  sync->SetActorById(static_cast<int>(EnvType::ElementWater));
  sync->SetActor(nullptr);
  EXPECT_THAT(shown, ElementsAre(&water->title, &water->description, nullptr, nullptr));
}

}  // namespace
}  // namespace wx::duel_test
