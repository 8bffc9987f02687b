/*
 * Puts the debug tools into a development start: a root object that outlives scene loads carries
 * the panels and their helpers, and child objects carry the buttons. InstallDebugTools wires them
 * together; after that, clicks, F1, F2 and engine events drive them. A panel's DrawDebugGUI lays
 * out its rows and reacts to their clicks in the same pass, so state that must last between passes
 * sits in members. The panels share one corner, so a common switch closes the rest before opening
 * one.
 */
#include "game/debug_start.h"

#include <algorithm>
#include <vector>

#include "debug/development_start.h"
#include "debug/panels/easy_debug_gui_button.h"
#include "debug/tools/editor_tools.h"
#include "debug/tools/gizmos_extended.h"
#include "engine/debug_draw.h"
#include "engine/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/log_switch.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/medal_content.h"
#include "game/yard_scene.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

constexpr float kPanelWidth = 1100;
constexpr size_t kReadLineLength = 90;
constexpr size_t kReadLinesShown = 18;

// The panel starts switched off at the upper left until a button opens it; callers adjust widths
// afterwards.
template <class T>
T* AddPanel(engine::GameObject* root) {
  T* panel = root->AddComponent<T>();
  panel->topLeft = engine::Vector2(10, 10);
  panel->lineHeight = 34;
  panel->verticleOffset = 4;
  panel->labelWidth = 200;
  panel->buttonWidth = 150;
  panel->SetEnabled(false);
  return panel;
}

// The label also names the object, so it is copied for that before being moved into the button.
EasyDebugGuiButton* AddButton(engine::GameObject* parent, std::string label, std::function<void()> onClick) {
  engine::GameObject* object = parent->world().CreateGameObject(label, parent);
  auto* button = object->AddComponent<EasyDebugGuiButton>();
  button->label = std::move(label);
  button->clicked.AddListener(std::move(onClick));
  return button;
}

// A picture of the five elements' colours in bands, for the save-data test to write.
engine::Texture* MakeBandsPicture(engine::World& world) {
  constexpr int kSide = 40;
  const engine::Color32 bands[] = {
      {200, 200, 210, 255}, {60, 160, 70, 255}, {50, 110, 210, 255}, {220, 70, 40, 255}, {170, 120, 60, 255}};
  std::vector<engine::Color32> pixels(static_cast<size_t>(kSide) * kSide);
  // Integer division cuts the 40 columns into five bands of 8: x = 7 gives 35 / 40 = 0, x = 8
  // gives 40 / 40 = 1 and x = 39 gives 195 / 40 = 4, the last colour.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels[static_cast<size_t>(y) * kSide + x] = bands[x * 5 / kSide];
  auto* picture =
      world.resources().Create<engine::Texture>("Element Bands", kSide, kSide, engine::TextureFormat::RGB24, false);
  picture->SetPixels(kSide, kSide, std::move(pixels));
  return picture;
}

// An arrow, white with a dark rim, pointing from its upper left pixel: the recording cursor.
engine::Texture* MakeArrowPicture(engine::World& world) {
  constexpr int kWidth = 12, kHeight = 18;
  std::vector<engine::Color32> pixels(static_cast<size_t>(kWidth) * kHeight, engine::Color32{0, 0, 0, 0});
  for (int y = 0; y < kHeight; ++y) {
    // The last filled column of the row: it grows by one a row up to column 11, then shrinks by
    // two from row 13. Row 5 reaches 5, row 12 reaches 11, row 13 reaches 9 and row 17 reaches 1.
    const int reach = std::min(y, kWidth - 1) - (y > 12 ? (y - 12) * 2 : 0);
    for (int x = 0; x <= reach; ++x) {
      const bool rim = x == 0 || x == reach || y == kHeight - 1;
      pixels[static_cast<size_t>(y) * kWidth + x] =
          rim ? engine::Color32{20, 20, 28, 255} : engine::Color32{250, 250, 250, 255};
    }
  }
  auto* picture = world.resources().Create<engine::Texture>("Recording Cursor", kWidth, kHeight,
                                                            engine::TextureFormat::RGBA32, false);
  picture->SetPixels(kWidth, kHeight, std::move(pixels));
  return picture;
}

}  // namespace

// The component stays enabled and `shown` decides whether it draws. After CLOSE the current pass
// still draws to its end; the next one draws nothing.
void DevLogConsole::DrawDebugGUI() {
  if (!shown) return;
  if (Button("CLOSE")) shown = false;
  if (functions) {
    if (Button("Test Info")) functions->Log(std::string("A test line of the debug panel"));
    if (Button("Test Warning")) functions->LogWarning(std::string("A test warning of the debug panel"));
    if (Button("Test Error")) functions->LogError(std::string("A test error of the debug panel"));
    if (Button("Test Exception")) functions->LogException(static_cast<const engine::Object*>(nullptr));
    const bool on = engine::LogEnabled();
    if (Button(on ? "Output Off" : "Output On")) functions->SetLogEnabled(!on);
  }
  GuiLogConsole::DrawDebugGUI();
}

// Loads answer through these events, and the latest answer replaces the line under the buttons.
// The test must be assigned before this runs, since nothing subscribes later.
void SaveDataProxyDebugPanel::Start() {
  if (!test) return;
  test->onTextLoaded.AddListener([this](const std::string& text) { loaded_ = "Loaded text: " + text; });
  test->onImageLoaded.AddListener([this](const engine::Ref<engine::Texture>& picture) {
    loaded_ = picture ? engine::Format("Loaded picture: {0} x {1}", picture->width(), picture->height()) : "";
  });
}

void SaveDataProxyDebugPanel::DrawDebugGUI() {
  if (Button("CLOSE")) SetEnabled(false);
  if (!test) return;
  NewLine();
  Label(kPanelWidth, "Console save data: {0} and {1} (the outcomes are logged)", test->textFileName,
        test->imageFileName);
  NewLine();
  Label("Text");
  // The field is fed from the source and its result goes straight back, so the source holds the
  // edited text between passes and the panel keeps no copy.
  if (test->textSource) test->textSource->SetText(TextField(test->textSource->text(), 560));
  NewLine();
  if (Button("Save Text")) test->SaveText(false);
  if (Button("Save Text Later")) test->SaveText(true);
  if (Button("Load Text")) test->LoadText(false);
  if (Button("Load Text Later")) test->LoadText(true);
  NewLine();
  if (Button("Save Picture")) test->SaveImage(false);
  if (Button("Save Picture Later")) test->SaveImage(true);
  if (Button("Load Picture")) test->LoadImage(false);
  if (Button("Load Picture Later")) test->LoadImage(true);
  NewLine();
  if (Button("Files Exist?")) test->LogFileExists();
  if (Button("Delete Files")) test->DeleteFiles();
  if (!loaded_.empty()) {
    NewLine();
    Label(loaded_, kPanelWidth);
  }
}

// Searches again at each opening, because scenes loaded since may hold other transitions. The list
// must be filled before Choose, which also switches the tester on or off.
void TransitionsDebugPanel::OnEnable() {
  found_.clear();
  for (TransitionManager* transition : world().FindObjectsOfType<TransitionManager>()) found_.emplace_back(transition);
  Choose(0);
  EasyDebugGui::OnEnable();
}

void TransitionsDebugPanel::OnDisable() {
  // The tester is a panel with its own enabled state, so it would stay on screen if it weren't
  // switched off here.
  if (tester) tester->SetEnabled(false);
  EasyDebugGui::OnDisable();
}

void TransitionsDebugPanel::Choose(int index) {
  const int count = static_cast<int>(found_.size());
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // count: with 3 found, -1 gives (-1 + 3) % 3 = 2, and 3 gives 0. An empty list skips the
  // division by zero.
  index_ = count == 0 ? 0 : (index % count + count) % count;
  if (!tester) return;
  tester->transition = count == 0 ? engine::Ref<TransitionManager>() : found_[static_cast<size_t>(index_)];
  tester->SetEnabled(count > 0);
}

void TransitionsDebugPanel::DrawDebugGUI() {
  if (Button("CLOSE")) SetEnabled(false);
  NewLine();
  if (found_.empty()) {
    Label("No transition in the loaded scenes", kPanelWidth);
    return;
  }
  Label(engine::Format("Transition {0} of {1} (I: in, O: out)", index_ + 1, found_.size()), 520);
  if (Button("Previous")) Choose(index_ - 1);
  if (Button("Next")) Choose(index_ + 1);
}

// Listens for loads from now on and leaves scenes that are already loaded as they are. OnDisable
// must name the same object and method to take the entry out again.
void DevelopmentSceneAids::OnEnable() { world().scenes().sceneLoaded.Add(this, &DevelopmentSceneAids::OnSceneLoaded); }
void DevelopmentSceneAids::OnDisable() {
  world().scenes().sceneLoaded.Remove(this, &DevelopmentSceneAids::OnSceneLoaded);
}

void DevelopmentSceneAids::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
  if (scene.name() != kYardScene) return;
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    if (root->name() == "Character" && !root->GetComponent<HistoryMotionDebugLine>()) {
      auto* trail = root->AddComponent<HistoryMotionDebugLine>();
      trail->historyRecordTime = 2;
      trail->color = engine::Color(1, 0.85f, 0.2f, 1);
    }
    if (root->GetComponent<engine::Camera>() && !root->GetComponent<SyncCameraWithSceneView>())
      root->AddComponent<SyncCameraWithSceneView>();
  }
}

// Reopening starts afresh: without this a pending delete question, or text read before, would
// still be there.
void SaveFilesDebugPanel::OnDisable() {
  confirmingDelete_ = false;
  readLines_.clear();
  EasyDebugGui::OnDisable();
}

void SaveFilesDebugPanel::DrawDebugGUI() {
  if (Button("CLOSE")) SetEnabled(false);
  NewLine();
  SaveFile* file = SaveFile::Instance();
  if (!file) {
    Label("No save file", kPanelWidth);
    return;
  }
  const SaveFile::MetaData meta = file->RootMetaData();
  Label(kPanelWidth, "Save file: {0}   slot: {1}   play time: {2} s", file->name(),
        file->ActiveSlotName().empty() ? std::string("(root)") : file->ActiveSlotName(), meta.playTimeInSeconds);
  NewLine();
  if (Button("Read")) {
    const std::shared_ptr<SaveData> data = file->Data();
    const std::string text = data ? data->Json() : std::string();
    readLines_.clear();
    // A snapshot, cut into slices until the text or the limit runs out: 200 bytes give slices of
    // 90, 90 and 20. Text beyond 18 * 90 = 1620 bytes is replaced by a line of dots.
    for (size_t at = 0; at < text.size() && readLines_.size() < kReadLinesShown; at += kReadLineLength)
      readLines_.push_back(text.substr(at, kReadLineLength));
    if (text.size() > kReadLineLength * kReadLinesShown) readLines_.push_back("...");
  }
  // The first click just raises the question; the flag carries it over the following passes until
  // Yes or No is clicked, or the panel closes.
  if (Button("Delete")) confirmingDelete_ = true;
  if (confirmingDelete_) {
    NewLine();
    Label("Delete the saved progress?", 420);
    if (Button("Yes, delete")) {
      file->ClearAndSave();
      engine::Log::Info("The save file was cleared from the debug panel", this);
      confirmingDelete_ = false;
      readLines_.clear();
    }
    if (Button("No")) confirmingDelete_ = false;
  }
  for (const std::string& line : readLines_) {
    NewLine();
    Label(line, kPanelWidth);
  }
}

// Makes one tester per medal, on child objects, so they live with the panel's object and are
// reused between openings. Medals added later get no row.
void MedalsDebugPanel::Start() {
  for (Medal* medal : world().resources().LoadAll<Medal>(kMedalsFolder)) {
    engine::GameObject* object = world().CreateGameObject(medal->name(), gameObject());
    auto* tester = object->AddComponent<MedalTester>();
    tester->SetActor(engine::Ref<Medal>(medal));
    testers_.emplace_back(tester);
  }
}

void MedalsDebugPanel::DrawDebugGUI() {
  if (Button("CLOSE")) SetEnabled(false);
  for (const engine::Ref<MedalTester>& tester : testers_) {
    if (!tester) continue;
    const engine::Ref<Medal> medal = tester->Actor();
    if (!medal) continue;
    NewLine();
    Label(engine::Format("{0} (of {1})", medal->title.ToString(), medal->MaxProgressPoints()), 420);
    const int points = medal->ProgressPoints();
    const int wanted = DrawIntFieldAdjuster("Points", points, 1);
    // The tester takes a change, not a total, so the difference is passed: from 3 to 5 it is 2,
    // from 3 to 2 it is -1. An untouched field makes no call.
    if (wanted != points) tester->ChangeProgressPointsBy(wanted - points);
    if (Button("Clear")) tester->Clear();
  }
}

void StoreSignInDebugPanel::DrawDebugGUI() {
  if (Button("CLOSE")) SetEnabled(false);
  if (!loginTest) return;
  NewLine();
  Label(loginTest->DisplayingText().empty() ? std::string("(no status)") : loginTest->DisplayingText(), kPanelWidth);
  NewLine();
  if (Button("Set Listener")) loginTest->SetUserListener();
  if (Button("Login")) loginTest->Login();
  if (Button("Get User")) loginTest->GetUser();
  if (Button("Logout")) loginTest->Logout();
}

void CollidersDebugDrawer::OnEnable() {
  engine::DebugDraw::Of(world()).drawing.Add(this, &CollidersDebugDrawer::DrawColliders);
}
void CollidersDebugDrawer::OnDisable() {
  engine::DebugDraw::Of(world()).drawing.Remove(this, &CollidersDebugDrawer::DrawColliders);
}

// Walks the roots of the loaded scenes on each drawing event. The flag tested first is the one
// that F2 and the Draw Colliders button flip, so nothing is walked while drawing is off.
void CollidersDebugDrawer::DrawColliders() {
  if (!engine::DebugDraw::Of(world()).visible) return;
  engine::SceneManager& scenes = world().scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i)
    for (engine::GameObject* root : scenes.GetSceneAt(i).GetRootGameObjects())
      GizmosExtended::DrawColliders(root->transform(), color, true, true);
}

void InstallDebugTools(engine::World& world) {
  if (!IsDevelopmentStart(world)) return;
  engine::WorldScope scope(world);
  engine::GameObject* root = world.CreateGameObject(std::string(kDebugToolsObject));
  // The scene buttons load other scenes, so the root, and with it its panels and buttons, must
  // outlast a load.
  world.DontDestroyOnLoad(root);
  auto* layout = root->AddComponent<EasyDebugGuiButtonLayout>();
  layout->pivotPosition = EasyDebugGuiButton::PivotPositionTypes::TopRight;
  // Below the menus' help line in the upper right corner.
  layout->pivotOffset = engine::Vector2(10, 64);
  layout->buttonSize = engine::Vector2(300, 40);
  layout->space = 6;
  root->AddComponent<CollidersDebugDrawer>();

  auto* console = AddPanel<DevLogConsole>(root);
  console->labelWidth = kPanelWidth;
  console->defaultLabelWidth = kPanelWidth;
  // Wide enough for its test buttons' words.
  console->buttonWidth = 190;
  console->SetEnabled(true);
  auto* saves = AddPanel<SaveFilesDebugPanel>(root);
  auto* medals = AddPanel<MedalsDebugPanel>(root);
  auto* store = AddPanel<StoreSignInDebugPanel>(root);
  store->loginTest = root->AddComponent<HaoYouLoginTest>();
  auto* saveData = AddPanel<SaveDataProxyDebugPanel>(root);
  saveData->buttonWidth = 260;
  saveData->test = root->AddComponent<PS4SaveDataProxyTest>();
  saveData->test->textFileName = "debug_text.txt";
  saveData->test->imageFileName = "debug_picture.jpg";
  engine::GameObject* typed = world.CreateGameObject("Save Data Text", root);
  saveData->test->textSource = typed->AddComponent<engine::Text>();
  saveData->test->textSource->SetText("五行 wuxing");
  saveData->test->SetImage(MakeBandsPicture(world));
  auto* transitions = AddPanel<TransitionsDebugPanel>(root);
  // The tester's row stands below the chooser's two.
  transitions->tester = AddPanel<TransitionManagerTester>(root);
  // Two rows of 34 + 4 below the top margin: 10 + 2 * 38 = 86. It reads the chooser's own sizes,
  // so changing them before this line moves the tester along.
  transitions->tester->topLeft = engine::Vector2(10, 10 + 2 * (transitions->lineHeight + transitions->verticleOffset));
  transitions->tester->labelWidth = 420;
  auto* functions = root->AddComponent<DebugFunctions>();
  console->functions = functions;
  auto* checker = root->AddComponent<TextDisplayChecker>();
  checker->SetEnabled(false);
  auto* volumes = root->AddComponent<AudioListenerVolumeDebug>();
  root->AddComponent<DevelopmentSceneAids>();
  // A screen recording's cursor; it leaves as the game starts it.
  auto* recorder = root->AddComponent<FixRecorderNoCursor>();
  recorder->cursorTexture = MakeArrowPicture(world);

  // Parent of the buttons other than Debug, so switching this one object hides or shows them
  // together. It starts inactive: at first Debug stands alone.
  engine::GameObject* tools = world.CreateGameObject("Buttons", root);
  tools->SetActive(false);
  EasyDebugGuiButton* debug = AddButton(root, "Debug", [tools] { tools->SetActive(!tools->activeSelf()); });
  // Debug heads the column; the others follow it while they are shown.
  debug->transform()->SetAsFirstSibling();
  // One panel at a time stands at the upper left.
  const auto show = [console, saves, medals, store, saveData, transitions](engine::Behaviour* panel) {
    // Must be read before the panels are closed below, so that a second click on an open panel's
    // button leaves it closed. Read afterwards, it would be false and the panel would reopen.
    const bool open = panel == console ? console->shown : panel->enabled();
    console->shown = false;
    // The transition tester isn't listed, since the transitions panel switches it off in its own
    // OnDisable.
    for (engine::Behaviour* other :
         std::initializer_list<engine::Behaviour*>{saves, medals, store, saveData, transitions})
      other->SetEnabled(false);
    if (open) return;
    if (panel == console)
      console->shown = true;
    else
      panel->SetEnabled(true);
  };
  AddButton(tools, "Log", [show, console] { show(console); });
  AddButton(tools, "Save File", [show, saves] { show(saves); });
  AddButton(tools, "Medals", [show, medals] { show(medals); });
  AddButton(tools, "Store Sign-in", [show, store] { show(store); });
  AddButton(tools, "Save Data", [show, saveData] { show(saveData); });
  AddButton(tools, "Transitions", [show, transitions] { show(transitions); });
  // Shared by the button and F2, so both flip the same flag. The world is held by reference and
  // must outlive the button and the trigger.
  const auto drawColliders = [&world] {
    engine::DebugDraw& draw = engine::DebugDraw::Of(world);
    draw.visible = !draw.visible;
  };
  AddButton(tools, "Draw Colliders", drawColliders);
  AddButton(tools, "Check Texts", [checker] { checker->SetEnabled(!checker->enabled()); });
  AddButton(tools, "Log Volumes", [volumes] { volumes->LogInfo(); });
  // The scenes' buttons stay in name order.
  engine::GameObject* sceneButtons = world.CreateGameObject("Scenes", tools);
  sceneButtons->AddComponent<ChildSiblingIndexByName>()->editorOnly = false;
  engine::SceneManager& scenes = world.scenes();
  for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
    const std::string name = scenes.NameOfBuildIndex(i);
    AddButton(sceneButtons, "Scene: " + name, [&world, name] { world.scenes().LoadScene(name); });
  }

  // F1 shows and hides the buttons; F2 switches the debug drawing.
  engine::InputAxis buttonsInput;
  buttonsInput.name = std::string(kDebugButtonsInput);
  buttonsInput.positiveKey = engine::KeyCode::F1;
  world.input().DefineAxis(buttonsInput);
  auto* buttonsTrigger = root->AddComponent<InputButtonEventTrigger>();
  buttonsTrigger->buttonName = std::string(kDebugButtonsInput);
  buttonsTrigger->onButtonDown.AddListener([tools] { tools->SetActive(!tools->activeSelf()); });
  auto* drawTrigger = root->AddComponent<KeyboardEventTrigger>();
  drawTrigger->key = engine::KeyCode::F2;
  drawTrigger->onKeyDown.AddListener(drawColliders);
}

}  // namespace wx
