#include "game/menu_scenes.h"

#include <string>
#include <string_view>
#include <utility>

#include "duel/game_context.h"
#include "duel/set_game_mode_command.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "flow/commands/branch_command.h"
#include "flow/commands/sequence_command.h"
#include "flow/commands/wait_time_command.h"
#include "flow/conditions/switch_condition_active_scene.h"
#include "game/duel_scene.h"
#include "game/duel_status.h"
#include "game/encounter_screen.h"
#include "game/language_screen.h"
#include "game/medals_screen.h"
#include "game/online_duel_scene.h"
#include "game/online_screen.h"
#include "game/other_store_start_up.h"
#include "game/rules_content.h"
#include "game/rules_screen.h"
#include "game/scene_building.h"
#include "game/screen_texts.h"
#include "game/store_account_screen.h"
#include "game/story_content.h"
#include "input/method/input_method_detector.h"
#include "input/method/input_method_detector_legacy_input_updater.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_text_displayer.h"
#include "motion/layout/transform_layout.h"
#include "motion/scene/application_functions.h"
#include "platform/store/initialize_cloud_services.h"
#include "progression/rules_ui_controller.h"
#include "progression/set_game_preloader_scene_to_load.h"
#include "rules/board/element_info.h"
#include "transitions/look_transitions.h"
#include "transitions/transition_glue.h"
#include "transitions/widget_transition_manager.h"
#include "ui/buttons/button_extended.h"
#include "ui/commands/load_scene_command.h"
#include "ui/displayers/text_displayer.h"
#include "ui/displayers/text_mesh_effects.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"
#include "ui/transitions/global_screen_transition.h"

namespace wx {

namespace {

using engine::GameObject;

constexpr const char* kMenuTextsFolder = "Texts/Menu/";
constexpr engine::Vector2 kMenuButton{600, 60};

// The menus' texts.
constexpr SceneText kMenuTexts[] = {
    {"title", "Wuxing Duel", "五行对决"},
    {"versus_computer", "Versus the computer", "对战电脑"},
    {"two_players", "Two players on this machine", "本机双人"},
    {"online", "Online", "在线对战"},
    {"encounters", "Encounters", "奇遇"},
    {"rules", "Rules", "规则"},
    {"medals", "Medals", "勋章"},
    {"language", "Language", "语言"},
    {"quit", "Quit", "退出"},
    {"back", "Back", "返回"},
    {"loading", "Loading...", "加载中……"},
};

LocalizedText MenuTextOf(const std::string& name) {
  LocalizationTextAsset* asset = SceneTextOf(kMenuTextsFolder, name);
  LocalizedText text(asset);
  if (!asset) text.defaultText = name;
  return text;
}

// Runs the command when the button is pressed.
void RunOnClick(engine::Button* button, RoutineCommandBehavior* command) {
  button->onClick.AddListener(
      [command = engine::Ref<RoutineCommandBehavior>(command)] {
        if (command) command->Execute();
      },
      button);
}

// The load of a scene behind the global screen cover.
LoadSceneCommand* AddLoadScene(GameObject* object, const std::string& sceneName) {
  auto* load = object->AddComponent<LoadSceneCommand>();
  load->sceneName = sceneName;
  load->sceneTransition.enabled = true;
  return load;
}

// --- Initialization ------------------------------------------------------------------------

void BuildInitializationSceneIn(SceneBuilding& scene) {
  // The cover of every scene change, made now so that it is there before the first one.
  GlobalScreenTransition::Instance();
  // The detector of the input method in use, kept for the whole run.
  GameObject* detector = scene.Make("InputMethodDetector");
  detector->AddComponent<InputMethodDetectorLegacyInputUpdater>();
  // The keys drive the menus' selection, the mouse does not.
  detector->AddComponent<InputMethodDetector>()->distinguishKeyboardMouse = true;
  // When the game starts with this scene, it goes home; added next to another scene, it stays.
  GameObject* start = scene.Make("Start");
  auto* branch = start->AddComponent<BranchCommand>();
  branch->executeOnStart = true;
  GameObject* goHome = scene.Make("Go Home", start);
  goHome->AddComponent<SwitchConditionActiveScene>()->activeValues = {kInitializationScene};
  branch->branches = {BranchCommand::Branch{AddLoadScene(goHome, kHomeScene)}};
  // A build that ships through the store starts the store's services here, for the whole run.
  BuildStoreStartUp(scene);
  // So does a build for another store or console, with that platform's services.
  BuildOtherStoreStartUp(scene);
  // The cloud services start too; their analytics collect only once the player accepted the
  // user agreement (so never where no store page asks for it).
  GameObject* cloud = scene.Make("Cloud Services");
  cloud->AddComponent<InitializeCloudServices>()->userGaveConsent = UserAgreement();
  cloud->world().DontDestroyOnLoad(cloud);
}

// --- Home ------------------------------------------------------------------------------------

// Seconds of a page's fade, on real time so that menus move while the game is paused.
constexpr float kPageFadeIn = 0.3f;
constexpr float kPageFadeOut = 0.2f;

// Sets the game mode, then goes to the preloader.
SequenceCommand* AddPlayMode(SceneBuilding& scene, GameObject* commands, const std::string& name, GameMode mode) {
  GameObject* object = scene.Make(name, commands);
  auto* sequence = object->AddComponent<SequenceCommand>();
  scene.Make("Set Game Mode", object)->AddComponent<SetGameModeCommand>()->gameMode = mode;
  AddLoadScene(scene.Make("Load Preloader", object), kGamePreloaderScene);
  return sequence;
}

// What the entries of Home act on.
struct HomeBuild {
  SceneBuilding& scene;
  GameObject* canvas;
  GameObject* commands;
  TreeTransitionElement* page;
};

void PlayVersusComputer(HomeBuild& home, engine::Button* button) {
  RunOnClick(button, AddPlayMode(home.scene, home.commands, "Play Versus Computer", GameMode::AiVs));
}

void PlayTwoPlayers(HomeBuild& home, engine::Button* button) {
  RunOnClick(button, AddPlayMode(home.scene, home.commands, "Play Two Players", GameMode::LocalVs));
}

// The rules are a page below Home; they read the spells' texts through the scene's game
// resources, as in a duel.
void OpenRulesPage(HomeBuild& home, engine::Button* button) {
  CreateGameResources();
  TreeTransitionElement* rules = BuildRulesPage(home.scene, home.canvas, home.page);
  rules->backSelected = button->gameObject();
  button->onClick.AddBinding(rules, "Goto");
  button->onClick.AddBinding(rules->GetComponent<RulesUiController>(), "GotoNavPage");
}

// The encounters are a page below Home, with their stamps below them.
void OpenEncountersPage(HomeBuild& home, engine::Button* button) {
  TreeTransitionElement* encounters =
      BuildEncountersPage(home.scene, home.canvas, home.page, [&home](engine::Button* play) {
        RunOnClick(play, AddPlayMode(home.scene, home.commands, "Play Encounter", GameMode::Encounter));
      });
  encounters->backSelected = button->gameObject();
  button->onClick.AddBinding(encounters, "Goto");
}

// Online play is a page below Home, with its steps below it.
void OpenOnlinePage(HomeBuild& home, engine::Button* button) {
  TreeTransitionElement* online = BuildOnlinePage(home.scene, home.canvas, home.page);
  online->backSelected = button->gameObject();
  button->onClick.AddBinding(online, "Goto");
}

// The languages are a page below Home.
void OpenLanguagePage(HomeBuild& home, engine::Button* button) {
  TreeTransitionElement* languages = BuildLanguagePage(home.scene, home.canvas, home.page);
  languages->backSelected = button->gameObject();
  button->onClick.AddBinding(languages, "Goto");
}

void QuitGame(HomeBuild&, engine::Button* button) {
  button->onClick.AddBinding(button->gameObject()->AddComponent<ApplicationFunctions>(), "Quit");
}

// One entry of Home: its button's object name, its menu text, and what pressing it does.
struct HomeEntry {
  const char* name;
  const char* menuText;
  void (*wire)(HomeBuild& home, engine::Button* button);
};

// Home's entries, top to bottom: one under the other, so that the keys go through them all in
// order. The first is selected when Home is shown.
const HomeEntry kHomeEntries[] = {
    {"Versus Computer", "versus_computer", &PlayVersusComputer},
    {"Two Players", "two_players", &PlayTwoPlayers},
    {"Online", "online", &OpenOnlinePage},
    {"Encounters", "encounters", &OpenEncountersPage},
    {"Rules", "rules", &OpenRulesPage},
    {"Medals", "medals", [](HomeBuild& h, engine::Button* b) { AddMedalsPage(h.scene, h.canvas, h.page, b); }},
    {"Language", "language", &OpenLanguagePage},
    {"Quit", "quit", &QuitGame},
};

constexpr float kEntryStep = 80;
// The rows' middle: the story's row at 260 above the screen's middle, the last entry's at 380 below.
constexpr float kRowsMiddleY = -60;

// The title, large, bent into an arch over the menu: its middle stands highest.
constexpr engine::Vector2 kTitleSize{440, 90};
constexpr float kTitleArch = 30;

void BendTitle(GameObject& title) {
  title.GetComponent<engine::RectTransform>()->SetSizeDelta(kTitleSize);
  title.GetComponent<engine::Text>()->SetFontSize(56);
  auto* curve = title.AddComponent<CurvedText>();
  curve->curveForText =
      engine::AnimationCurve{engine::Keyframe(0, 0, 0, 2 * kTitleArch / (kTitleSize.x / 2)),
                             engine::Keyframe(kTitleSize.x / 2, kTitleArch, 0, 0),
                             engine::Keyframe(kTitleSize.x, 0, -2 * kTitleArch / (kTitleSize.x / 2), 0)};
}

// The five elements' glyphs, each in its element's colour, read top to bottom on a banner at the
// left of the menu (on its page, so that it goes with it): the line is turned to run downwards and
// each glyph turned back upright.
GameObject* AddElementsBanner(SceneBuilding& scene, GameObject* menu) {
  std::string glyphs;
  constexpr std::pair<const char*, const char*> kElements[] = {
      {"metal", "金"}, {"wood", "木"}, {"water", "水"}, {"fire", "火"}, {"earth", "土"}};
  for (const auto& [name, glyph] : kElements) {
    const auto* info = engine::World::Current().resources().Load<ElementInfo>(std::string("Elements/") + name);
    const engine::Color color = info ? info->Color() : engine::Color::white;
    glyphs += "<color=#" + engine::ColorUtility::ToHtmlStringRGB(color) + ">" + glyph + "</color>";
  }
  GameObject* banner = scene.MakeRect("Elements Banner", menu, {-720, 0}, {420, 90});
  banner->transform()->SetLocalEulerAngles({0, 0, -90});
  auto* text = banner->AddComponent<engine::Text>();
  text->SetText(glyphs);
  text->SetFontSize(64);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  banner->AddComponent<RotateTextLetters>()->rotation = {0, 0, 90};
  return banner;
}

void BuildHomeSceneIn(SceneBuilding& scene) {
  GameObject* canvas = scene.MakeCanvas();
  GameObject* commands = scene.Make("Commands");
  GameObject* menu = scene.MakeRect("Menu", canvas, {0, kRowsMiddleY}, {800, 800});
  // The menu's rows stand one under the other round the menu's middle, a step apart; the title
  // stands above them.
  auto* rows = menu->AddComponent<TransformLineLayout>(false);
  rows->axis = TransformLayout::LayoutAxis::Y;
  rows->offset = -kEntryStep;
  rows->centered = true;
  GameObject* title = scene.MakeLabel("Title", menu, {0, 360 - kRowsMiddleY}, MenuTextOf("title"));
  rows->ignoredTransforms.emplace_back(title->transform());
  BendTitle(*title);
  rows->ignoredTransforms.emplace_back(AddElementsBanner(scene, menu)->transform());
  // The story, the game's main road, above the other modes (Home still starts on the first of those).
  RunOnClick(scene.MakeButton("Story", menu, {}, kMenuButton, StoryTextOf("story")),
             AddPlayMode(scene, commands, "Play Story", GameMode::Story));
  // The keys move the selection through the menu, which starts on the first entry.
  auto* keeper = menu->AddComponent<KeepChildSelectablesSelected>();
  TreeTransitionElement* page = MakeMenuPage(menu, nullptr);
  HomeBuild home{scene, canvas, commands, page};
  for (const HomeEntry& entry : kHomeEntries) {
    // Above Quit, the store account, where the build signs in to a store (a row only there).
    if (std::string_view(entry.name) == "Quit") AddStoreAccountControl(scene, canvas, menu, page);
    engine::Button* button = scene.MakeButton(entry.name, menu, {}, kMenuButton, MenuTextOf(entry.menuText));
    entry.wire(home, button);
    if (!keeper->defaultChildSelectable) {
      keeper->defaultChildSelectable = button;
      page->gotoSelected = button->gameObject();
    }
  }
  // In their places before the first frame, for the keys' navigation.
  rows->UpdateLayout();
  scene.Make("Menu Keys")->AddComponent<MenuTreeBackOnCancel>()->root = page;
  // In the upper right corner, above every page: the controls of the input method in use.
  BuildMenuHelp(scene, canvas, {940, 510});
  // Home comes in under the screen cover: it is there at once, ready for the first key.
  page->Goto();
  page->Transition()->TransitionIn(true);
}

// --- Game Preloader --------------------------------------------------------------------------

// Real seconds the preloader stays before loading: long enough for the cover to go out.
constexpr float kPreloaderSeconds = 1;

void BuildGamePreloaderSceneIn(SceneBuilding& scene) {
  GameObject* canvas = scene.MakeCanvas();
  scene.MakeLabel("Loading", canvas, {0, 0}, MenuTextOf("loading"));
  // The preloader is seen for a moment, uncovered, before the duel loads behind the cover.
  GameObject* steps = scene.Make("Load Game");
  steps->AddComponent<SequenceCommand>()->executeOnStart = true;
  auto* pause = scene.Make("Show", steps)->AddComponent<WaitTimeCommand>();
  pause->time = kPreloaderSeconds;
  pause->ignoreTimeScale = true;
  GameObject* next = scene.Make("Load Duel", steps);
  LoadSceneCommand* load = AddLoadScene(next, kHomeScene);
  auto* choice = next->AddComponent<SetGamePreloaderSceneToLoad>();
  choice->sceneNameByGameModeDict.SetKeyValue(GameMode::Story, kDuelScene);
  choice->sceneNameByGameModeDict.SetKeyValue(GameMode::AiVs, kDuelScene);
  choice->sceneNameByGameModeDict.SetKeyValue(GameMode::LocalVs, kDuelScene);
  choice->sceneNameByGameModeDict.SetKeyValue(GameMode::Encounter, kDuelScene);
  choice->sceneNameByGameModeDict.SetKeyValue(GameMode::RemoteVs, kOnlineDuelScene);
  choice->loadSceneCommand = load;
}

}  // namespace

TreeTransitionElement* MakeMenuPage(GameObject* object, TreeTransitionElement* parent) {
  object->AddComponent<engine::CanvasGroup>();
  object->AddComponent<CanvasGroupAlphaTransitionWidget>();
  object->AddComponent<CanvasGroupInteractableByTransition>();
  auto* transition = object->AddComponent<WidgetTransitionManager>();
  transition->SetDurationIn(kPageFadeIn);
  transition->SetDurationOut(kPageFadeOut);
  transition->ignoreTimeScale = true;
  if (auto* keeper = object->GetComponent<KeepChildSelectablesSelected>())
    keeper->activeTransitions.emplace_back(transition);
  auto* page = object->AddComponent<TreeTransitionElement>();
  page->parent = parent;
  return page;
}

void LinkMenuPage(TreeTransitionElement* page, engine::Button* opener, engine::Button* back, GameObject* first) {
  page->gotoSelected = first;
  page->backSelected = opener->gameObject();
  back->onClick.AddBinding(page, "Back");
  opener->onClick.AddBinding(page, "Goto");
}

void MenuTreeBackOnCancel::Update() {
  if (!root || !world().input().GetButtonDown("Cancel")) return;
  // A selection that answers Cancel itself (a stamp being placed by the keys) keeps the page.
  if (engine::EventSystem* events = engine::EventSystem::current(world()))
    if (engine::GameObject* selected = events->currentSelectedGameObject();
        selected && selected->GetComponent<engine::ICancelHandler>())
      return;
  TreeTransitionElement* page = root->CurrentPage();
  if (page != root.get() && page->Active()) page->Back();
}

void BuildInitializationScene() {
  SceneBuilding scene;
  BuildInitializationSceneIn(scene);
}

void BuildHomeScene() {
  SceneBuilding scene;
  BuildHomeSceneIn(scene);
}

void BuildGamePreloaderScene() {
  SceneBuilding scene;
  BuildGamePreloaderSceneIn(scene);
}

void RegisterMenuScenes(engine::World& world) {
  RegisterSceneTexts(world.resources(), kMenuTextsFolder, kMenuTexts);
  RegisterRulesScreenTexts(world.resources());
  RegisterLanguageScreenTexts(world.resources());
  RegisterOnlineScreenTexts(world.resources());
  RegisterStoreAccountTexts(world.resources());
  RegisterScreenTexts(world.resources());
  engine::SceneManager& scenes = world.scenes();
  scenes.Register(kInitializationScene, &BuildInitializationScene);
  scenes.Register(kHomeScene, &BuildHomeScene);
  scenes.Register(kGamePreloaderScene, &BuildGamePreloaderScene);
}

}  // namespace wx
