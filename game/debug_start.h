#pragma once
// The debug tools of a development start (`wuxing --dev`): a column of debug buttons at the
// screen's right edge that stays through every scene, with the panels they open in the GUI
// pass: the log console, the save file (read it, clear it after a confirmation), the medals
// (their points moved by hand), the store's sign-in test, the switch that draws the colliders
// over the picture, and a button per scene that loads it. A normal start has none of them.
#include <string>
#include <string_view>
#include <vector>

#include "debug/panels/easy_debug_gui.h"
#include "debug/panels/log_consoles.h"
#include "debug/panels/service_panels.h"
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/world.h"

namespace wx {

inline constexpr std::string_view kDebugToolsObject = "Debug Tools";

// Builds the debug tools when the world is in a development start (they survive scene loads);
// nothing otherwise. Once per world.
void InstallDebugTools(engine::World& world);

// The log console of the development start: it keeps the log from the start of the run and is
// drawn only while it is shown.
class DevLogConsole : public GuiLogConsole {
 public:
  bool shown = false;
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

// While the debug drawing is shown, the colliders of every loaded scene are drawn each frame.
class CollidersDebugDrawer : public engine::Behaviour {
 public:
  engine::Color color{0.2f, 1, 0.2f, 1};
  void OnEnable() override;
  void OnDisable() override;
  void DrawColliders();
};

}  // namespace wx
