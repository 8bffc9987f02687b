/*
 * Registers the clips that can replace the mage's winning animation and builds the pages that
 * choose and preview them. RegisterGestureContent fills the resources with the clips, the action,
 * the setting, the preview graph and the row prefabs; AddGesturesPage and AddGestureCustomizer
 * load these by path, so it has to run first. On the pages, template spawners make the rows, and
 * listeners on Spawned place them and set the selection. One preview mage serves both pages, and a
 * keeper component outside them shows it and refreshes the names on every update.
 */
#include "game/gestures_content.h"

#include <string>
#include <utility>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/mage_content.h"
#include "game/menu_scenes.h"
#include "game/scene_building.h"
#include "localization/localized_text.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/animation_runtime_overrider.h"
#include "presentation/creature_animation_customizer.h"
#include "presentation/customizable_animation.h"
#include "presentation/customizable_animation_screens.h"
#include "ui/buttons/button_extended.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::Vector3;
using Channel = AnimationClip::Channel;
using Mode = engine::AnimatorController::ConditionMode;

constexpr const char* kTextsFolder = "Texts/Gestures Screen/";
// The first column is the key that TextOf and the page's labels look up, so the gestures' keys
// here must match the text fields in kVictories.
constexpr SceneText kTexts[] = {
    {"title", "Gestures", "姿态"},
    {"hint", "What your mage does when it wins a duel.", "你的法师赢下对决时的动作。"},
    {"victory", "Victory", "胜利"},
    {"leap", "Leap", "跳跃"},
    {"twirl", "Staff Twirl", "转杖"},
    {"bow", "Bow", "鞠躬"},
    {"preview", "Preview", "预览"},
    {"expressions", "Expressions", "表情动作"},
    {"expressions_hint", "Your mage makes the gesture at once.", "你的法师立刻做出这个动作。"},
    {"back", "Back", "返回"},
};

// Resolves the text at the moment of the call, so a stored result does not follow a later change
// of language; the keeper calls NameVictory again for that.
std::string TextOf(const char* name) { return LocalizedText(SceneTextOf(kTextsFolder, name)).ToString(); }

constexpr const char* kFolder = "Gestures/";
constexpr const char* kSettingPath = "Gestures/setting";
constexpr const char* kPreviewGraphPath = "Gestures/preview controller";
constexpr const char* kSourceControllerPath = "Gestures/player mage";
constexpr const char* kSelectorPath = "Gestures/selector";
constexpr const char* kPlayerPath = "Gestures/player";
// The trigger that plays the victory from the previewing mage's idle.
constexpr const char* kPlayTrigger = CustomizableAnimationSelector::previewStateTrigger;

// The victory's alternatives: the clip's text name and how it moves the figure.
struct Gesture {
  // Used three ways: as the key of the shown name, as the clip's path under kFolder and as the end
  // of its asset name. Two gestures must therefore not share it.
  const char* text;
  float seconds;
  void (*build)(AnimationClip& clip);
};

// One jump: the body is 22 units up at 0.3 s and down again at 0.6 s, which leaves 0.4 s of the 1
// s clip before it starts over. The right hand has a single key, as it does not move against the
// body.
void Leap(AnimationClip& clip) {
  clip.AddKey("Body", Channel::LocalPosition, 0, {0, 0, 0});
  clip.AddKey("Body", Channel::LocalPosition, 0.3f, {0, 22, 0});
  clip.AddKey("Body", Channel::LocalPosition, 0.6f, {0, 0, 0});
  clip.AddKey("Body/HandRight", Channel::LocalPosition, 0, {40, 132, 0});
}

// The staff held high, spun round above the head.
void Twirl(AnimationClip& clip) {
  clip.AddKey("Body/HandRight", Channel::LocalPosition, 0, {10, 150, 0});
  // Five keys a quarter of a second apart, from 0 to -360 degrees; step 3 gives -270 at 0.75 s.
  // The last key falls on the clip's end at 1 s and is the same pose as the first, so the loop
  // closes without a jump.
  for (int step = 0; step <= 4; ++step)
    clip.AddKey("Body/HandRight", Channel::LocalEulerAngles, step * 0.25f, {0, 0, -90.f * static_cast<float>(step)});
  clip.AddKey("Body/HandLeft", Channel::LocalPosition, 0, {-40, 100, 0});
}

// A deep bow towards the opponent, the free hand on the chest.
void Bow(AnimationClip& clip) {
  clip.AddKey("Body", Channel::LocalEulerAngles, 0, {0, 0, 0});
  clip.AddKey("Body", Channel::LocalEulerAngles, 0.4f, {0, 0, -32});
  // Repeats the angle of 0.4 s, so the bow is held for half a second before the body rises.
  clip.AddKey("Body", Channel::LocalEulerAngles, 0.9f, {0, 0, -32});
  clip.AddKey("Body", Channel::LocalEulerAngles, 1.3f, {0, 0, 0});
  clip.AddKey("Body/HandLeft", Channel::LocalPosition, 0, {8, 88, 0});
}

// Each length has to reach past or up to the gesture's last key: the bow's is at 1.3 s of 1.6. The
// order matters as well, since NameVictory pairs names and clips by index.
constexpr Gesture kVictories[] = {{"leap", 1, Leap}, {"twirl", 1, Twirl}, {"bow", 1.6f, Bow}};

// The action's shown names in the current language.
void NameVictory(CustomizableAnimation& victory) {
  victory.displayName = TextOf("victory");
  // Bounded by both lists, so neither is read past its end if their sizes ever differ.
  for (size_t i = 0; i < victory.animationClips.size() && i < std::size(kVictories); ++i)
    victory.animationClips[i].clipName = TextOf(kVictories[i].text);
}

// The previewing mage's graph: the player's mage's idle, and its victory played once on the
// trigger (twice round, for a short loop).
void BuildPreviewGraph(engine::Resources& resources) {
  auto* graph = resources.CreateAt<engine::AnimatorController>(kPreviewGraphPath, "gestures preview");
  graph->AddParameter(kPlayTrigger, engine::AnimatorParameterType::Trigger);
  const int base = graph->AddLayer("Base");
  graph->AddState(base, "Idle", MageClip(resources, 0, "idle"));
  // This is the clip whose name the overriders on both pages are given as their source, so a
  // chosen gesture appears in this state.
  graph->AddState(base, "Victory", MageClip(resources, 0, "win"));
  graph->AddTransition(base, "Idle", "Victory", {{Mode::If, kPlayTrigger, 0}}, 0.1f);
  // With no condition, only the exit time below leads back to the idle.
  engine::AnimatorController::Transition* back = graph->AddTransition(base, "Victory", "Idle", {}, 0.2f);
  back->hasExitTime = true;
  // Counted in lengths of the clip, not in seconds: a 1 s gesture goes back after 2 s, the bow of
  // 1.6 s after 3.2 s.
  back->exitTime = 2;
}

// --- the rows the page spawns ---------------------------------------------------------------

engine::Text* PlainText(SceneBuilding& scene, GameObject* parent, const char* name, engine::Vector2 at,
                        engine::Vector2 size) {
  auto* text = scene.MakeRect(name, parent, at, size)->AddComponent<engine::Text>();
  text->SetFontSize(28);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

// Returns the button and hands its label back through the last parameter with no text set. The
// caller either writes it at once, as BuildSelector does with the arrows, or keeps it for later.
engine::Button* TextButton(SceneBuilding& scene, GameObject* parent, const char* name, engine::Vector2 at,
                           engine::Vector2 size, engine::Text*& text) {
  GameObject* object = scene.MakeRect(name, parent, at, size);
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<ButtonExtended>();
  text = PlainText(scene, object, "Text", {0, 0}, size);
  return button;
}

// One action: its name, the previous and next clip around the chosen one's name, and the preview.
void BuildSelector(GameObject& root) {
  SceneBuilding scene;
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 60});
  auto* overrider = root.AddComponent<AnimationRuntimeOverrider>();
  // Has to be the name of the clip in the preview graph's Victory state. The clip is used without
  // a check because this prefab is registered only after RegisterGestureContent has found it.
  overrider->sourceAnimationName = MageClip(engine::World::Current().resources(), 0, "win")->name();
  // A second preview replaces the first one's clip at once.
  overrider->overrideOnlyInIdleState = false;
  auto* selector = root.AddComponent<CustomizableAnimationSelector>();
  selector->actionName = PlainText(scene, &root, "Action", {-360, 0}, {240, 56});
  engine::Text* label = nullptr;
  selector->previousAnimationButton = TextButton(scene, &root, "Previous", {-190, 0}, {70, 56}, label);
  label->SetText("<");
  selector->selectedAnimationName = PlainText(scene, &root, "Chosen", {0, 0}, {280, 56});
  selector->nextAnimationButton = TextButton(scene, &root, "Next", {190, 0}, {70, 56}, label);
  label->SetText(">");
  selector->previewButton =
      scene.MakeButton("Preview", &root, {380, 0}, {220, 56}, LocalizedText(SceneTextOf(kTextsFolder, "preview")));
}

// One action of the expressions menu: a button named for its chosen clip.
void BuildPlayer(GameObject& root) {
  SceneBuilding scene;
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({420, 60});
  root.AddComponent<engine::Button>();
  root.AddComponent<ButtonExtended>();
  auto* player = root.AddComponent<CreatureExpressAnimationPlayer>();
  player->animationName = PlainText(scene, &root, "Text", {0, 0}, {420, 56});
  // The expressions play on the preview mage, so this must be the trigger that BuildPreviewGraph
  // declares.
  player->triggerName = kPlayTrigger;
}

// Rows from the spawner's place down.
constexpr float kRowStep = 76;

// Places each row as it is spawned, so the number of rows need not be known beforehand.
void StackRows(TemplateSpawner& spawner) {
  spawner.Spawned.Add(
      [](TemplateSpawner* from, GameObject* row) {
        auto* rect = row ? dynamic_cast<engine::RectTransform*>(row->transform()) : nullptr;
        if (!rect || !from) return;
        // The rows already there, this one among them.
        const int before = from->transform()->childCount() - 1;
        // Counts on the row already being a child of the spawner: the first row finds one child
        // and lands at 0, the second at -76, the third at -152. Any other child under the spawner
        // would push the rows down.
        rect->SetAnchoredPosition({0, -kRowStep * static_cast<float>(before)});
      },
      &spawner);
}

// Keeps the previewing mage shown while one of the pages is, and the actions' names in the current
// language; the expressions' buttons name the chosen clips.
class GesturesPageKeeper : public engine::Behaviour {
 public:
  // Each of these references is tested before use, so a missing one skips only its own part of the
  // update.
  engine::Ref<GameObject> mage;
  engine::Ref<TreeTransitionElement> page;
  engine::Ref<TreeTransitionElement> expressions;
  engine::Ref<CreatureAnimationCustomizeEditor> editor;
  engine::Ref<CustomizableAnimationPlayerManager> players;

  void Update() override {
    const bool shown = (page && page->Active()) || (expressions && expressions->Active());
    // Calls SetActive only when the state changes, not on every update.
    if (mage && mage->activeSelf() != shown) mage->SetActive(shown);
    CustomizableAnimationSetting* setting = GestureSetting();
    if (!setting) return;
    // Runs before the two loops below, which copy the display names into the rows; after them, a
    // new language would reach the rows one update late. The setting lists only the victory, so
    // NameVictory fits each entry; another action would need names of its own.
    for (const engine::Ref<CustomizableAnimation>& action : setting->customizableAnimations)
      if (action) NameVictory(*action);
    if (editor)
      for (const engine::Ref<CustomizableAnimationSelector>& selector : editor->selectors)
        if (selector && selector->actionName && selector->customizableAnimation)
          selector->actionName->SetText(selector->customizableAnimation->displayName);
    if (players)
      for (const engine::Ref<CreatureExpressAnimationPlayer>& player : players->players)
        if (player && player->animationName && player->customizableAnimation)
          player->animationName->SetText(player->customizableAnimation->displayName + ": " +
                                         player->customizableAnimation->SelectedClipName());
  }
};

}  // namespace

void RegisterGestureContent(engine::Resources& resources) {
  RegisterSceneTexts(resources, kTextsFolder, kTexts);
  AnimationClip* win = MageClip(resources, 0, "win");
  // Without the mage's win clip there is nothing to replace, so only the texts are registered. The
  // setting is then never created here, and AddGestureCustomizer leaves models as they are.
  if (!win) return;
  auto* victory = resources.CreateAt<CustomizableAnimation>(std::string(kFolder) + "victory", "gesture_victory");
  // The replaced clip is identified by name, so this, the preview graph and the overriders all
  // start from the same MageClip lookup.
  victory->sourceAnimationName = win->name();
  victory->stateNameInController = "Win";
  for (const Gesture& gesture : kVictories) {
    // The leap, for example, is stored at Gestures/leap and named gesture_victory_leap.
    auto* clip = resources.CreateAt<AnimationClip>(std::string(kFolder) + gesture.text,
                                                   std::string("gesture_victory_") + gesture.text);
    clip->length = gesture.seconds;
    // The preview stays in the Victory state for two rounds, so the clip has to repeat.
    clip->loop = true;
    gesture.build(*clip);
    // The key serves as the clip's name only until NameVictory, after the loop, puts the shown
    // name there.
    victory->animationClips.push_back({gesture.text, clip});
  }
  NameVictory(*victory);
  resources.CreateAt<CustomizableAnimationSetting>(kSettingPath, "gestures")
      ->customizableAnimations.emplace_back(victory);
  // Wraps the controller of mage_0, the same mage whose win clip is replaced, so the mages'
  // content must already be registered. AddGestureCustomizer loads it as the customizer's source.
  resources.CreateAt<engine::AnimatorOverrideController>(
      kSourceControllerPath, "player mage gestures",
      resources.Load<engine::AnimatorController>(std::string(kMagesFolder) + "mage_0/controller"));
  BuildPreviewGraph(resources);
  resources.CreateAt<engine::Prefab>(kSelectorPath, "gesture selector", &BuildSelector);
  resources.CreateAt<engine::Prefab>(kPlayerPath, "expression", &BuildPlayer);
}

CustomizableAnimationSetting* GestureSetting() {
  return engine::World::Current().resources().Load<CustomizableAnimationSetting>(kSettingPath);
}

void AddGestureCustomizer(GameObject& model, engine::Animator& animator) {
  engine::Resources& resources = engine::World::Current().resources();
  CustomizableAnimationSetting* setting = GestureSetting();
  auto* source = resources.Load<engine::AnimatorOverrideController>(kSourceControllerPath);
  // Checked before the component is added, so a model without this content keeps its animator
  // untouched.
  if (!setting || !source) return;
  auto* customizer = model.AddComponent<CreatureAnimationCustomizer>();
  customizer->animator = &animator;
  customizer->sourceAnimatorController = source;
  customizer->customizableAnimationSetting = setting;
  // Listening starts when it is enabled, with everything set.
  customizer->SetEnabled(false);
  // The off and on pair gives the customizer a new enabling after its fields are filled; enabling
  // alone could change nothing on a component that is already on.
  customizer->SetEnabled(true);
}

// Builds the preview mage first, then the gestures page, the expressions menu and the keeper. The
// order follows the links: both pages need the mage's animator, the menu needs the gestures page
// as its parent and that page's Expressions button as its opener, and the keeper needs them all.
// The caller gets the gestures page, not the menu.
TreeTransitionElement* AddGesturesPage(SceneBuilding& scene, GameObject* canvas, TreeTransitionElement* parent,
                                       engine::Button* opener) {
  engine::Resources& resources = engine::World::Current().resources();
  const auto label = [&](GameObject* root, const char* name, float y, const char* text) {
    scene.MakeLabel(name, root, {0, y}, LocalizedText(SceneTextOf(kTextsFolder, text)))
        ->GetComponent<engine::RectTransform>()
        ->SetSizeDelta({1400, 60});
  };

  // The mage that shows the gestures, on the left, facing the choices.
  GameObject* mage = BuildMageFigure(scene, nullptr, "Gestures Mage", 0);
  // The figure was built without a parent, so hiding a page does not hide it; GesturesPageKeeper
  // switches it instead.
  mage->transform()->SetLocalPosition(Vector3{-640, -260, 0});
  mage->transform()->SetLocalScale({1.8f, 1.8f, 1});
  auto* animator = mage->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(resources.Load<engine::AnimatorController>(kPreviewGraphPath));

  // The gestures page: one row of choices per action, and the way to the expressions.
  GameObject* root = scene.MakeRect("Gestures", canvas, {0, 0}, {1920, 1080});
  auto* keeper = root->AddComponent<KeepChildSelectablesSelected>();
  label(root, "Title", 440, "title");
  label(root, "Hint", 360, "hint");
  GameObject* rows = scene.MakeRect("Selectors", root, {240, 200}, {1000, 60});
  auto* selectorSpawner = rows->AddComponent<TemplateSpawner>();
  selectorSpawner->template_ = resources.Load<engine::Prefab>(kSelectorPath);
  selectorSpawner->activateInstance = true;
  // Subscribed while the page is being built, so that the first row is placed too.
  StackRows(*selectorSpawner);
  auto* editor = root->AddComponent<CreatureAnimationCustomizeEditor>();
  // The same animator goes to the menu's overrider further down, so both pages act on one mage.
  editor->previewAnimator = animator;
  editor->customizableAnimationSetting = GestureSetting();
  editor->selectorSpawner = selectorSpawner;
  engine::Button* toExpressions = scene.MakeButton("Expressions", root, {240, -120}, {420, 60},
                                                   LocalizedText(SceneTextOf(kTextsFolder, "expressions")));
  engine::Button* back =
      scene.MakeButton("Back", root, {0, -500}, {300, 50}, LocalizedText(SceneTextOf(kTextsFolder, "back")));
  // No row exists yet, so the Expressions button is the default until the listener below moves it
  // to the first row.
  keeper->defaultChildSelectable = toExpressions;
  TreeTransitionElement* page = MakeMenuPage(root, parent);
  LinkMenuPage(page, opener, back, toExpressions->gameObject());
  // The keys start on the first action's next clip.
  const engine::Ref<TreeTransitionElement> held(page);
  // The listener runs after this function has returned, so it captures these references by value
  // and tests them on each call.
  const engine::Ref<KeepChildSelectablesSelected> keeps(keeper);
  selectorSpawner->Spawned.Add(
      [held, keeps](TemplateSpawner*, GameObject* row) {
        auto* selector = row ? row->GetComponent<CustomizableAnimationSelector>() : nullptr;
        if (!selector || !selector->nextAnimationButton || !held || !keeps) return;
        // Lets only the first row take the selection: from then on the target is a button named
        // Next, and later rows return here. The test goes by the object's name, so renaming the
        // Expressions button means changing it here as well.
        if (held->gotoSelected && held->gotoSelected->name() != "Expressions") return;
        held->gotoSelected = selector->nextAnimationButton->gameObject();
        keeps->defaultChildSelectable = selector->nextAnimationButton.get();
        // Spawned as the page is first shown, after it chose what to select.
        if (held->Active()) held->SelectGotoSelected();
      },
      root);

  // The expressions menu: a button per action, which has the mage make it and closes the menu.
  GameObject* menu = scene.MakeRect("Expressions Menu", canvas, {0, 0}, {1920, 1080});
  auto* menuKeeper = menu->AddComponent<KeepChildSelectablesSelected>();
  label(menu, "Title", 440, "expressions");
  label(menu, "Hint", 360, "expressions_hint");
  GameObject* buttons = scene.MakeRect("Players", menu, {240, 200}, {420, 60});
  auto* playerSpawner = buttons->AddComponent<TemplateSpawner>();
  playerSpawner->template_ = resources.Load<engine::Prefab>(kPlayerPath);
  playerSpawner->activateInstance = true;
  StackRows(*playerSpawner);
  auto* players = menu->AddComponent<CustomizableAnimationPlayerManager>();
  players->animationSetting = GestureSetting();
  auto* overrider = menu->AddComponent<AnimationRuntimeOverrider>();
  // Set here because the menu and the mage are built together; BuildSelector leaves its
  // overrider's animator unset, as a row's builder has no access to the mage.
  overrider->animator = animator;
  overrider->sourceAnimationName = MageClip(resources, 0, "win")->name();
  overrider->overrideOnlyInIdleState = false;
  players->runtimeOverrider = overrider;
  players->playerSpawner = playerSpawner;
  engine::Button* menuBack =
      scene.MakeButton("Back", menu, {0, -500}, {300, 50}, LocalizedText(SceneTextOf(kTextsFolder, "back")));
  // As on the gestures page, a button that already exists is the default until the first row
  // arrives.
  menuKeeper->defaultChildSelectable = menuBack;
  TreeTransitionElement* expressions = MakeMenuPage(menu, page);
  LinkMenuPage(expressions, toExpressions, menuBack, menuBack->gameObject());
  const engine::Ref<TreeTransitionElement> menuPage(expressions);
  const engine::Ref<KeepChildSelectablesSelected> menuKeeps(menuKeeper);
  playerSpawner->Spawned.Add(
      [menuPage, menuKeeps](TemplateSpawner*, GameObject* row) {
        auto* player = row ? row->GetComponent<CreatureExpressAnimationPlayer>() : nullptr;
        auto* button = row ? row->GetComponent<engine::Button>() : nullptr;
        // Both parts come from BuildPlayer, which puts them on the row's root; a row lacking
        // either gets no listener and never becomes the selection.
        if (!player || !button) return;
        const engine::Ref<CreatureExpressAnimationPlayer> plays(player);
        // Played, the menu goes back to the gestures, where the mage is seen making it.
        button->onClick.AddListener(
            [plays, menuPage] {
              if (plays) plays->OverrideAndPlay();
              if (menuPage) menuPage->Back();
            },
            player);
        // Only the first row replaces Back, since afterwards the selected object has the row's
        // name. The row itself is selected, because its root carries the button, unlike a selector
        // row, whose buttons are children.
        if (menuPage && menuKeeps && menuPage->gotoSelected && menuPage->gotoSelected->name() == "Back") {
          menuPage->gotoSelected = row;
          menuKeeps->defaultChildSelectable = button;
          if (menuPage->Active()) menuPage->SelectGotoSelected();
        }
      },
      menu);

  // Beside the pages, so that it runs while they are hidden.
  auto* pagesKeeper = scene.Make("Gestures Keeper")->AddComponent<GesturesPageKeeper>();
  pagesKeeper->mage = mage;
  pagesKeeper->page = page;
  pagesKeeper->expressions = expressions;
  // The keeper reaches the rows through the editor and the manager on each update, so rows spawned
  // later are named without being handed to it.
  pagesKeeper->editor = editor;
  pagesKeeper->players = players;
  return page;
}

}  // namespace wx
