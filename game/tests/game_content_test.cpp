#include <gtest/gtest.h>

#include "duel/game_context.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/game_content.h"
#include "localization/localization.h"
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
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
  EXPECT_EQ(SaveFile::Instance()->LoadedTimes(), 1);
  EXPECT_EQ(Localization::CurrentLanguage(), LocalizationLanguageTypes::English);
  GameContext::SetGameMode(GameMode::LocalVs);
  EXPECT_EQ(GameContext::GameMode(), GameMode::LocalVs);
  SaveFile::Instance()->Data()->SetInt("gold", 3);
  SaveFile::Instance()->Save();
  Tick();
  EXPECT_TRUE(engine::Files::Exists(dataFolder() / "Saves" / "save.dat"));
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
}

}  // namespace game_content_test
}  // namespace wx
