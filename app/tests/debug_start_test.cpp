// The debug tools of a development start: a normal start has none of them; `--dev` keeps its
// debug buttons through every scene, and they open the panels, driven here through the
// recording GUI pass as a pointer would.
#include "game/debug_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/options.h"
#include "debug/development_start.h"
#include "debug/panels/easy_debug_gui.h"
#include "debug/panels/easy_debug_gui_button.h"
#include "debug/panels/service_panels.h"
#include "debug/tools/debug_functions.h"
#include "debug/tools/editor_tools.h"
#include "engine/debug_draw.h"
#include "engine/immediate_gui.h"
#include "engine/log.h"
#include "engine/log_switch.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/menu_scenes.h"
#include "game/yard_scene.h"

namespace wx {
namespace {

// Runs the real game start with or without the debug tools and reads what they draw from the
// world's recording GUI backend. Tests call Start first, then alternate clicks, keys or scene
// loads with frames, because the controls they look for are those drawn by the frames that ran.
class DebugStartTest : public engine::testing::EngineTest {
 protected:
  void Start(bool development) {
    // The choice is made before StartGame, so that the first scene is already built under it.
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
    // A missing control ends this helper before its frames run; the calling test itself goes on to
    // its next line.
    ASSERT_TRUE(recorder().ClickOn(text)) << text << " is not drawn";
    Frames(2);
  }
  // Adds up the instances of the debug component types listed here. A new type has to join the sum
  // before the normal-start test can notice it.
  int DebugComponents() {
    return static_cast<int>(world().FindObjectsOfType<EasyDebugGui>(true).size() +
                            world().FindObjectsOfType<EasyDebugGuiButton>(true).size() +
                            world().FindObjectsOfType<HaoYouLoginTest>(true).size() +
                            world().FindObjectsOfType<MedalTester>(true).size() +
                            world().FindObjectsOfType<PS4SaveDataProxyTest>(true).size() +
                            world().FindObjectsOfType<DebugFunctions>(true).size() +
                            world().FindObjectsOfType<TextDisplayChecker>(true).size() +
                            world().FindObjectsOfType<InputButtonEventTrigger>(true).size() +
                            world().FindObjectsOfType<KeyboardEventTrigger>(true).size() +
                            world().FindObjectsOfType<HistoryMotionDebugLine>(true).size());
  }
};

TEST_F(DebugStartTest, ANormalStartsScenesHoldNoDebugTools) {
  Start(false);
  EXPECT_EQ(DebugComponents(), 0) << "the start scene";
  for (const std::string& scene :
       {std::string(kHomeScene), std::string(kGamePreloaderScene), std::string(kYardScene)}) {
    world().scenes().LoadScene(scene);
    // The frames let the loaded scene come up before its components are counted.
    Frames(3);
    EXPECT_EQ(DebugComponents(), 0) << scene;
  }
  // Beyond holding no components, a normal start draws no immediate GUI control either.
  EXPECT_TRUE(recorder().controls().empty());
}

TEST_F(DebugStartTest, DevOptionAsksForADevelopmentStart) {
  // Checks the parsing alone; the other tests set the development start directly, without options.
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
  // Left edge plus width gives the control's right edge, so the check holds however wide the
  // button is.
  EXPECT_EQ(log->position.x + log->position.width, 1910) << "at the right edge";
  ASSERT_NE(recorder().Find("Scene: " + std::string(kHomeScene)), nullptr);
  // Logged while the console is still closed: the console has to show lines from before it was
  // opened.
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
  // Clicked while the medals are still open, so the panel buttons stay within reach and choosing
  // another panel replaces the current one.
  Click("Store Sign-in");
  EXPECT_NE(recorder().Find("Login"), nullptr);
  EXPECT_EQ(recorder().Find("+"), nullptr) << "the medals closed";
  Click("Save File");
  // The click on Delete only brings up the question, and No takes it away again.
  Click("Delete");
  ASSERT_NE(recorder().Find("Delete the saved progress?"), nullptr) << "a confirmation first";
  Click("No");
  EXPECT_EQ(recorder().Find("Delete the saved progress?"), nullptr);
  // This button opens no panel to look for; its effect is the visible flag of the world's debug
  // drawing.
  Click("Draw Colliders");
  EXPECT_TRUE(engine::DebugDraw::Of(world()).visible);
  Click("Save Data");
  EXPECT_EQ(recorder().Find("Delete the saved progress?"), nullptr) << "the save file closed";
  // The result arrives some frames after the click, hence the extra frames. Completion is logged
  // even when the load did not succeed.
  Click("Load Text Later");
  Frames(2);
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Load text completed, success = False"));
  Click("Files Exist?");
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "File exists: text = False, image = False"));
}

// The console's test buttons log at each level and switch the log's output off and on again.
TEST_F(DebugStartTest, TheConsolesTestButtonsLogAtEachLevel) {
  Start(true);
  Click("Debug");
  Click("Log");
  Click("Test Warning");
  Click("Test Exception");
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "A test warning of the debug panel"));
  EXPECT_TRUE(logs().Has(engine::LogType::Exception, "Null"));
  // The same warning is looked for twice: in the captured log, and as a line of the open console,
  // where warnings stand in yellow markup.
  EXPECT_NE(recorder().Find("<color=yellow>A test warning of the debug panel</color>"), nullptr);
  // Off comes first and On last, so the test ends with the log's output enabled.
  Click("Output Off");
  EXPECT_FALSE(engine::LogEnabled());
  Click("Output On");
  EXPECT_TRUE(engine::LogEnabled());
}

// F1 shows the buttons and F2 the debug drawing, as the buttons do; the scenes' buttons stand
// in name order; the recording cursor has left.
TEST_F(DebugStartTest, KeysShowTheButtonsAndTheDrawingAndTheScenesStandInNameOrder) {
  Start(true);
  EXPECT_TRUE(world().FindObjectsOfType<FixRecorderNoCursor>(true).empty()) << "it leaves when it starts";
  // A menu, whose input module the buttons' input waits for.
  world().scenes().LoadScene(kHomeScene);
  Frames(3);
  world().input().PressKey(engine::KeyCode::F1);
  world().input().PressKey(engine::KeyCode::F2);
  Frames(4);
  EXPECT_NE(recorder().Find("Log"), nullptr);
  EXPECT_TRUE(engine::DebugDraw::Of(world()).visible);
  // The scenes' buttons from the top down.
  std::vector<std::pair<float, std::string>> placed;
  // The height goes first in each pair, so sorting the pairs puts the buttons in their order down
  // the screen, whatever order they were drawn in.
  for (const engine::GuiControl& control : recorder().controls())
    if (control.text.rfind("Scene: ", 0) == 0) placed.emplace_back(control.position.y, control.text);
  // With fewer buttons the order check below would say little, as one name or none is always
  // sorted.
  ASSERT_GE(placed.size(), 3u);
  std::sort(placed.begin(), placed.end());
  std::vector<std::string> scenes;
  for (const auto& [y, text] : placed) scenes.push_back(text);
  EXPECT_TRUE(std::is_sorted(scenes.begin(), scenes.end())) << testing::PrintToString(scenes);
  // The release gets a frame of its own so that the next F1 counts as a new press; that second
  // press hides the buttons again.
  world().input().ReleaseKey(engine::KeyCode::F1);
  Frames(1);
  world().input().PressKey(engine::KeyCode::F1);
  Frames(2);
  EXPECT_EQ(recorder().Find("Log"), nullptr);
}

// The transitions panel moves one of the scene's transitions at a time; the yard's character
// leaves a trail and its camera carries the scene-view settings.
TEST_F(DebugStartTest, TheTransitionsPanelAndTheYardsAids) {
  Start(true);
  Click("Debug");
  Click("Transitions");
  const engine::GuiControl* chooser = nullptr;
  // Matches only the start of the label, which leaves the number of transitions in the scene open.
  for (const engine::GuiControl& control : recorder().controls())
    if (control.text.rfind("Transition 1 of ", 0) == 0) chooser = &control;
  ASSERT_NE(chooser, nullptr) << "the start scene's screen cover is a transition";
  ASSERT_NE(recorder().Find("In"), nullptr);
  // Steps to the next transition before closing, so the panel is closed after use and not just
  // after opening.
  Click("Next");
  Click("CLOSE");
  EXPECT_EQ(recorder().Find("In"), nullptr) << "the tester closes with the panel";

  // The development start still holds for this later load, which is what puts the aids into the
  // yard.
  world().scenes().LoadScene(std::string(kYardScene));
  Frames(3);
  engine::GameObject* character = world().Find("Character");
  ASSERT_NE(character, nullptr);
  const auto* trail = character->GetComponent<HistoryMotionDebugLine>();
  ASSERT_NE(trail, nullptr);
  // The frames run since the load are enough for the trail to have recorded a position.
  EXPECT_FALSE(trail->historyPositions.empty());
  bool synced = false;
  // One camera with the component is enough; the scene's other cameras may go without.
  for (engine::Camera* camera : world().FindObjectsOfType<engine::Camera>())
    synced = synced || camera->GetComponent<SyncCameraWithSceneView>() != nullptr;
  EXPECT_TRUE(synced);
}

}  // namespace
}  // namespace wx
