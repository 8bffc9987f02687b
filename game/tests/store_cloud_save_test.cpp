// The store build keeps the player's progress in the store's cloud: it comes back on another
// device signed in as the same player, and never to another player.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "game/game_content.h"
#include "game/menu_scenes.h"
#include "game/tests/game_start.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/platforms/haoyou_save_engine.h"
#include "persistence/values/savable_int_asset.h"
#include "platform/profiles/publish_profiles.h"

namespace wx {
namespace {

namespace fs = std::filesystem;

const engine::HaoYouUser kFirst{"hy-7", "老玩家", "token-7"};
const engine::HaoYouUser kSecond{"hy-8", "新玩家", "token-8"};

// One start of the game in its own world on a data folder, as a store build or not.
class Start {
 public:
  Start(const fs::path& folder, bool store, const std::optional<engine::HaoYouUser>& user) {
    engine::WorldScope scope(world_);
    engine::Files::SetPersistentDataPath(folder);
    world_.platform().storeBuild = store;
    world_.prefs().SetInt("user_agreement", 1);
    if (user) engine::HaoYouSdk::Current().SetCachedUser(*user);
    InstallGame(world_);
    EXPECT_TRUE(world_.scenes().LoadScene(kStartScene).ok());
    Settle();
  }
  void Settle() {
    engine::WorldScope scope(world_);
    for (int i = 0; i < 20; ++i) {
      engine::HaoYouSdk::Current().WaitIdle();
      world_.Tick(0.1f);
    }
  }
  SavableIntAsset* Progress() { return world_.resources().Load<SavableIntAsset>("Save/Values/opponent_type"); }
  // The player's progress changed and saved.
  void SaveProgress(int value) {
    engine::WorldScope scope(world_);
    Progress()->SetValue(value);
    SaveFile::Instance()->Save();
    Settle();
  }
  int ProgressValue() {
    engine::WorldScope scope(world_);
    return Progress()->Value();
  }
  engine::World& world() { return world_; }

 private:
  engine::World world_;
};

class StoreCloudSaveTest : public engine::testing::EngineTest {
 protected:
  // A fresh data folder that has only the store's own folder (the store's servers and app).
  fs::path FreshFolderWithTheStore(const std::string& name) {
    const fs::path folder = dataFolder() / name;
    fs::create_directories(folder);
    fs::copy(dataFolder() / "first" / engine::HaoYouSdk::kStoreFolder, folder / engine::HaoYouSdk::kStoreFolder,
             fs::copy_options::recursive);
    return folder;
  }
};

TEST_F(StoreCloudSaveTest, ProgressComesBackOnAFreshDataFolderForTheSamePlayerOnly) {
  {
    Start first(dataFolder() / "first", true, kFirst);
    engine::WorldScope scope(first.world());
    EXPECT_NE(dynamic_cast<HaoYouSaveEngine*>(HybridSaveEngine::Instance()->ActiveSaveEngine()), nullptr);
    EXPECT_EQ(HybridSaveEngine::Instance()->State(), SaveEngine::StateTypes::Installed);
    first.SaveProgress(2);
  }
  EXPECT_TRUE(fs::exists(dataFolder() / "first" / "haoyou_store" / "archives" / "u_hy-7" / "1.json"));
  {
    // Another device: no save and no backup, the same player remembered by the store.
    Start again(FreshFolderWithTheStore("again"), true, std::nullopt);
    EXPECT_EQ(again.ProgressValue(), 2);
  }
  {
    Start other(FreshFolderWithTheStore("other"), true, kSecond);
    EXPECT_EQ(other.ProgressValue(), 0) << "another player's archive is never read";
    other.SaveProgress(1);
  }
  {
    Start back(dataFolder() / "first", true, kFirst);
    EXPECT_EQ(back.ProgressValue(), 2);
  }
}

TEST_F(StoreCloudSaveTest, TheBuildsPublishProfileIsActive) {
  for (bool store : {false, true}) {
    Start start(dataFolder() / (store ? "store" : "desktop"), store, std::nullopt);
    engine::WorldScope scope(start.world());
    PublishProfileRoot* active = ActivePublishProfileInfo::Instance()->ActiveProfile();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->name(), store ? "haoyou_store" : "desktop");
    // Without the store the game keeps its saves in local files.
    EXPECT_EQ(dynamic_cast<HaoYouSaveEngine*>(HybridSaveEngine::Instance()->ActiveSaveEngine()) != nullptr, store);
  }
}

}  // namespace
}  // namespace wx
