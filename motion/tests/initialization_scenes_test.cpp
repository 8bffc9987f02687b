#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "motion/scene/initialization_scenes_loader.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class InitializationScenesTest : public engine::testing::EngineTest {
 protected:
  InitializationScenesTest() {
    for (const char* name : {"Initialization", "Home", "Duel"})
      scenes().Register(name, [this, name] { built.push_back(name); });
    InstallInitializationScenesLoader(world());
  }
  engine::SceneManager& scenes() { return world().scenes(); }
  InitializationScenesLoader* Settings() {
    return world().resources().CreateAt<InitializationScenesLoader>(InitializationScenesLoader::ResourceName);
  }
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (int i = 0; i < scenes().sceneCount(); ++i) names.push_back(scenes().GetSceneAt(i).name());
    return names;
  }
  std::vector<std::string> built;
};

TEST_F(InitializationScenesTest, TheListedScenesAreAddedOnceAfterTheFirstSceneWhicheverItIs) {
  struct Case {
    const char* first;
    std::vector<std::string> loaded;
  };
  const Case cases[] = {
      {"Home", {"Home", "Initialization"}},
      // Started from the start-up scene itself, nothing more is loaded.
      {"Initialization", {"Initialization"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // Each case is a start of the application.
    engine::World fresh;
    engine::WorldScope scope(fresh);
    for (const char* name : {"Initialization", "Home"}) fresh.scenes().Register(name, nullptr);
    fresh.resources().CreateAt<InitializationScenesLoader>(InitializationScenesLoader::ResourceName);
    InstallInitializationScenesLoader(fresh);
    ASSERT_TRUE(fresh.scenes().LoadScene(c.first).ok());
    std::vector<std::string> loaded;
    for (int i = 0; i < fresh.scenes().sceneCount(); ++i) loaded.push_back(fresh.scenes().GetSceneAt(i).name());
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(fresh.scenes().GetActiveScene().name(), c.first);
  }
}

TEST_F(InitializationScenesTest, LaterLoadsAddNothing) {
  Settings();
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  ASSERT_TRUE(scenes().LoadScene("Duel", engine::LoadSceneMode::Additive).ok());
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  EXPECT_THAT(built, ElementsAre("Home", "Initialization", "Duel", "Home"));
  EXPECT_THAT(Loaded(), ElementsAre("Home"));
}

TEST_F(InitializationScenesTest, AFirstLoadInAFrameAddsTheScenesAtThatFramesEnd) {
  Settings();
  class Starter : public engine::Behaviour {
   public:
    void Update() override {
      if (!done) (void)world().scenes().LoadScene("Duel");
      done = true;
    }
    bool done = false;
  };
  Make("starter")->AddComponent<Starter>();
  Tick();
  EXPECT_THAT(Loaded(), ElementsAre("Duel", "Initialization"));
}

TEST_F(InitializationScenesTest, EveryListedSceneIsTriedInOrder) {
  Settings()->sceneNames = {"Missing", "Duel", "Initialization"};
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  EXPECT_THAT(Loaded(), ElementsAre("Home", "Duel", "Initialization"));
  EXPECT_THAT(logs().Texts(engine::LogType::Error),
              ElementsAre("Scene 'Missing' couldn't be loaded because it has not been added to the build settings"));
}

TEST_F(InitializationScenesTest, WithoutTheSettingsNothingIsAddedOrSaid) {
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  EXPECT_THAT(Loaded(), ElementsAre("Home"));
  EXPECT_THAT(logs().Lines(), IsEmpty());
}

TEST_F(InitializationScenesTest, ANewSettingsAssetListsTheStartUpSceneAndInstallingTwiceRunsItOnce) {
  EXPECT_THAT(InitializationScenesLoader().sceneNames, ElementsAre("Initialization"));
  Settings();
  InstallInitializationScenesLoader(world());
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  EXPECT_THAT(built, ElementsAre("Home", "Initialization"));
}

}  // namespace
}  // namespace wx
