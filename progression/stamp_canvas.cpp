/*
 * Keeps a canvas's saved placements in step with the stamps of its storage, shows them, and moves
 * a picked tray stamp onto the canvas. A tray click only remembers and hides the button; pointer
 * down puts it under the canvas, drags move it, and pointer up takes the stamp out of the tray's
 * storage and hands the rectangle to the canvas. The canvas then appends an entry and a stamp and
 * spawns again from the saved lists. Entries and stamps are paired by index alone, so a change to
 * one list must be made at the same place in the other.
 */
#include "progression/stamp_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "progression/encounter_saved_record.h"
#include "ui/agents/agents_spawner.h"

namespace wx {

namespace {
// Shares the storage's limit so that both lists drop their oldest item together: a 1001st stamp
// pushes out entry 0 and stamp 0, and the rest stay paired.
constexpr std::size_t kMaxPlacedStamps = StampStorage::kMaxStamps;

// Tests for finite values first because std::clamp would pass NaN through. A scale of 50 becomes
// 20, 0 becomes 0.05 and NaN becomes 1.
float SaneScale(float scale) {
  return std::isfinite(scale) ? std::clamp(scale, StampCanvas::kMinScale, StampCanvas::kMaxScale) : 1.f;
}

// Placed or dragged stamps are no buttons: they neither click nor catch pointer rays.
void MakeDecoration(engine::GameObject* object) {
  if (auto* button = object->GetComponent<GenericButton>()) button->SetInteractable(false);
  if (auto* graphic = object->GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(false);
}

std::shared_ptr<Stamp> StampOf(engine::GameObject* object) {
  auto* agent = object ? object->GetComponentInChildren<IAgent<Stamp>>(true) : nullptr;
  return agent ? agent->Actor() : nullptr;
}
}  // namespace

// The result is part of the save key, so changing this fallback text would leave entries saved
// under the old key behind.
std::string StampCanvas::Identifier() const { return stampStorage ? stampStorage->name() : std::string("unkown"); }

SavableJsonObject<StampDataList>& StampCanvas::Saver() {
  const std::string key = Identifier() + "_canvas";
  // The storage can be exchanged while the canvas lives, so the saver is rebuilt whenever the key
  // it was made for no longer matches.
  if (!saver_ || saverKey_ != key) {
    saver_ = std::make_unique<SavableJsonObject<StampDataList>>(key, SaveLocation::SaveData);
    saverKey_ = key;
  }
  return *saver_;
}

// The reference leads into the loaded record itself, so callers edit the saved list directly.
// Fetch it again rather than keeping it across calls.
std::vector<StampData>& StampCanvas::StampDatas() {
  std::vector<StampData>& datas = LoadSavedRecord(Saver())->stampDatas;
  KeepNewest(datas, kMaxPlacedStamps);
  return datas;
}

void StampCanvas::PlaceStamp(const Stamp& stamp, engine::Vector3 position, float scale) {
  if (!stampStorage) return;
  std::vector<StampData>& datas = StampDatas();
  // The entry goes in before the stamp because AddStamp raises StampsChanged, and a listener
  // should find the new stamp's entry already there.
  datas.push_back(StampData{{position.x, position.y, position.z}, SaneScale(scale)});
  KeepNewest(datas, kMaxPlacedStamps);
  stampStorage->AddStamp(stamp);
}

void StampCanvas::RemoveStampAt(int index) {
  std::vector<StampData>& datas = StampDatas();
  const int at = ClampedIndex(index, datas.size());
  if (at < 0) return;
  datas.erase(datas.begin() + at);
  // The storage clamps the same index against its own list, so with lists of equal length the same
  // place leaves both. The hook runs last, when both lists are already shorter.
  if (stampStorage) stampStorage->RemoveStampAt(index);
  OnRemoveStampAt(index);
}

void StampCanvas::RemoveLastStampAt(int indexFromLast) {
  // Counts back from the newest: with 5 entries, 1 gives index 3, while 9 gives -5, which is
  // clamped to 0, the oldest.
  RemoveStampAt(static_cast<int>(static_cast<long long>(StampDatas().size()) - 1 - indexFromLast));
}

StampData StampCanvas::GetStampDataAt(int index) {
  const std::vector<StampData>& datas = StampDatas();
  const int at = ClampedIndex(index, datas.size());
  return at < 0 ? StampData{} : datas[static_cast<std::size_t>(at)];
}

// This size is the unit of a saved scale: placing divides the dragged width by it and spawning
// multiplies by it. With the 128 fallback, a stamp dragged at 60 is saved as 0.46875 and drawn at
// 60 again.
engine::Vector2 StampCanvasUi::DefaultSizeDelta() const {
  auto* spawner = GetComponent<TemplateSpawner>();
  auto* object = spawner ? dynamic_cast<engine::GameObject*>(spawner->Template()) : nullptr;
  auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
  return rect ? rect->sizeDelta() : engine::Vector2{128, 128};
}

engine::Vector2 StampCanvasUi::ClampToCanvas(engine::Vector2 position) const {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return position;
  const engine::Rect area = rect->rect();
  auto clamp = [](float value, float low, float high) {
    // A coordinate that is not finite goes to the middle of its range. On an area from -400 to
    // 400, 500 becomes 400 and NaN becomes 0.
    return std::isfinite(value) ? std::clamp(value, low, high) : (low + high) / 2;
  };
  return {clamp(position.x, area.xMin(), area.xMax()), clamp(position.y, area.yMin(), area.yMax())};
}

void StampCanvasUi::SpawnSavedStamps() {
  auto* spawner = GetComponent<AgentsSpawner>();
  if (!spawner) return;
  spawner->SpawnOnlyDifference<Stamp>(StampActors(stampStorage.get()));
  const engine::Vector2 size = DefaultSizeDelta();
  int i = 0;
  for (const engine::Ref<engine::GameObject>& object : spawner->AgentSceneObjects()) {
    // The index advances before the null test, so a missing instance still uses up its entry and
    // later stamps keep theirs. Where entries run short, the clamped index gives the remaining
    // stamps the last one.
    const StampData data = GetStampDataAt(i++);
    if (!object) continue;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform())) {
      rect->SetAnchoredPosition(ClampToCanvas({data.position.x, data.position.y}));
      rect->SetSizeDelta(size * SaneScale(data.scale));
    }
    MakeDecoration(object.get());
  }
}

void StampCanvasUi::PlaceStamp(engine::RectTransform* stampRectangle) {
  if (!stampRectangle) return;
  const std::shared_ptr<Stamp> stamp = StampOf(stampRectangle->gameObject());
  if (!stamp) return;
  // Dragging does not clamp, so a stamp released beyond the edge is pulled back here before its
  // position is saved.
  const engine::Vector2 at = ClampToCanvas(stampRectangle->anchoredPosition());
  const float width = DefaultSizeDelta().x;
  // Only the width decides the scale, which later applies to both sides. A template of zero width
  // would divide by zero, so it counts as scale 1.
  StampCanvas::PlaceStamp(*stamp, {at.x, at.y, 0}, width != 0 ? stampRectangle->sizeDelta().x / width : 1.f);
  engine::World::Current().Destroy(stampRectangle->gameObject());
  SpawnSavedStamps();
}

void StampCanvasUi::OnRemoveStampAt(int) {
  // Respawned whole, so that every placed stamp takes its own entry again.
  if (auto* spawner = GetComponent<AgentsSpawner>()) spawner->Spawn<Stamp>({});
  SpawnSavedStamps();
}

// The picked button stays hidden until OnPointerDown shows it on the canvas. Passing null only
// forgets the pick; the former button is left as it is.
void StampCanvasUiPointerPlacer::SetPlacingStampButton(GenericButton* button) {
  if (placingStampButton_.get() == button) return;
  placingStampButton_ = button;
  if (!button) return;
  button->gameObject()->SetActive(false);
  MakeDecoration(button->gameObject());
}

void StampCanvasUiPointerPlacer::Unsubscribe() {
  for (const engine::Ref<GenericButton>& button : stampButtons)
    if (button) button->Clicked.Remove(this, &StampCanvasUiPointerPlacer::HandleStampClicked);
}

void StampCanvasUiPointerPlacer::ReloadStamps() {
  // Must come before the clear, since Unsubscribe finds the buttons through the list. Otherwise a
  // button still in the tray would keep its old handler and gain a second one.
  Unsubscribe();
  stampButtons.clear();
  if (!sourceStamps) return;
  // The tray's live stamps: instances it replaced may linger until the frame ends.
  std::vector<engine::GameObject*> roots;
  auto* spawner = sourceStamps->GetComponent<AgentsSpawner>();
  if (spawner)
    for (const engine::Ref<engine::GameObject>& object : spawner->AgentSceneObjects()) roots.push_back(object.get());
  else
    roots.push_back(sourceStamps->gameObject());
  for (engine::GameObject* root : roots) {
    if (!root) continue;
    for (GenericButton* button : root->GetComponentsInChildren<GenericButton>(true)) {
      stampButtons.emplace_back(button);
      button->Clicked.Add(this, &StampCanvasUiPointerPlacer::HandleStampClicked);
    }
  }
  // Update compares this with the tray's present count to notice that its instances have changed.
  lastTrayCount_ = spawner ? spawner->AgentSceneObjects().size() : 0;
}

void StampCanvasUiPointerPlacer::HandleStampClicked(GenericButton* button) {
  // The first pick holds until PlaceStamp clears it; clicks on other stamps in between are
  // ignored.
  if (!placingStampButton_) SetPlacingStampButton(button);
}

void StampCanvasUiPointerPlacer::Start() { ReloadStamps(); }

void StampCanvasUiPointerPlacer::Update() {
  const bool placing = static_cast<bool>(placingStampButton_);
  if (isPlacing) isPlacing->SetValue(placing);
  if (sourceStamps) {
    // The tray takes no input while a stamp is picked and opens again on the first update after
    // placing.
    if (auto* group = sourceStamps->GetComponent<engine::CanvasGroup>()) group->SetInteractable(!placing);
    auto* spawner = sourceStamps->GetComponent<AgentsSpawner>();
    if (spawner && spawner->AgentSceneObjects().size() != lastTrayCount_) ReloadStamps();
  }
}

void StampCanvasUiPointerPlacer::OnPointerDown(engine::PointerEventData& eventData) {
  if (!placingStampButton_) return;
  engine::GameObject* stamp = placingStampButton_->gameObject();
  // The stamp must be a child of this object because UpdatePosition computes its place in this
  // rectangle's local coordinates.
  stamp->transform()->SetParent(transform(), false);
  stamp->SetActive(true);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(stamp->transform())) {
    const float size = CanvasUi() ? CanvasUi()->stampSize : 60.f;
    rect->SetSizeDelta({size, size});
  }
  UpdatePosition(eventData);
}

void StampCanvasUiPointerPlacer::OnDrag(engine::PointerEventData& eventData) {
  if (placingStampButton_) UpdatePosition(eventData);
}

void StampCanvasUiPointerPlacer::OnPointerUp(engine::PointerEventData& eventData) {
  if (!placingStampButton_) return;
  UpdatePosition(eventData);
  PlaceStamp();
}

void StampCanvasUiPointerPlacer::UpdatePosition(const engine::PointerEventData& eventData) {
  auto* area = dynamic_cast<engine::RectTransform*>(transform());
  auto* rect = placingStampButton_ ? dynamic_cast<engine::RectTransform*>(placingStampButton_->transform()) : nullptr;
  if (!area || !rect) return;
  engine::Vector2 local;
  area->ScreenPointToLocalPoint(eventData.position, local);
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  const float offset = stampOffsetToPointer ? static_cast<float>(stampOffsetToPointer->Value()) : 0.f;
  // The offset shifts the stamp along y only: a local point of (10, 20) with an offset of 80 puts
  // it at (10, 100).
  rect->SetAnchoredPosition(local + engine::Vector2{0, offset});
  engine::Vector3 position = rect->localPosition();
  position.z = 0;
  rect->SetLocalPosition(position);
}

void StampCanvasUiPointerPlacer::PlaceStamp() {
  engine::GameObject* dragged = placingStampButton_ ? placingStampButton_->gameObject() : nullptr;
  // Read first, because placing the stamp on the canvas destroys the dragged object, and listeners
  // of onPlace still need the position.
  const engine::Vector3 where = dragged ? dragged->transform()->position() : engine::Vector3{};
  const std::shared_ptr<Stamp> stamp = StampOf(dragged);
  if (stamp && sourceStamps) {
    // The tray loses the stamp and is respawned before the canvas gains it. The shared pointer
    // taken above keeps the stamp alive through the respawn.
    if (sourceStamps->storage) sourceStamps->storage->RemoveStamp(*stamp);
    sourceStamps->Spawn();
    if (StampCanvasUi* canvas = CanvasUi())
      canvas->PlaceStamp(dynamic_cast<engine::RectTransform*>(dragged->transform()));
  }
  // Raised even when the object carried no stamp or there is no tray; without a dragged object the
  // position is zero.
  onPlace.Invoke(where);
  placingStampButton_ = nullptr;
  ReloadStamps();
}

}  // namespace wx
