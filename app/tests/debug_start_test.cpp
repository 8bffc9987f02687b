// The debug tools of a development start: a normal start has none of them; `--dev` keeps its
// debug buttons through every scene, and they open the panels, driven here through the
// recording GUI pass as a pointer would.
#include "game/debug_start.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_loop.h"
#include "app/options.h"
#include "debug/development_start.h"
#include "debug/panels/easy_debug_gui.h"
#include "debug/panels/easy_debug_gui_button.h"
#include "debug/panels/service_panels.h"
#include "engine/debug_draw.h"
#include "engine/immediate_gui.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/menu_scenes.h"

namespace wx {
namespace {

class DebugStartTest : public engine::testing::EngineTest {
 protected:
  void Start(bool development) {
    SetDevelopmentStart(world(), development);
    ASSERT_TRUE(StartGame(world(), 1));
    Frames(5);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }
  engine::RecordingGuiBackend& recorder() { return engine::ImmediateGui::Of(world()).recorder(); }
  // A click on the control with that text, and two frames.
  void Click(const std::string& text) {
    ASSERT_TRUE(recorder().ClickOn(text)) << text << " is not drawn";
    Frames(2);
  }
  int DebugComponents() {
    return static_cast<int>(world().FindObjectsOfType<EasyDebugGui>(true).size() +
                            world().FindObjectsOfType<EasyDebugGuiButton>(true).size() +
                            world().FindObjectsOfType<HaoYouLoginTest>(true).size() +
                            world().FindObjectsOfType<MedalTester>(true).size());
  }
};

TEST_F(DebugStartTest, ANormalStartsScenesHoldNoDebugTools) {
  Start(false);
  EXPECT_EQ(DebugComponents(), 0) << "the start scene";
  for (const char* scene : {kHomeScene, kGamePreloaderScene}) {
    world().scenes().LoadScene(scene);
    Frames(3);
    EXPECT_EQ(DebugComponents(), 0) << scene;
  }
  EXPECT_TRUE(recorder().controls().empty());
}

TEST_F(DebugStartTest, DevOptionAsksForADevelopmentStart) {
  EXPECT_TRUE(ParseOptions({"--dev"})->dev);
  EXPECT_FALSE(ParseOptions({})->dev);
}

TEST_F(DebugStartTest, TheDebugButtonsStayThroughScenesAndOpenTheConsole) {
  Start(true);
  Frames(10);
  world().scenes().LoadScene(kHomeScene);
  Frames(3);
  ASSERT_NE(recorder().Find("Debug"), nullptr) << "the buttons survive the scene load";
  EXPECT_EQ(recorder().Find("Log"), nullptr) << "the buttons wait behind Debug";
  Click("Debug");
  const engine::GuiControl* log = recorder().Find("Log");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->position.x + log->position.width, 1910) << "at the right edge";
  ASSERT_NE(recorder().Find("Scene: " + std::string(kHomeScene)), nullptr);
  engine::Log::Warning("the latest line");
  Click("Log");
  const engine::GuiControl* latest = recorder().Find("<color=yellow>the latest line</color>");
  ASSERT_NE(latest, nullptr) << "the console opens with the latest line";
  EXPECT_EQ(recorder().controls()[0].text, "CLOSE") << "the console's first control, drawn first";
  Click("CLOSE");
  EXPECT_EQ(recorder().Find("<color=yellow>the latest line</color>"), nullptr);
}

TEST_F(DebugStartTest, PanelsOpenOneAtATime) {
  Start(true);
  Click("Debug");
  Click("Medals");
  EXPECT_NE(recorder().Find("Clear"), nullptr) << "a medal's row";
  Click("Store Sign-in");
  EXPECT_NE(recorder().Find("Login"), nullptr);
  EXPECT_EQ(recorder().Find("+"), nullptr) << "the medals closed";
  Click("Save File");
  Click("Delete");
  ASSERT_NE(recorder().Find("Delete the saved progress?"), nullptr) << "a confirmation first";
  Click("No");
  EXPECT_EQ(recorder().Find("Delete the saved progress?"), nullptr);
  Click("Draw Colliders");
  EXPECT_TRUE(engine::DebugDraw::Of(world()).visible);
}

}  // namespace
}  // namespace wx
