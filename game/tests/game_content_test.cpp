/*
 * Checks the whole content as the game starts with it, then the wording of its texts. The first
 * test installs the content, the save system and the languages before loading the start scene, and
 * follows a value through to the save file on disk. The second needs no scene: it builds one table
 * from all the text resources and asks it for gaps in each language.
 */
#include "game/game_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duel/game_context.h"
#include "engine/enum_names.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "localization/localization.h"
#include "localization/localization_settings.h"
#include "localization/localization_text_asset.h"
#include "localization/localization_text_table.h"
#include "persistence/document/save_file.h"
#include "persistence/save_system.h"

namespace wx {
namespace game_content_test {

class GameContentTest : public engine::testing::EngineTest {};

TEST_F(GameContentTest, StartsWithItsOwnSaveSettingsAndNoWarnings) {
  RegisterGameContent(world());
  InstallSaveSystem(world());
  InstallLocalization(world());
  ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
  Tick();
  // On a failure the log lines are printed, so the warning itself can be read.
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
  EXPECT_EQ(SaveFile::Instance()->LoadedTimes(), 1);
  EXPECT_EQ(Localization::CurrentLanguage(), LocalizationLanguageTypes::English);
  GameContext::SetGameMode(GameMode::LocalVs);
  EXPECT_EQ(GameContext::GameMode(), GameMode::LocalVs);
  SaveFile::Instance()->Data()->SetInt("gold", 3);
  SaveFile::Instance()->Save();
  // A frame runs after the save before the file is looked for.
  Tick();
  EXPECT_TRUE(engine::Files::Exists(dataFolder() / "Saves" / "save.dat"));
  // The count runs from the start of the test, so it covers the saving too.
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
}

// Every text of the content reads in each language the game offers, traditional Chinese among
// them, in its own characters.
TEST_F(GameContentTest, EveryTextHasItsWordingInEachLanguageOffered) {
  RegisterGameContent(world());
  const std::vector<LocalizationLanguageTypes> languages = LocalizationSettings::Instance()->AvailableLanguageTypes();
  ASSERT_NE(std::find(languages.begin(), languages.end(), LocalizationLanguageTypes::ChsTraditional), languages.end());
  const LocalizationTextTable table = LocalizationTextTable::FromResources(world().resources(), "", languages);
  // An empty table would have no missing translations either, so its size is checked first.
  EXPECT_GT(table.rows.size(), 200u);
  // Comparing with an empty list makes a failure print the keys that lack a wording.
  for (LocalizationLanguageTypes language : languages)
    EXPECT_EQ(table.MissingTranslations(language), std::vector<std::string>()) << engine::EnumName(language);

  struct Case {
    const char* key;
    const char* traditional;
  };
  // The numbered placeholders must come through in the translated text unchanged.
  const Case cases[] = {
      {"Texts/Menu/versus_computer", "對戰電腦"},
      {"Texts/spell_text_take_damage_text_format", "受到{0}點傷害"},
      {"Texts/medal_heal_50_d", "為自己恢復共50點生命。"},
      {"Texts/Result/hp_left", "{0}：剩餘生命{1}/{2}"},
  };
  for (const Case& c : cases) {
    const auto* asset = world().resources().Load<LocalizationTextAsset>(c.key);
    ASSERT_NE(asset, nullptr) << c.key;
    EXPECT_EQ(asset->GetLocalizedTextByLanguage(LocalizationLanguageTypes::ChsTraditional), c.traditional);
  }
}

}  // namespace game_content_test
}  // namespace wx
