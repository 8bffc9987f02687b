/*
 * Starts the save system on a real data folder and checks what start-up and saving leave on disk,
 * in the logs and in the storage notices. Each GameRun builds a world, points Files at the folder,
 * installs the save system and loads a first scene, and the tests then reach the result through
 * SaveFile::Instance(). Ending one run and building another on the same folder stands for quitting
 * and restarting, so the second sees only what was written out. Damaged saves and a blocked folder
 * are set up with plain file operations, outside the save system.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/storage_notices.h"
#include "engine/testing/fixture.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/save_system.h"

namespace wx {
namespace {

using engine::Files;
using engine::LogType;

// One run of the game on a data folder: a world of its own, started up to its first scene with
// the save settings the game has (a local file engine for this platform), or with none.
class GameRun {
 public:
  // With None no hybrid engine is created at its resource path, so start-up has to make its own
  // default one.
  enum class SaveSettings { LocalFile, None };
  explicit GameRun(const std::filesystem::path& dataFolder, SaveSettings settings = SaveSettings::LocalFile)
      : world_(std::make_unique<engine::World>()),
        scope_(std::make_unique<engine::WorldScope>(*world_)),
        logs_(std::make_unique<engine::testing::LogCapture>()) {
    // Set before anything is installed, because start-up already loads and must look in this run's
    // folder.
    Files::SetPersistentDataPath(dataFolder);
    if (settings == SaveSettings::LocalFile) {
      engine::Resources& resources = world_->resources();
      auto* hybrid = resources.CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid_save_engine");
      // Listed for the platform this world reports, so that the hybrid engine picks it on whatever
      // machine runs the test.
      hybrid->engineSettings.push_back(
          {resources.Create<LocalFileSaveEngine>("local_file_save_engine"), {world_->platform().platform}, true});
    }
    // The hybrid engine must already stand at its resource path here, or start-up falls back on
    // the default as in a None run.
    InstallSaveSystem(*world_);
    world_->scenes().Register("Initialization", [] {});
    EXPECT_TRUE(world_->scenes().LoadScene("Initialization").ok());
  }
  ~GameRun() {
    // The world goes while still current, so that destruction sees it.
    logs_.reset();
    // Left to themselves, members go in reverse order of declaration, which would end the scope
    // before the world. The explicit resets swap those two.
    world_.reset();
    scope_.reset();
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::testing::LogCapture& logs() { return *logs_; }

 private:
  // Declared before the scope, which is constructed from *world_.
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::WorldScope> scope_;
  // Constructed before the constructor's body runs, so it also captures the warnings logged during
  // start-up.
  std::unique_ptr<engine::testing::LogCapture> logs_;
};

class SaveStartupTest : public engine::testing::EngineTest {
 protected:
  std::filesystem::path SavePath() const { return dataFolder() / "Saves" / "save.dat"; }
};

TEST_F(SaveStartupTest, FirstRunStartsFreshOnTheLocalFileEngine) {
  GameRun run(dataFolder());
  SaveFile* file = SaveFile::Instance();
  // Start-up counts as one load even when there is no file to read.
  EXPECT_EQ(file->LoadedTimes(), 1);
  EXPECT_TRUE(file->RootData()->Ints().Empty());
  auto* local = dynamic_cast<LocalFileSaveEngine*>(HybridSaveEngine::Instance()->ActiveSaveEngine());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->FilePath("save"), SavePath());
  // The exact list also shows that no warning about the hybrid engine was logged, since this run
  // supplies one.
  EXPECT_EQ(run.logs().Texts(LogType::Warning),
            (std::vector<std::string>{
                "Failed to load SaveFile at Resources paths: Save/save, Save/Files/save, Save/Slots/save",
                "Default SaveFile is created: save (SaveFile)",
            }));

  // Starting writes nothing: the folder appears only with the first save.
  EXPECT_FALSE(Files::DirectoryExists(dataFolder() / "Saves"));
  bool saved = false;
  file->SaveCompleted.Add([&](SaveFile*, bool success, const std::string&) { saved = success; });
  file->Save();
  // Checked straight after Save(), so the local file engine has to complete before Save() returns.
  EXPECT_TRUE(saved);
  EXPECT_TRUE(Files::Exists(SavePath()));
}

TEST_F(SaveStartupTest, SecondRunReadsWhatTheFirstSaved) {
  {
    // The inner block ends this run, world included, before the second one is built on the same
    // folder.
    GameRun first(dataFolder());
    SaveFile* file = SaveFile::Instance();
    file->RootData()->SetInt("gold", 12);
    // 0.8 has no exact binary form and is compared below with plain equality, so the saved text
    // must carry enough digits to give back the same float.
    file->RootData()->SetFloat("volume", 0.8f);
    file->RootData()->SetString("name", "\u6728");
    file->GetSaveDataAtSlot("story")->SetInt("level", 3);
    // The only time that passes in either run, hence the 30 seconds of play time read back below.
    engine::World::Current().Tick(30);
    file->Save();
  }
  GameRun second(dataFolder());
  SaveFile* file = SaveFile::Instance();
  EXPECT_EQ(file->LoadedTimes(), 1);
  auto root = file->RootData();
  EXPECT_EQ(root->GetInt("gold"), 12);
  EXPECT_EQ(root->GetFloat("volume"), 0.8f);
  EXPECT_EQ(root->GetString("name"), "\u6728");
  EXPECT_EQ(file->GetSaveDataAtSlot("story")->GetInt("level"), 3);
  EXPECT_EQ(file->RootMetaData().PlayTimeInSeconds(), 30);
  // The text kept from loading must match the file exactly. A missing file would compare as empty
  // text.
  EXPECT_EQ(file->LastJson(), Files::ReadAllText(SavePath()).value_or(""));
}

TEST_F(SaveStartupTest, WithoutSaveSettingsTheDefaultHybridKeepsTheSaveInThePreferences) {
  {
    GameRun first(dataFolder(), GameRun::SaveSettings::None);
    EXPECT_EQ(first.logs().Texts(LogType::Warning).front(),
              "Cannot load hybrid save engine, a default hybrid save engine created");
    EXPECT_EQ(HybridSaveEngine::Instance()->ActiveSaveEngine()->name(), "auto_created_preferences_save_engine");
    SaveFile::Instance()->RootData()->SetInt("gold", 7);
    SaveFile::Instance()->Save();
  }
  // With no save file on disk, the 7 read by the second run can only have come through the
  // preferences engine.
  EXPECT_FALSE(Files::Exists(SavePath()));
  GameRun second(dataFolder(), GameRun::SaveSettings::None);
  EXPECT_EQ(SaveFile::Instance()->RootData()->GetInt("gold"), 7);
}

TEST_F(SaveStartupTest, CorruptedSaveIsKeptAsideAndTheGameStartsFresh) {
  // Begins like a real save with its "ints" table, then breaks off in bytes that are not text,
  // with the braces left open.
  const std::vector<std::uint8_t> corrupted = {'{', '"', 'i', 'n', 't', 's', '"', ':', '{', 0xFF, 0x00, 0x17, '"'};
  ASSERT_TRUE(Files::CreateDirectory(dataFolder() / "Saves").ok());
  ASSERT_TRUE(Files::WriteAllBytes(SavePath(), corrupted).ok());

  GameRun run(dataFolder());
  SaveFile* file = SaveFile::Instance();
  EXPECT_EQ(file->LoadedTimes(), 1);
  EXPECT_TRUE(file->RootData()->Ints().Empty());
  const std::string kept = SavePath().string() + ".bad";
  EXPECT_EQ(Files::ReadAllBytes(kept).value_or({}), corrupted);
  EXPECT_TRUE(run.logs().Has(LogType::Warning, "Unreadable save data of save (SaveFile) is kept aside as " + kept));
  // The damaged file is moved, not copied: nothing stays under the save's own name until the next
  // save.
  EXPECT_FALSE(Files::Exists(SavePath()));

  file->RootData()->SetInt("gold", 1);
  file->Save();
  EXPECT_TRUE(Files::Exists(SavePath()));
  // A later good save must not touch the bytes kept aside.
  EXPECT_EQ(Files::ReadAllBytes(kept).value_or({}), corrupted);
}

// The player is told of a damaged save kept aside at start and of a save that could not be written.
TEST_F(SaveStartupTest, ADamagedSaveKeptAsideAndAFailedSaveAreStorageNotices) {
  ASSERT_TRUE(Files::CreateDirectory(dataFolder() / "Saves").ok());
  ASSERT_TRUE(Files::WriteAllText(SavePath(), "{\"ints\":").ok());

  GameRun run(dataFolder());
  // A reference to the live list, so the notice added by the failed save further down shows up
  // here without asking again.
  const auto& notices = engine::StorageNotices::Current().notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, engine::StorageNotice::Kind::KeptAside);
  EXPECT_EQ(notices[0].Text(), "save.dat was damaged: kept as save.dat.bad");

  // Where the saves' folder should be, a file: the save cannot be written.
  std::filesystem::remove_all(dataFolder() / "Saves");
  // A plain file with the folder's name stops the folder from being created, with no need to
  // change permissions.
  ASSERT_TRUE(Files::WriteAllText(dataFolder() / "Saves", "").ok());
  SaveFile::Instance()->RootData()->SetInt("gold", 1);
  SaveFile::Instance()->Save();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].kind, engine::StorageNotice::Kind::SaveFailed);
  EXPECT_TRUE(notices[1].Text().starts_with("save.dat could not be saved (")) << notices[1].Text();
}

// A saves' folder that cannot be written fails every save: the player is told once, and again
// only after a save has gone through.
TEST_F(SaveStartupTest, ASaveThatKeepsFailingIsToldOnceUntilASaveSucceeds) {
  GameRun run(dataFolder());
  const auto& notices = engine::StorageNotices::Current().notices();
  // A save a frame, as the game makes them.
  auto saveAndCountFailures = [&](int gold) {
    // Time moves on between saves, so a repeated failure is not merely one from the same frame.
    engine::World::Current().Tick(1.f / 60);
    SaveFile::Instance()->RootData()->SetInt("gold", gold);
    SaveFile::Instance()->Save();
    size_t failed = 0;
    // Counts over the whole list, so the results are running totals: 1, 1, 1 while blocked, 1
    // after the good save, then 2, 2.
    for (const engine::StorageNotice& notice : notices)
      failed += notice.kind == engine::StorageNotice::Kind::SaveFailed;
    return failed;
  };
  // Clears whatever is there in both cases. Unblocked leaves no folder at all, and the next save
  // has to create it.
  auto blockFolder = [&](bool blocked) {
    std::filesystem::remove_all(dataFolder() / "Saves");
    if (blocked) {
      ASSERT_TRUE(Files::WriteAllText(dataFolder() / "Saves", "").ok());
    }
  };
  blockFolder(true);
  EXPECT_EQ(saveAndCountFailures(1), 1u);
  // Drops the first failure's log entries, so the count below covers only the second and third
  // saves.
  run.logs().Clear();
  EXPECT_EQ(saveAndCountFailures(2), 1u);
  EXPECT_EQ(saveAndCountFailures(3), 1u);
  // Each failure is still logged.
  EXPECT_GE(run.logs().Count(LogType::Warning) + run.logs().Count(LogType::Error), 2u);

  blockFolder(false);
  EXPECT_EQ(saveAndCountFailures(4), 1u);
  EXPECT_TRUE(Files::Exists(SavePath()));
  blockFolder(true);
  // The good save in between makes this failure news again, while the one after it stays quiet.
  EXPECT_EQ(saveAndCountFailures(5), 2u);
  EXPECT_EQ(saveAndCountFailures(6), 2u);
}

TEST_F(SaveStartupTest, InstallingTwiceStartsOnce) {
  // Uses the fixture's own world rather than a GameRun. A second installation must not add a
  // second load.
  InstallSaveSystem(world());
  InstallSaveSystem(world());
  world().scenes().Register("Initialization", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Initialization").ok());
  EXPECT_EQ(SaveFile::Instance()->LoadedTimes(), 1);
}

}  // namespace
}  // namespace wx
