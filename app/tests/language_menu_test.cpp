// The language menu of the game as it starts: the languages it offers in their order, a choice
// that every shown text follows in the same frame, and the next start that keeps it.
#include "localization/language_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "engine/files.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menu_scenes.h"
#include "localization/localization.h"
#include "localization/localized_text_displayer.h"

namespace wx {
namespace language_menu_test {

using Language = LocalizationLanguageTypes;

class LanguageMenuTest : public engine::testing::EngineTest {
 protected:
  // The game started in a world of its own on the data folder, on a Korean device, at Home.
  static void StartAtHome(engine::World& world, const std::filesystem::path& data) {
    engine::Files::SetPersistentDataPath(data);
    world.platform().systemLanguage = engine::SystemLanguage::Korean;
    ASSERT_TRUE(StartGame(world, 1));
    for (int frame = 0; frame < 600 && world.scenes().GetActiveScene().name() != kHomeScene; ++frame)
      world.Tick(1.f / kFramesPerSecond);
    world.RunFor(2, 1.f / kFramesPerSecond);
  }
  static void Press(engine::World& world, const std::string& name) {
    engine::GameObject* object = world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static std::string Label(engine::World& world, const std::string& name) {
    engine::GameObject* object = world.Find(name);
    return object ? object->GetComponentInChildren<engine::Text>()->text() : "<" + name + " not shown>";
  }
};

TEST_F(LanguageMenuTest, AChoiceChangesEveryShownTextInTheSameFrameAndTheNextStartKeepsIt) {
  const std::filesystem::path data = dataFolder() / "game";
  {
    engine::World world;
    engine::WorldScope scope(world);
    StartAtHome(world, data);
    Press(world, "Language");
    world.Tick(1.f / kFramesPerSecond);
    auto* menu = world.FindObjectOfType<LanguageMenu>();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    for (engine::Button* button : menu->Buttons())
      names.push_back(button->gameObject()->GetComponentInChildren<engine::Text>()->text());
    // Korean is not offered; the fixed order follows.
    EXPECT_THAT(names, ::testing::ElementsAre("简体中文", "繁體中文", "English"));
    EXPECT_EQ(Label(world, "Back"), "Back");

    Press(world, "Chinese");
    EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
    int followed = 0;
    for (LocalizedTextDisplayer* shown : world.FindObjectsOfType<LocalizedTextDisplayer>()) {
      EXPECT_EQ(shown->GetComponent<engine::Text>()->text(), shown->text.ToString(Language::Chinese))
          << shown->gameObject()->name();
      ++followed;
    }
    EXPECT_GE(followed, 2);
    EXPECT_EQ(Label(world, "Back"), "返回");
    Press(world, "Back");
    EXPECT_EQ(Label(world, "Versus Computer"), "对战电脑");
    world.Quit();
  }
  engine::World next;
  engine::WorldScope scope(next);
  StartAtHome(next, data);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  EXPECT_EQ(Label(next, "Versus Computer"), "对战电脑");
}

}  // namespace language_menu_test
}  // namespace wx
