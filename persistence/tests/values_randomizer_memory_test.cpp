/*
 * Checks where a weighted randomizer's memory of past choices ends up for each save location, and
 * that a later world can read it back. Game starts a world with its save system and memory store;
 * one world draws twice and ends, then a second world on the same data folder builds a randomizer
 * with the same key and reports what it remembers. Two further tests look at a memory given its
 * own document and at one kept at run time, which must stay out of the other stores.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/random/weighted_randomizer.h"
#include "framework/random/weighted_randomizer_memory.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/randomizer_memory_store.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Storage = WeightedRandomizerMemoryStorage;

// A game started on the local file engine in the given data folder, with the memory store.
struct Game {
  // The order matters: the data folder is set before the save file and the local engine start, so
  // they work on the given folder, and the memory store is installed once the save system runs.
  // The initialiser of scope reads the member world, so world must stay declared before it.
  explicit Game(engine::World& world_, const std::filesystem::path& dataFolder) : world(world_), scope(world) {
    engine::Files::SetPersistentDataPath(dataFolder);
    file = save_test::MakeSaveFile();
    save_test::StartSaveSystem(world.resources().Create<LocalFileSaveEngine>("local"));
    InstallRandomizerMemoryStore(world);
  }
  // Three arenas with the memory key "arena" kept at the location.
  static WeightedRandomizer<std::string> Arenas(SaveLocation location) {
    // The memory is stored under this key with a prefix, so "arena" appears as "wrnd-arena" in the
    // checks below.
    WeightedRandomizerMemorySettings settings("arena");
    settings.saveMethod = location;
    return WeightedRandomizer<std::string>({"lake", "forest", "volcano"}, {1, 1, 1}, settings);
  }

  engine::World& world;
  engine::WorldScope scope;
  SaveFile* file = nullptr;
};

class RandomizerMemoryTest : public engine::testing::EngineTest {
 protected:
  // The choices of two draws made in this test's world, then the world's end as the location
  // requires: a save of the save file, or the application quitting.
  std::vector<std::string> DrawTwiceAndLeave(SaveLocation location) {
    Game game(world(), dataFolder());
    auto arenas = Game::Arenas(location);
    arenas.GetRandomElement();
    arenas.GetRandomElement();
    // A save document is written by an explicit save. Preferences are left to the quit that
    // follows, which is the point of that case.
    if (location == SaveLocation::SaveData) game.file->Save();
    world().Quit();
    // Returned by value, so the list outlives the randomizer and the Game, which are destroyed
    // here.
    return arenas.Memory()->pastChoiceIdentifiers;
  }
  // What a randomizer of the same key remembers in a new world on the same data folder.
  std::vector<std::string> RememberedInANewWorld(SaveLocation location) {
    // Declared before game, so the world is still there when the scope inside game is destroyed.
    engine::World next;
    Game game(next, dataFolder());
    // Nothing is drawn in the new world, so whatever is listed must have come from the store.
    return Game::Arenas(location).Memory()->pastChoiceIdentifiers;
  }
};

TEST_F(RandomizerMemoryTest, AMemoryInTheSaveDocumentReadsBackInANewWorld) {
  const std::vector<std::string> choices = DrawTwiceAndLeave(SaveLocation::SaveData);
  ASSERT_EQ(choices.size(), 2u);
  const std::string* text = SaveFile::Instance()->RootData()->JsonStrings().Find("wrnd-arena");
  ASSERT_NE(text, nullptr);
  // Choosing "lake" and then "forest" would give {"pastChoiceIdentifiers":["lake","forest"]}.
  EXPECT_EQ(*text, R"({"pastChoiceIdentifiers":[")" + choices[0] + R"(",")" + choices[1] + R"("]})");
  EXPECT_EQ(RememberedInANewWorld(SaveLocation::SaveData), choices);
  EXPECT_THAT(logs().Texts(LogType::Warning), IsEmpty());
}

TEST_F(RandomizerMemoryTest, AMemoryInThePreferencesReadsBackInANewWorld) {
  const std::vector<std::string> choices = DrawTwiceAndLeave(SaveLocation::Preferences);
  ASSERT_EQ(choices.size(), 2u);
  // The location is exclusive: a memory kept in the preferences leaves no copy in the save
  // document.
  EXPECT_FALSE(SaveFile::Instance()->RootData()->HasJsonObject("wrnd-arena"));
  EXPECT_EQ(RememberedInANewWorld(SaveLocation::Preferences), choices);
}

TEST_F(RandomizerMemoryTest, ADocumentInTheSettingsKeepsTheMemoryThere) {
  Game game(world(), dataFolder());
  auto document = SaveData::Empty();
  WeightedRandomizerMemorySettings settings("boss");
  // Supplying a document overrides the usual places, so neither the current save data nor the
  // run-time dictionary may gain an entry.
  settings.SetSaveData(document);
  WeightedRandomizer<int> randomizer({1, 2}, {1, 1}, settings);
  const int chosen = randomizer.GetRandomElement();
  auto kept = document->GetJsonObject<WeightedRandomizerMemory>("wrnd-boss");
  ASSERT_NE(kept, nullptr);
  // Choices are remembered as text, so the int 2 is kept as "2".
  EXPECT_THAT(kept->pastChoiceIdentifiers, ElementsAre(std::to_string(chosen)));
  EXPECT_FALSE(SaveFile::Instance()->Data()->HasJsonObject("wrnd-boss"));
  EXPECT_FALSE(Storage::memorySaverDict().contains("wrnd-boss"));
}

TEST_F(RandomizerMemoryTest, RunTimeMemoriesStayOutOfTheStores) {
  Game game(world(), dataFolder());
  Game::Arenas(SaveLocation::Runtime).GetRandomElement();
  EXPECT_FALSE(SaveFile::Instance()->Data()->HasJsonObject("wrnd-arena"));
  EXPECT_FALSE(world().prefs().HasKey("wrnd-arena"));
  // The randomizer was a temporary and is already gone, yet its memory remains in the dictionary
  // with the one draw.
  EXPECT_EQ(Storage::memorySaverDict().at("wrnd-arena").value->pastChoiceIdentifiers.size(), 1u);
}

}  // namespace
}  // namespace wx
