/*
 * Builds the encounters page and the stamp page below it out of scene objects, and holds the
 * behaviours that keep them current. BuildEncountersPage makes the reputation line, the chart and
 * the buttons, then has BuildStampsPage hang its page under its own. Points and stamps are copies
 * of inactive templates, and behaviours find the labels on a copy by the child names "Height" and
 * "Glyph". A stamp picked from the tray is held by the placer; StampPaperKeys asks for it in its
 * Update, shows it on the paper, and moves, places or returns it by the keys.
 */
#include "game/encounter_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/encounter_content.h"
#include "game/menu_scenes.h"
#include "game/scene_building.h"
#include "media/paths/bezier_path.h"
#include "motion/spawn/template_spawner.h"
#include "progression/encounter_mountain.h"
#include "progression/encounter_save_data.h"
#include "progression/ladder.h"
#include "progression/stamp_canvas.h"
#include "progression/stamp_components.h"
#include "progression/stamp_storage.h"
#include "ui/agents/agents_spawner.h"
#include "ui/buttons/button_extended.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

using engine::GameObject;

namespace {

constexpr engine::Vector2 kEntrySize{420, 60};
constexpr engine::Color kMountainColor{0.36f, 0.58f, 0.42f, 1};
constexpr engine::Color kPointColor{0.98f, 0.86f, 0.45f, 1};
constexpr engine::Color kSkyColor{0.12f, 0.16f, 0.26f, 1};
constexpr engine::Color kPaperColor{0.93f, 0.89f, 0.80f, 1};
// The chart's step between encounters and height of a reputation point.
constexpr engine::Vector2 kPointOffset{90, 28};
constexpr float kStampButtonSize = 90;

engine::RectTransform* RectOf(GameObject* object) { return static_cast<engine::RectTransform*>(object->transform()); }

// An inactive object to copy: a rectangle with an image of that colour.
GameObject* MakeTemplate(SceneBuilding& scene, const std::string& name, GameObject* parent, engine::Vector2 size,
                         engine::Color color) {
  GameObject* object = scene.MakeRect(name, parent, {0, 0}, size);
  object->AddComponent<engine::Image>()->SetColor(color);
  object->SetActive(false);
  return object;
}

// A stamp's look: its image and, on it, a label for its glyph.
void AddStampLook(SceneBuilding& scene, GameObject* stamp) {
  // StampLook::Show finds this child by the name "Glyph"; under another name the glyph would stay
  // blank.
  GameObject* glyph = scene.MakeRect("Glyph", stamp, {0, 0}, RectOf(stamp)->sizeDelta());
  auto* text = glyph->AddComponent<engine::Text>();
  text->SetFontSize(SceneBuilding::kLabelFontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::black);
  text->SetRaycastTarget(false);
  stamp->AddComponent<StampLook>();
}

// The chart: the sky, the mountain's ribbon along a path through the points, the points, and the
// heights as text.
void BuildChart(SceneBuilding& scene, GameObject* page) {
  GameObject* frame = scene.MakeRect("Chart", page, {0, 40}, {1300, 420});
  frame->AddComponent<engine::Image>()->SetColor(kSkyColor);
  GameObject* origin = scene.MakeRect("Points", frame, {-600, -180}, {0, 0});
  auto* points = origin->AddComponent<EncountersMountainPathPoints>();
  points->pointOffset = kPointOffset;
  GameObject* point = MakeTemplate(scene, "Point", frame, {18, 18}, kPointColor);
  // Each point carries its height over it, wherever the chart puts the point.
  GameObject* height = scene.MakeRect("Height", point, {0, 34}, {kPointOffset.x, 40});
  // The label is a child of the template, so each copy brings its own. It is as wide as the step
  // between points, 90, so the labels of neighbours meet but do not overlap.
  auto* heightText = height->AddComponent<engine::Text>();
  heightText->SetFontSize(SceneBuilding::kLabelFontSize);
  heightText->SetAlignment(engine::TextAnchor::MiddleCenter);
  heightText->SetRaycastTarget(false);
  points->pointTemplate = point;
  origin->AddComponent<EncounterChartHeights>()->points = points;
  points->initialMountainVisible = origin->AddComponent<BoolBehaviour>();
  points->waypointCurrent = scene.MakeRect("Now", frame, {0, 0}, {0, 0})->transform();

  frame->AddComponent<EncountersMountain>();
  GameObject* pathObject = scene.Make("Mountain Path", frame);
  auto* path = pathObject->AddComponent<BezierPathOfTransformPoints>();
  path->selfAsRootPoint = false;
  pathObject->AddComponent<EncountersMountainBezierPathUpdater>()->pathPoints = points;
  // In the points' space, where the ground is at 0: the ribbon goes from the path down to a
  // little below the ground.
  GameObject* ribbon = scene.MakeRect("Mountain", origin, {0, 0}, {0, 0});
  auto* graphic = ribbon->AddComponent<EncountersMountainGraphic>();
  graphic->heightByPointY = -1;
  graphic->bonusHeight = -20;
  graphic->bezierPath = path;
  graphic->SetColor(kMountainColor);
  graphic->SetRaycastTarget(false);
}

// The stamp canvas: the tray of stamps won above the paper they are placed on.
TreeTransitionElement* BuildStampsPage(SceneBuilding& scene, GameObject* canvas, TreeTransitionElement* parent) {
  engine::Resources& resources = engine::World::Current().resources();
  GameObject* screen = scene.MakeRect("Stamps", canvas, {0, 0}, {1600, 1000});
  auto* keeper = screen->AddComponent<KeepChildSelectablesSelected>();
  TreeTransitionElement* page = MakeMenuPage(screen, parent);
  GameObject* trayTitle = scene.MakeLabel("Tray Title", screen, {0, 440}, EncounterTextOf("tray"));
  // The whole line across the page, not wrapped over the tray below it.
  static_cast<engine::RectTransform*>(trayTitle->transform())->SetSizeDelta({1400, 60});

  GameObject* trayButton =
      MakeTemplate(scene, "Stamp", screen, {kStampButtonSize, kStampButtonSize}, engine::Color::white);
  trayButton->AddComponent<engine::Button>();
  trayButton->AddComponent<ButtonExtended>();
  AddStampLook(scene, trayButton);
  GameObject* tray = scene.MakeRect("Tray", screen, {0, 340}, {1400, 110});
  tray->AddComponent<engine::CanvasGroup>();
  auto* traySpawner = tray->AddComponent<TemplateSpawner>();
  traySpawner->SetTemplate(trayButton);
  traySpawner->activateInstance = true;
  // StampPaperKeys finds this AgentsSpawner through the StampAgentsSpawner added next, with
  // GetComponent, so the two have to stay on one object.
  tray->AddComponent<AgentsSpawner>();
  auto* trayStamps = tray->AddComponent<StampAgentsSpawner>();
  trayStamps->storage = resources.Load<StampStorage>(kWonStampsPath);
  // The tray's stamps in a row from the left, at their own size.
  auto* row = tray->AddComponent<engine::HorizontalLayoutGroup>();
  // A stamp takes its 90 and a gap of 20, so twelve fill 12 * 90 + 11 * 20 = 1300 of the tray's
  // 1400; a thirteenth would need 1410.
  row->SetSpacing(20);
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  row->SetChildAlignment(engine::TextAnchor::MiddleLeft);

  GameObject* placed = MakeTemplate(scene, "Placed Stamp", screen, {128, 128}, engine::Color::white);
  AddStampLook(scene, placed);
  GameObject* paper = scene.MakeRect("Paper", screen, {0, -90}, {1200, 640});
  paper->AddComponent<engine::Image>()->SetColor(kPaperColor);
  auto* paperSpawner = paper->AddComponent<TemplateSpawner>();
  paperSpawner->SetTemplate(placed);
  paperSpawner->activateInstance = true;
  paper->AddComponent<AgentsSpawner>();
  paper->AddComponent<StampCanvasUi>()->stampStorage = resources.Load<StampStorage>(kPlacedStampsPath);
  auto* placer = paper->AddComponent<StampCanvasUiPointerPlacer>();
  placer->sourceStamps = trayStamps;
  // The keys need a selectable of their own, of the paper's size. Its limits for a stamp come from
  // the placer's rectangle, not from this one.
  auto* keys = scene.MakeRect("Paper Keys", paper, {0, 0}, {1200, 640})->AddComponent<StampPaperKeys>();
  keys->placer = placer;

  engine::Button* back = scene.MakeButton("Back", screen, {0, -460}, kEntrySize, EncounterTextOf("back"));
  back->onClick.AddBinding(page, "Back");
  // Back is there even when the tray is empty, so the page has something to select; StampPaperKeys
  // then moves the selection on to the first stamp if there is one.
  keeper->defaultChildSelectable = back;
  page->gotoSelected = back->gameObject();
  return page;
}

}  // namespace

// Set again in each Update, so a change of language or of the record shows without an event. The
// value goes in at {0}; without records it is 0.
void EncounterReputationLabel::Update() {
  if (!text) return;
  EncountersSaveData* records = EncountersSaveData::Instance();
  text->SetText(engine::Format(EncounterTextOf("reputation").ToString(), records ? records->Reputation() : 0));
}

// The direct call after the subscription fills in points that were made before this was enabled;
// their event has passed and would not reach the listener.
void EncounterChartHeights::OnEnable() {
  if (points) {
    ListenWhileEnabled(points->PointsUpdated, this, &EncounterChartHeights::HandlePointsUpdated);
    HandlePointsUpdated(points.get());
  }
}

void EncounterChartHeights::HandlePointsUpdated(EncountersMountainPathPoints* updated) {
  if (!updated) return;
  const auto& datas = updated->pathPointDatas;
  const auto& instances = updated->pointInstances;
  // The two lists go together by index, and the shorter one ends the loop. A missing instance or
  // label is skipped without shifting the others. Of five instances, index 4 is the present, since
  // 4 + 1 == 5.
  for (std::size_t i = 0; i < instances.size() && i < datas.size(); ++i) {
    engine::Transform* label = instances[i] ? instances[i]->Find("Height") : nullptr;
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) continue;
    text->SetText(std::to_string(datas[i].height));
    // The present in the points' colour, the past in white.
    text->SetColor(i + 1 == instances.size() ? kPointColor : engine::Color::white);
  }
}

engine::RectTransform* StampPaperKeys::PaperRect() const {
  return placer ? dynamic_cast<engine::RectTransform*>(placer->transform()) : nullptr;
}

// Asked of the placer each time and not kept here, since a placement can also end by the pointer.
// Null means no stamp is picked.
engine::GameObject* StampPaperKeys::PlacingStamp() const {
  GenericButton* button = placer ? placer->PlacingStampButton() : nullptr;
  return button ? button->gameObject() : nullptr;
}

void StampPaperKeys::Update() {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* stamp = PlacingStamp();
  // The press that put the stamp down or back is read in its frame by others too (the page's
  // way back on Escape): the keys stay here until the next.
  if (!stamp && engine::Time().frameCount() <= pressFrame_) return;
  // With the stamp gone after a press in frame 100, this line is not reached until frame 101, so
  // the object stays interactable for the rest of the press's frame. The starting value of -1
  // holds nothing back.
  SetInteractable(stamp != nullptr);
  if (!stamp) {
    shown_ = nullptr;
    // After a placement by keys, the keys go on from the tray.
    if (selectTray_ && placer && placer->sourceStamps) {
      // Takes the first active stamp of the tray. selectTray_ is cleared only when one is
      // selected, so the search is repeated in later frames while the tray has none to offer or
      // there is no event system.
      auto* tray = placer->sourceStamps->GetComponent<AgentsSpawner>();
      for (const engine::Ref<GameObject>& next :
           tray ? tray->AgentSceneObjects() : std::vector<engine::Ref<GameObject>>{})
        if (next && next->activeInHierarchy() && events) {
          events->SetSelectedGameObject(next.get());
          selectTray_ = false;
          break;
        }
    }
    return;
  }
  // Once for each pick. Without this test the stamp would be moved back to the middle in each
  // Update, undoing the steps of OnMove.
  if (shown_.get() != stamp) {
    // Picked: shown in the middle of the paper, as a press there would show it.
    shown_ = stamp;
    stamp->transform()->SetParent(placer->transform(), false);
    stamp->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(stamp->transform())) {
      const float size = placer->CanvasUi() ? placer->CanvasUi()->stampSize : 60.f;
      // With both anchors at the paper's middle, the anchored position is the offset from that
      // middle, which the limits in OnMove count on.
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetSizeDelta({size, size});
      rect->SetAnchoredPosition({0, 0});
    }
    if (events) events->SetSelectedGameObject(gameObject());
  }
}

void StampPaperKeys::OnEnable() { selectTray_ = true; }

void StampPaperKeys::OnDisable() {
  // A page hidden with a stamp in hand would leave it on the paper and out of the tray, so it is
  // put back first.
  if (PlacingStamp()) PutBack();
  Selectable::OnDisable();
}

// Takes the place of the selectable's own navigation: the arrows move the stamp and the selection
// stays here. Without a picked stamp or a paper rectangle the move is dropped.
void StampPaperKeys::OnMove(engine::AxisEventData& eventData) {
  engine::GameObject* stamp = PlacingStamp();
  auto* rect = stamp ? dynamic_cast<engine::RectTransform*>(stamp->transform()) : nullptr;
  engine::RectTransform* paper = PaperRect();
  if (!rect || !paper) return;
  engine::Vector2 step;
  switch (eventData.moveDir) {
    case engine::MoveDirection::Left:
      step = {-kStep, 0};
      break;
    case engine::MoveDirection::Right:
      step = {kStep, 0};
      break;
    case engine::MoveDirection::Up:
      step = {0, kStep};
      break;
    case engine::MoveDirection::Down:
      step = {0, -kStep};
      break;
    case engine::MoveDirection::None:
      return;
  }
  // Within the paper, whose middle is the stamp's anchor.
  const engine::Rect area = paper->rect();
  const engine::Vector2 at = rect->anchoredPosition() + step;
  // The limits hold the stamp's anchored point, not its edges. On the paper of 1200 by 640, x
  // stays within -600 and 600 and y within -320 and 320: from the middle, 15 steps of 40 reach the
  // side, and a sixteenth is cut from 640 to 600.
  rect->SetAnchoredPosition(
      {std::clamp(at.x, -area.width / 2, area.width / 2), std::clamp(at.y, -area.height / 2, area.height / 2)});
}

void StampPaperKeys::OnSubmit(engine::BaseEventData&) {
  if (!PlacingStamp() || !placer) return;
  placer->PlaceStamp();
  selectTray_ = true;
  pressFrame_ = engine::Time().frameCount();
}

void StampPaperKeys::OnCancel(engine::BaseEventData&) {
  if (PlacingStamp()) PutBack();
}

void StampPaperKeys::PutBack() {
  // Kept in a local first: once the placer is cleared, PlacingStamp returns null and Destroy would
  // have no object. Clearing comes before Destroy, so the placer does not hold a stamp that is
  // going away.
  engine::GameObject* stamp = PlacingStamp();
  if (!stamp || !placer) return;
  // The stamp never left the tray's storage: the tray shows it again.
  placer->SetPlacingStampButton(nullptr);
  engine::World::Current().Destroy(stamp);
  if (placer->sourceStamps) placer->sourceStamps->Spawn();
  placer->ReloadStamps();
  shown_ = nullptr;
  selectTray_ = true;
  pressFrame_ = engine::Time().frameCount();
}

std::string StampGlyph(const Stamp& stamp) {
  engine::Sprite* sprite = stamp.Sprite();
  if (!sprite) return {};
  const std::string& name = sprite->name();
  const std::size_t cut = name.rfind('_');
  // The part after the last underscore: "a_b_c" gives "c". A name without one is returned whole,
  // and one that ends in an underscore gives an empty glyph.
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

void StampLook::OnActorChanged(ActorType previous) {
  AgentBehaviour<Stamp>::OnActorChanged(std::move(previous));
  // A change while disabled needs no drawing here: OnEnable calls Show, which reads the actor of
  // that time.
  if (isActiveAndEnabled()) Show();
}

void StampLook::Show() {
  const std::shared_ptr<Stamp> stamp = Actor();
  if (auto* image = GetComponent<engine::Image>()) {
    // With no stamp, each part goes back to neutral (no sprite, white, empty glyph, no tilt), so
    // that a copy used again shows nothing of its last stamp.
    image->SetSprite(stamp ? stamp->Sprite() : nullptr);
    image->SetColor(stamp ? stamp->Color() : engine::Color::white);
  }
  if (engine::Transform* glyph = transform()->Find("Glyph"))
    if (auto* text = glyph->GetComponent<engine::Text>()) text->SetText(stamp ? StampGlyph(*stamp) : std::string());
  transform()->SetLocalEulerAngles(stamp ? stamp->EulerAngles() : engine::Vector3{});
}

TreeTransitionElement* BuildEncountersPage(SceneBuilding& scene, GameObject* canvas, TreeTransitionElement* parent,
                                           const std::function<void(engine::Button*)>& wirePlay) {
  GameObject* screen = scene.MakeRect("Encounters", canvas, {0, 0}, {1600, 1000});
  auto* keeper = screen->AddComponent<KeepChildSelectablesSelected>();
  TreeTransitionElement* page = MakeMenuPage(screen, parent);
  scene.MakeLabel("Title", screen, {0, 440}, EncounterTextOf("encounters"));
  GameObject* reputation = scene.MakeRect("Reputation", screen, {0, 340}, {800, 60});
  auto* reputationLabel = reputation->AddComponent<EncounterReputationLabel>();
  reputationLabel->text = reputation->AddComponent<engine::Text>();
  reputationLabel->text->SetFontSize(SceneBuilding::kLabelFontSize);
  reputationLabel->text->SetAlignment(engine::TextAnchor::MiddleCenter);
  BuildChart(scene, screen);

  engine::Button* play = scene.MakeButton("Play", screen, {0, -270}, kEntrySize, EncounterTextOf("play"));
  // Called at once while the page is being built, so wirePlay must hold a function; an empty
  // std::function would throw here.
  wirePlay(play);
  engine::Button* stamps = scene.MakeButton("Stamps", screen, {0, -340}, kEntrySize, EncounterTextOf("stamps"));
  TreeTransitionElement* stampsPage = BuildStampsPage(scene, canvas, page);
  stampsPage->backSelected = stamps->gameObject();
  stamps->onClick.AddBinding(stampsPage, "Goto");
  // The ladder's entry: shown only where the store's ladder can be used.
  engine::Button* ladder = scene.MakeButton("Ladder", screen, {0, -410}, kEntrySize, EncounterTextOf("ladder"));
  scene.Make("Ladder Downloader", ladder->gameObject())->AddComponent<WeGameLadderDownloader>()->leaderboardName =
      "encounters";
  ladder->gameObject()->AddComponent<LadderEntryVisibility>();
  engine::Button* back = scene.MakeButton("Back", screen, {0, -480}, kEntrySize, EncounterTextOf("back"));
  back->onClick.AddBinding(page, "Back");
  keeper->defaultChildSelectable = play;
  page->gotoSelected = play->gameObject();
  return page;
}

}  // namespace wx
