#include "motion/scene/hang_on_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/testing/ui_fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class HangOnGameTest : public engine::testing::UiTest {
 protected:
  HangOnGameTest() {
    button = PlaceImage("button", {100, 100}, {50, 50});
    eventSystem()->SetSelectedGameObject(button);
    Tick();
  }
  // A pause on its own object, switched off until the test switches it on.
  HangOnGame* Pause(const char* name, bool zeroTimeScale = true, bool disableUiInput = true) {
    engine::GameObject* go = Make(name);
    go->SetActive(false);
    auto* pause = go->AddComponent<HangOnGame>();
    pause->zeroTimeScale = zeroTimeScale;
    pause->disableUiInput = disableUiInput;
    pause->onEnabled.AddListener([this, name] { events.push_back(std::string(name) + " enabled"); });
    pause->onDisabled.AddListener([this, name] { events.push_back(std::string(name) + " disabled"); });
    return pause;
  }
  float TimeScaleAfterAFrame() {
    Tick();
    return world().time().timeScale();
  }
  engine::GameObject* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(HangOnGameTest, WhileEnabledTimeStandsStillAndTheInterfaceTakesNoInput) {
  HangOnGame* pause = Pause("pause");
  pause->gameObject()->SetActive(true);
  EXPECT_EQ(TimeScaleAfterAFrame(), 0);
  EXPECT_FALSE(inputModule()->enabled());
  EXPECT_EQ(selected(), nullptr);

  pause->gameObject()->SetActive(false);
  EXPECT_EQ(TimeScaleAfterAFrame(), 1);
  EXPECT_TRUE(inputModule()->enabled());
  EXPECT_EQ(selected(), button);
  EXPECT_THAT(events, ElementsAre("pause enabled", "pause disabled"));
}

TEST_F(HangOnGameTest, TimeMovesAgainOnlyWhenTheLastPauseEnds) {
  HangOnGame* menu = Pause("menu", true, false);
  HangOnGame* dialog = Pause("dialog", true, false);
  menu->gameObject()->SetActive(true);
  dialog->gameObject()->SetActive(true);
  menu->gameObject()->SetActive(false);
  EXPECT_EQ(TimeScaleAfterAFrame(), 0);
  dialog->gameObject()->SetActive(false);
  EXPECT_EQ(TimeScaleAfterAFrame(), 1);
}

TEST_F(HangOnGameTest, TheInterfaceTakesInputAgainOnlyWhenTheLastHoldEnds) {
  HangOnGame* menu = Pause("menu", false, true);
  HangOnGame* dialog = Pause("dialog", false, true);
  menu->gameObject()->SetActive(true);
  dialog->gameObject()->SetActive(true);
  menu->gameObject()->SetActive(false);
  Tick();
  EXPECT_FALSE(inputModule()->enabled());
  EXPECT_EQ(selected(), nullptr);
  dialog->gameObject()->SetActive(false);
  Tick();
  EXPECT_TRUE(inputModule()->enabled());
  // The selection from before the first hold.
  EXPECT_EQ(selected(), button);
}

TEST_F(HangOnGameTest, EachHalfCanBeLeftOut) {
  struct Case {
    bool zeroTimeScale, disableUiInput;
    float timeScale;
    bool inputOn;
  };
  const Case cases[] = {{false, true, 1, false}, {true, false, 0, true}, {false, false, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("time {0}, input {1}", c.zeroTimeScale, c.disableUiInput));
    HangOnGame* pause = Pause("pause", c.zeroTimeScale, c.disableUiInput);
    pause->gameObject()->SetActive(true);
    EXPECT_EQ(TimeScaleAfterAFrame(), c.timeScale);
    EXPECT_EQ(inputModule()->enabled(), c.inputOn);
    EXPECT_EQ(events.size(), 1u);
    engine::DestroyImmediate(pause->gameObject());
    events.clear();
    EXPECT_EQ(TimeScaleAfterAFrame(), 1);
    EXPECT_TRUE(inputModule()->enabled());
  }
}

TEST_F(HangOnGameTest, WithoutAnEventSystemOnlyTimeStops) {
  engine::DestroyImmediate(eventSystem()->gameObject());
  HangOnGame* pause = Pause("pause");
  pause->gameObject()->SetActive(true);
  EXPECT_EQ(TimeScaleAfterAFrame(), 0);
  pause->gameObject()->SetActive(false);
  EXPECT_EQ(TimeScaleAfterAFrame(), 1);
  EXPECT_THAT(events, ElementsAre("pause enabled", "pause disabled"));
}

}  // namespace
}  // namespace wx
