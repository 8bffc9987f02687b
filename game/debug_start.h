#pragma once
// The debug tools of a development start (`wuxing --dev`): a column of debug buttons at the
// screen's right edge that stays through every scene, with the panels they open in the GUI
// pass: the log console, the save file (read it, clear it after a confirmation), the medals
// (their points moved by hand), the store's sign-in test, the console save-data test, the
// transitions of the loaded scenes, the switch that draws the colliders over the picture (F2),
// the text checker, the listener's volumes, and a button per scene that loads it (kept in name
// order). F1 (the "Debug Buttons" input) shows and hides the column; the log console's test
// buttons log at each level and switch the log's output. A normal start has none of them.
#include <string>
#include <string_view>
#include <vector>

#include "debug/panels/easy_debug_gui.h"
#include "debug/panels/log_consoles.h"
#include "debug/panels/service_panels.h"
#include "debug/tools/debug_functions.h"
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace wx {

inline constexpr std::string_view kDebugToolsObject = "Debug Tools";
// The input that shows and hides the debug buttons: F1.
inline constexpr std::string_view kDebugButtonsInput = "Debug Buttons";

// Builds the debug tools when the world is in a development start (they survive scene loads);
// nothing otherwise. Once per world.
void InstallDebugTools(engine::World& world);

// The log console of the development start: it keeps the log from the start of the run and is
// drawn only while it is shown.
class DevLogConsole : public GuiLogConsole {
 public:
  bool shown = false;
  // Writes the test lines and switches the log's output.
  engine::Ref<DebugFunctions> functions;
  void DrawDebugGUI() override;
};

// The save file: its name, active slot and play time; its document as text; clearing it (saved)
// after a confirmation.
class SaveFilesDebugPanel : public EasyDebugGui {
 public:
  void DrawDebugGUI() override;
  void OnDisable() override;

 private:
  std::vector<std::string> readLines_;
  bool confirmingDelete_ = false;
};

// Every medal of the game with its points, moved by hand through a MedalTester each.
class MedalsDebugPanel : public EasyDebugGui {
 public:
  void Start() override;
  void DrawDebugGUI() override;

 private:
  std::vector<engine::Ref<MedalTester>> testers_;
};

// The store's sign-in test: its status and the buttons of its operations.
class StoreSignInDebugPanel : public EasyDebugGui {
 public:
  engine::Ref<HaoYouLoginTest> loginTest;
  void DrawDebugGUI() override;
};

// The console's save data, written and read back by hand: a text typed here and a small picture.
class SaveDataProxyDebugPanel : public EasyDebugGui {
 public:
  engine::Ref<PS4SaveDataProxyTest> test;
  void Start() override;
  void DrawDebugGUI() override;

 private:
  std::string loaded_;
};

// The transitions of the loaded scenes, one at a time in a TransitionManagerTester, chosen here.
class TransitionsDebugPanel : public EasyDebugGui {
 public:
  engine::Ref<TransitionManagerTester> tester;
  void OnEnable() override;
  void OnDisable() override;
  void DrawDebugGUI() override;

 private:
  void Choose(int index);
  std::vector<engine::Ref<TransitionManager>> found_;
  int index_ = 0;
};

// The yard's aids of a development start: the character's trail (drawn with the colliders) and
// the scene-view settings of its camera.
class DevelopmentSceneAids : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

// While the debug drawing is shown, the colliders of every loaded scene are drawn each frame.
class CollidersDebugDrawer : public engine::Behaviour {
 public:
  engine::Color color{0.2f, 1, 0.2f, 1};
  void OnEnable() override;
  void OnDisable() override;
  void DrawColliders();
};

}  // namespace wx
