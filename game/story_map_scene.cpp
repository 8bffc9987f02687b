/*
 * Builds the story map in code and runs the two behaviours that lead out of it. BuildStoryMapScene
 * lays out a mountain for each story entry, with its markers, clouds and reveal sequence, hands
 * them to the CsMountainsAnimator, and adds a page when the cut-scene to play has one. The
 * animator and StoryMapLeave share one BoolBehaviour: once it is true, StoryMapLeave opens the
 * page, waits until Continue switches it off, then runs the load command. The cut-scene is read
 * while the scene is being built, so it must be set before that.
 */
#include "game/story_map_scene.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "duel/game_controller.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/commands/sequence_command.h"
#include "flow/commands/transition_command.h"
#include "flow/commands/wait_time_command.h"
#include "game/menu_scenes.h"
#include "game/scene_building.h"
#include "game/story_content.h"
#include "game/story_pictures.h"
#include "progression/cutscene_mountains_animator.h"
#include "transitions/simple_transition_manager.h"
#include "ui/commands/load_scene_command.h"
#include "ui/displayers/text_mesh_effects.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

using engine::GameObject;

// Where the mountains stand, side by side, and their markers from the foot up.
constexpr float kMountainSpacing = 800;
constexpr float kMountainFoot = -380;
constexpr float kMarkerSpacing = 180;
// Map units a second: a move between neighbouring markers takes the shortest move.
constexpr float kPlayerMoveSpeed = 200;

SimpleTransitionManager* AddShown(GameObject* object) {
  auto* transition = object->AddComponent<SimpleTransitionManager>();
  // Shown until the map puts it in its state.
  transition->outWhenAwake = false;
  return transition;
}

// Each step is a child object of the sequence, so the order of the calls in MakeMountain sets the
// order of the reveal. The command only refers to the transition, which stays on the piece it
// shows or hides.
TransitionCommand* AddTransitionStep(SceneBuilding& scene, GameObject* sequence, const std::string& name,
                                     TransitionManager* transition, bool in) {
  auto* command = scene.Make(name, sequence)->AddComponent<TransitionCommand>();
  command->transition = transition;
  command->transitionType =
      in ? TransitionCommandBase::TransitionTypes::In : TransitionCommandBase::TransitionTypes::Out;
  return command;
}

// Where a marker's dot stands in it.
constexpr float kMarkerDotX = -230;

// The map's colours.
constexpr engine::Color kMarkerColor{0.93f, 0.76f, 0.33f, 1};
constexpr engine::Color kMountainTaiColor{0.20f, 0.30f, 0.26f, 1};
constexpr engine::Color kMountainHuaColor{0.27f, 0.25f, 0.33f, 1};
constexpr engine::Color kPathColor{0.70f, 0.60f, 0.38f, 1};
constexpr engine::Color kCloudColor{0.55f, 0.58f, 0.64f, 1};
constexpr engine::Color kPageColor{0.1f, 0.11f, 0.16f, 1};
constexpr engine::Color kPictureColor{0.22f, 0.25f, 0.34f, 1};

// A marker: a dot beside its label, its own focus point.
CsMountainGameLevel* MakeMarker(SceneBuilding& scene, GameObject* root, const char* label, float y) {
  // The label serves twice, as the object's name and to look up the text shown. The rectangle is
  // 600 wide around x 0, so the dot at -230 sits 70 inside its left edge.
  GameObject* marker = scene.MakeRect(label, root, {0, y}, {600, 60});
  GameObject* dot = scene.MakeRect("Dot", marker, {kMarkerDotX, 0}, {24, 24});
  auto* image = dot->AddComponent<engine::Image>();
  image->SetColor(kMarkerColor);
  image->SetRaycastTarget(false);
  scene.MakeLabel("Label", marker, {0, 0}, StoryTextOf(label));
  AddShown(marker);
  marker->AddComponent<CsMountainFocusPoint>();
  return marker->AddComponent<CsMountainGameLevel>();
}

// A drawing of shapes on its own rectangle, not catching the pointer.
FlatShape* MakeDrawing(SceneBuilding& scene, const std::string& name, GameObject* parent, engine::Vector2 at,
                       engine::Vector2 size) {
  auto* shape = scene.MakeRect(name, parent, at, size)->AddComponent<FlatShape>();
  shape->SetRaycastTarget(false);
  return shape;
}

// The mountain behind its markers, its path winding from dot to dot; the dots stand at
// kMarkerDotX of the markers.
void DrawMountain(FlatShape& shape, std::size_t markers, int index) {
  // With three markers the last one stands at -380 + 180 * 2 = -20 and the peak at 130. The foot
  // is at -470, so the snow covers the top 60 of 600 units and ends at 70, which is 90 above that
  // marker.
  const float summit = kMountainFoot + kMarkerSpacing * static_cast<float>(markers - 1);
  // The snow stays above the summit's label.
  AddMountain(shape, -360, 330, kMountainFoot - 90, {kMarkerDotX, summit + 150},
              index == 0 ? kMountainTaiColor : kMountainHuaColor, 0.1f);
  std::vector<engine::Vector2> path{{kMarkerDotX + 60, kMountainFoot - 90}};
  for (std::size_t i = 0; i < markers; ++i) {
    const float y = kMountainFoot + kMarkerSpacing * static_cast<float>(i);
    // A bend halfway between two dots, to the right before an odd marker and to the left before an
    // even one. Between the dots at -380 and -200 it lies at x -160, y -290. The first dot needs
    // none, as the path reaches it straight from the foot.
    if (i > 0) path.push_back({kMarkerDotX + (i % 2 ? 70.f : -40.f), y - kMarkerSpacing / 2});
    path.push_back({kMarkerDotX, y});
  }
  shape.AddPath(path, 10, kPathColor);
}

// Clouds over a mountain not reached yet.
void DrawClouds(FlatShape& shape) {
  // The first entry names the tuple type and the others take theirs from it, so it must stay
  // spelled out with float values.
  for (const auto& [x, y, r] : {std::tuple{-120.f, -60.f, 90.f},
                                {0.f, -20.f, 120.f},
                                {130.f, -70.f, 95.f},
                                {-40.f, 90.f, 80.f},
                                {80.f, 120.f, 70.f}})
    shape.AddCircle({x, y}, r, kCloudColor);
}

CsMountain* MakeMountain(SceneBuilding& scene, GameObject* map, const StoryMountain& content, int index) {
  // Half a step of offset puts two mountains evenly around the centre, at -400 and 400, with a gap
  // of 100 between their 700 wide rectangles. A third would stand at 1200, beyond the map's edge
  // at 900.
  GameObject* object =
      scene.MakeRect(content.name, map, {kMountainSpacing * (static_cast<float>(index) - 0.5f), 0}, {700, 1000});
  auto* mountain = object->AddComponent<CsMountain>();
  // Drawn first, so behind the rest.
  FlatShape* drawing = MakeDrawing(scene, "Drawing", object, {0, 0}, {700, 1000});
  DrawMountain(*drawing, content.markers.size(), index);
  FlatShape* cloudDrawing = MakeDrawing(scene, "Cloud Drawing", object, {0, 0}, {700, 1000});
  DrawClouds(*cloudDrawing);
  GameObject* name = scene.MakeLabel("Name", object, {0, kMountainFoot - 80}, StoryTextOf(content.name));
  GameObject* clouds = scene.MakeLabel("Clouds", object, {0, 0}, StoryTextOf("hidden"));
  // The order inside these two lists matters, because the reveal below picks its transitions by
  // index: 0 is the label and 1 the drawing, in both.
  mountain->inTransitionsOnVisible = {AddShown(name), AddShown(drawing->gameObject())};
  mountain->outTransitionsOnVisbile = {AddShown(clouds), AddShown(cloudDrawing->gameObject())};
  GameObject* levels = scene.MakeRect("Levels", object, {0, 0}, {700, 1000});
  // The mountain is given only the root of its markers, not a list of them, so each marker has to
  // be made under this object. They are added from the foot up.
  mountain->gameLevelsRoot = levels->transform();
  CsMountainGameLevel* first = nullptr;
  for (std::size_t i = 0; i < content.markers.size(); ++i) {
    CsMountainGameLevel* marker =
        MakeMarker(scene, levels, content.markers[i], kMountainFoot + kMarkerSpacing * static_cast<float>(i));
    if (!first) first = marker;
  }
  // The aim stands level with the topmost marker, on the side away from the dots.
  GameObject* aim = scene.MakeLabel(
      "Aim", object, {260, kMountainFoot + kMarkerSpacing * static_cast<float>(content.markers.size() - 1)},
      LocalizedText("▲"));
  mountain->aimTransition = AddShown(aim);

  // The reveal of a new mountain: the clouds go, its name and its first level show.
  GameObject* show = scene.Make("Show", object);
  mountain->showCommand = show->AddComponent<SequenceCommand>();
  AddTransitionStep(scene, show, "Clouds Out", mountain->outTransitionsOnVisbile[0].get(), false);
  AddTransitionStep(scene, show, "Cloud Drawing Out", mountain->outTransitionsOnVisbile[1].get(), false);
  AddTransitionStep(scene, show, "Drawing In", mountain->inTransitionsOnVisible[1].get(), true);
  AddTransitionStep(scene, show, "Name In", mountain->inTransitionsOnVisible[0].get(), true);
  // Only the lowest marker belongs to the reveal; the other markers get no step here.
  if (first) AddTransitionStep(scene, show, "First Level In", first->Transition(), true);
  auto* wait = scene.Make("Look", show)->AddComponent<WaitTimeCommand>();
  wait->time = 1;
  return mountain;
}

StoryMapPage* MakePage(SceneBuilding& scene, GameObject* canvas, const StoryPage& content) {
  // The page is 920 high, so its own coordinates run from -460 to 460. From the top, the picture
  // takes 370 to 30, the caption 25 to -25, the text -30 to -270 and the button -330 to -390;
  // making one taller means moving its neighbours.
  GameObject* object = scene.MakeRect("Page", canvas, {0, -60}, {1700, 920});
  object->AddComponent<engine::Image>()->SetColor(kPageColor);
  auto* page = object->AddComponent<StoryMapPage>();
  GameObject* picture = scene.MakeRect("Picture", object, {0, 200}, {900, 340});
  auto* frame = picture->AddComponent<engine::Image>();
  frame->SetColor(kPictureColor);
  frame->SetRaycastTarget(false);
  // The size is given twice, to the rectangle and to the drawing routine that scales its shapes by
  // it; the two must stay equal. It leaves a border of 10 of the frame on every side.
  DrawStoryPicture(*MakeDrawing(scene, "Drawing", picture, {0, 0}, {880, 320}), content.drawing, {880, 320});
  page->pictureInCharacters = StoryPictureInCharacters(content.drawing);
  // The caption under the picture.
  GameObject* caption = scene.MakeLabel("Caption", object, {0, 0}, StoryTextOf(content.picture));
  caption->GetComponent<engine::RectTransform>()->SetSizeDelta({1400, 50});
  page->picture = caption->GetComponent<engine::Text>();
  GameObject* text = scene.MakeLabel("Text", object, {0, -150}, StoryTextOf(content.text));
  text->GetComponent<engine::RectTransform>()->SetSizeDelta({1400, 240});
  page->text = text->GetComponent<engine::Text>();
  page->reveal = text->AddComponent<MaskTextByProgress>();
  engine::Button* next = scene.MakeButton("Continue", object, {0, -360}, {300, 60}, StoryTextOf("continue"));
  page->next = next;
  auto* keeper = object->AddComponent<KeepChildSelectablesSelected>();
  keeper->defaultChildSelectable = next;
  // Switching the page off is the whole signal that it has been read: StoryMapLeave polls the
  // page's active state, and nothing else is told of the click.
  next->onClick.AddListener(
      [page = engine::Ref<engine::GameObject>(object)] {
        if (page) page->SetActive(false);
      },
      next);
  // Built switched off, so that StoryMapLeave switching it on calls OnEnable and the text starts
  // from its first letter.
  object->SetActive(false);
  return page;
}

}  // namespace

// Starts the writing afresh each time the page is shown. The check covers being enabled before
// MakePage has set `reveal`.
void StoryMapPage::OnEnable() {
  if (reveal) reveal->SetProgress(0);
}

// Progress is a share from 0 to 1, so each frame's step is divided by the number of letters: at 40
// letters a second, 120 letters take 3 seconds. The count is taken anew each frame, as another
// layout may change it, and is at least 1 so that an empty text does not divide by zero.
void StoryMapPage::Update() {
  if (!reveal || !text || reveal->Progress() >= 1) return;
  text->GetMesh();  // its letters as laid out now
  const std::size_t letters = std::max<std::size_t>(text->letters().size(), 1);
  reveal->SetProgress(reveal->Progress() + engine::Time().deltaTime() * lettersPerSecond / static_cast<float>(letters));
}

// A small state machine, checked every frame: wait for the animation, open the page once, wait
// while it is open, then load. Without a page it goes straight from the animation to the load.
void StoryMapLeave::Update() {
  if (leaving_ || !BoolBehaviour::ToBool(hasFinished)) return;
  if (page && !pageShown_) {
    // Remembered because a page that has been read is inactive again; without this flag it would
    // be reopened as soon as Continue closed it.
    pageShown_ = true;
    page->gameObject()->SetActive(true);
    return;
  }
  if (page && page->gameObject()->activeSelf()) return;
  if (!load) return;
  // Set before the load, since Update may run again before the scene is gone and must not start a
  // second load.
  leaving_ = true;
  load->Execute();
}

void BuildStoryMapScene() {
  SceneBuilding scene;
  GameObject* canvas = scene.MakeCanvas();
  scene.MakeLabel("Title", canvas, {0, 480}, StoryTextOf("map_title"));
  GameObject* map = scene.MakeRect("Map", canvas, {0, 0}, {1800, 1000});
  auto* animator = map->AddComponent<CsMountainsAnimator>();
  animator->hasFinished = map->AddComponent<BoolBehaviour>();
  animator->playerShowDelay = 1;
  animator->playerMoveDelay = 0.5f;
  animator->playerEnterLevelDelay = 0.5f;
  // At 200 units a second, the 180 units between neighbouring markers would take 0.9 seconds.
  animator->playerMoveSpeed = kPlayerMoveSpeed;
  animator->focusTransform = scene.Make("Focus", map)->transform();
  int index = 0;
  for (const StoryMountain& content : StoryMountains())
    animator->mountains.emplace_back(MakeMountain(scene, map, content, index++));
  // Hidden until the map shows it climbing; it stands on a marker, its name left of the dot.
  GameObject* player = scene.MakeRect("Player", map, {0, 0}, {120, 60});
  // The climber, standing on the marker's dot.
  AddClimber(*MakeDrawing(scene, "Climber", player, {kMarkerDotX, 0}, {60, 80}), {0, -8}, 64);
  scene.MakeLabel("Name", player, {-320, 0}, StoryTextOf("you"))
      ->GetComponent<engine::RectTransform>()
      ->SetSizeDelta({120, 60});
  // Added directly and not through AddShown, so `outWhenAwake` keeps its default and the player
  // does not start out shown.
  animator->playerTransition = player->AddComponent<SimpleTransitionManager>();

  // The page of the cut-scene handed over, read before the map is left.
  StoryMapPage* page = nullptr;
  // The page stays null when no cut-scene was handed over or when it has no page, and
  // StoryMapLeave then skips the reading. Made after the map on the same canvas, the page lies
  // over it.
  if (const auto& cutscene = CsMountainsAnimator::cutsceneToPlay())
    if (const StoryPage* content = StoryPageOf(*cutscene)) page = MakePage(scene, canvas, *content);

  // Switched on by the map when it starts; an opening goes on to the level's duel, an ending home.
  GameObject* leave = scene.Make("Leave", map);
  auto* load = leave->AddComponent<LoadSceneCommand>();
  load->sceneName = kDuelScene;
  load->sceneTransition.enabled = true;
  auto* leaving = leave->AddComponent<StoryMapLeave>();
  leaving->hasFinished = animator->hasFinished;
  leaving->page = page;
  leaving->load = load;
  // Kept inactive so that StoryMapLeave does not run before the map has started.
  leave->SetActive(false);
  animator->loadSceneCommand = load;
}

void RegisterStoryMapScene(engine::World& world) {
  world.scenes().Register(CsMountainsAnimator::SceneName, &BuildStoryMapScene);
}

}  // namespace wx
