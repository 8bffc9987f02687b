/*
 * Checks the environments, the lockable list, the randomizer, the player's encounter creature and
 * the opponent generator that the game's content sets up. Most tests register the environment
 * content into the fixture's world and then read it back through the storage, a resource path or
 * the encounter configuration. The generator test fills its own component instead and listens to
 * what it generates. Registration looks up spells that already exist, so a test that needs one
 * creates it first.
 */
#include "game/env_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "duel/creature_configure.h"
#include "duel/creature_configure_generator.h"
#include "duel/encounter_game_configure.h"
#include "duel/env_randomizer.h"
#include "duel/env_settings.h"
#include "duel/env_settings_storage.h"
#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "progression/lockable_object_list.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class EnvContentTest : public engine::testing::EngineTest {};

TEST_F(EnvContentTest, EveryEnvironmentTypeButRandomHasOneEnvironment) {
  RegisterEnvContent(world().resources());
  std::map<EnvType, int> counts;
  // Counting by type shows a duplicate as 2 and a gap as 0, so both fail the check for exactly 1.
  for (const auto& env : EnvSettingsStorage::EnvSettings()) ++counts[env->envType];
  for (EnvType type :
       {EnvType::Default, EnvType::ElementWater, EnvType::ElementWood, EnvType::ElementFire, EnvType::ElementEarth,
        EnvType::ElementMetal, EnvType::SkillWaterRain, EnvType::SkillWaterWave, EnvType::SkillWoodVine,
        EnvType::SkillFireBlaze, EnvType::SkillEarthStorm, EnvType::SkillInverse, EnvType::StoryBoss})
    EXPECT_EQ(counts[type], 1) << engine::EnumName(type);
  // Asking with count adds no entry, whereas the index operator used above would create one with a
  // zero.
  EXPECT_EQ(counts.count(EnvType::Random), 0u);
  EXPECT_EQ(EnvSettingsStorage::EnvSettings().front()->envType, EnvType::Default) << "the storage's fallback";

  const EnvSettings* fire = EnvSettingsStorage::GetEnvSettingsByType(EnvType::ElementFire);
  ASSERT_EQ(fire->bonusElementWeights.size(), 1u);
  EXPECT_EQ(fire->bonusElementWeights[0].element, ElementType::Fire);
  EXPECT_TRUE(EnvSettingsStorage::GetEnvSettingsByType(EnvType::SkillInverse)->elementUpSideDown);
  EXPECT_EQ(fire->title.defaultText, "火山");
}

TEST_F(EnvContentTest, TheSkillEnvironmentsCastTheRegisteredSpells) {
  // The spell has to exist before the registration that links it to the coast.
  auto* wave = world().resources().CreateAt<SpellSetting>("Spells/water_out_wave", "water_out_wave");
  RegisterEnvContent(world().resources());
  const EnvSettings* coast = EnvSettingsStorage::GetEnvSettingsByType(EnvType::SkillWaterWave);
  ASSERT_EQ(coast->castSpellSkills.size(), 1u);
  EXPECT_EQ(coast->castSpellSkills[0].spellSetting.get(), wave);
  // The rain spell was not created, so its environment is left with no skill rather than an entry
  // holding a null spell.
  EXPECT_TRUE(EnvSettingsStorage::GetEnvSettingsByType(EnvType::SkillWaterRain)->castSpellSkills.empty());
}

TEST_F(EnvContentTest, TheRandomizerWeighsEveryEnvironmentOfTheLockableList) {
  RegisterEnvContent(world().resources());
  auto* list = world().resources().Load<LockableObjectList>(kLockableEnvListPath);
  auto* randomizer = world().resources().Load<EnvRandomizer>(kEnvRandomizerPath);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(randomizer, nullptr);
  // The first test names thirteen types; without the story boss twelve remain.
  EXPECT_EQ(list->lockableObjects.size(), 12u) << "all but the story's last arena";
  for (const auto& lockable : list->lockableObjects) {
    // The list holds objects of a general type, so the cast gives null for anything that is not an
    // environment.
    const auto* env = dynamic_cast<const EnvSettings*>(lockable->lockedObject.get());
    ASSERT_NE(env, nullptr);
    EXPECT_GT(randomizer->GetWeightByEnvType(env->envType), 0);
    EXPECT_NE(env->envType, EnvType::StoryBoss);
  }
  EXPECT_EQ(randomizer->GetWeightByEnvType(EnvType::ElementWater), 10);
}

TEST_F(EnvContentTest, ThePlayersEncounterCreatureIsTheBasicMage) {
  RegisterEnvContent(world().resources());
  const auto* player = dynamic_cast<const CreatureConfigureBasic*>(EncounterGameConfigure::PcCreatureConfig().get());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->hpTotal, 30);
  EXPECT_EQ(player->turnsPerRound, 3);
  EXPECT_EQ(player->elementsPerRow, 7);
}

TEST_F(EnvContentTest, TheGeneratorFindsAnOpponentForEveryDifficultyFromMinusTwoToFour) {
  auto* generator = Make("generator")->AddComponent<CreatureConfigureGenerator>();
  SetupCreatureConfigureGenerator(*generator);
  std::vector<std::string> descriptions;
  // The generator hands its result to listeners rather than returning it, so the descriptions are
  // gathered here.
  generator->onGenerated.AddListener([&](const CreatureConfigurePtr& configure) {
    descriptions.push_back(static_cast<CreatureConfigureBasic&>(*configure).description);
  });
  // Whole steps are exact in a float, so the loop meets both ends: -2, -1, 0, 1, 2, 3 and 4 make
  // seven calls.
  for (float difficulty = -2; difficulty <= 4; difficulty += 1) generator->GenerateByDifficulty(difficulty);
  ASSERT_EQ(descriptions.size(), 7u);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the text begins with the tag.
  for (const std::string& description : descriptions) EXPECT_EQ(description.rfind("<b>", 0), 0u) << description;
  EXPECT_TRUE(logs().Texts(engine::LogType::Warning).empty());
}

}  // namespace
}  // namespace wx
