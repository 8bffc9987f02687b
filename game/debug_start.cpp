#include "game/debug_start.h"

#include <algorithm>

#include "debug/development_start.h"
#include "debug/panels/easy_debug_gui_button.h"
#include "debug/tools/gizmos_extended.h"
#include "engine/debug_draw.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/medal_content.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

constexpr float kPanelWidth = 1100;
constexpr size_t kReadLineLength = 90;
constexpr size_t kReadLinesShown = 18;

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

EasyDebugGuiButton* AddButton(engine::GameObject* parent, std::string label, std::function<void()> onClick) {
  engine::GameObject* object = parent->world().CreateGameObject(label, parent);
  auto* button = object->AddComponent<EasyDebugGuiButton>();
  button->label = std::move(label);
  button->clicked.AddListener(std::move(onClick));
  return button;
}

}  // namespace

void DevLogConsole::DrawDebugGUI() {
  if (!shown) return;
  if (Button("CLOSE")) shown = false;
  GuiLogConsole::DrawDebugGUI();
}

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
    for (size_t at = 0; at < text.size() && readLines_.size() < kReadLinesShown; at += kReadLineLength)
      readLines_.push_back(text.substr(at, kReadLineLength));
    if (text.size() > kReadLineLength * kReadLinesShown) readLines_.push_back("...");
  }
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
  world.DontDestroyOnLoad(root);
  auto* layout = root->AddComponent<EasyDebugGuiButtonLayout>();
  layout->pivotPosition = EasyDebugGuiButton::PivotPositionTypes::TopRight;
  layout->pivotOffset = engine::Vector2(10, 10);
  layout->buttonSize = engine::Vector2(300, 40);
  layout->space = 6;
  root->AddComponent<CollidersDebugDrawer>();

  auto* console = AddPanel<DevLogConsole>(root);
  console->labelWidth = kPanelWidth;
  console->defaultLabelWidth = kPanelWidth;
  console->SetEnabled(true);
  auto* saves = AddPanel<SaveFilesDebugPanel>(root);
  auto* medals = AddPanel<MedalsDebugPanel>(root);
  auto* store = AddPanel<StoreSignInDebugPanel>(root);
  store->loginTest = root->AddComponent<HaoYouLoginTest>();

  engine::GameObject* tools = world.CreateGameObject("Buttons", root);
  tools->SetActive(false);
  EasyDebugGuiButton* debug = AddButton(root, "Debug", [tools] { tools->SetActive(!tools->activeSelf()); });
  // Debug heads the column; the others follow it while they are shown.
  debug->transform()->SetAsFirstSibling();
  // One panel at a time stands at the upper left.
  const auto show = [console, saves, medals, store](engine::Behaviour* panel) {
    const bool open = panel == console ? console->shown : panel->enabled();
    console->shown = false;
    for (engine::Behaviour* other : std::initializer_list<engine::Behaviour*>{saves, medals, store})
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
  AddButton(tools, "Draw Colliders", [&world] {
    engine::DebugDraw& draw = engine::DebugDraw::Of(world);
    draw.visible = !draw.visible;
  });
  engine::SceneManager& scenes = world.scenes();
  for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
    const std::string name = scenes.NameOfBuildIndex(i);
    AddButton(tools, "Scene: " + name, [&world, name] { world.scenes().LoadScene(name); });
  }
}

}  // namespace wx
