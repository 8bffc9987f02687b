#pragma once
// The stamp canvas: a board on which the player places stamps from a tray by dragging them. Each
// placed stamp keeps its position and size in the current document, under the canvas storage's
// name followed by "_canvas"; entry i belongs to stamp i of the canvas storage. Placed stamps
// read back from the save are kept on the canvas and at a sane size.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/json.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/typed_events.h"
#include "persistence/values/savable_json_object.h"
#include "progression/stamp_components.h"
#include "progression/stamp_storage.h"
#include "ui/buttons/generic_button.h"

namespace wx {

struct StampPosition {
  float x = 0;
  float y = 0;
  float z = 0;
};
ENGINE_JSON_FIELDS(StampPosition, x, y, z);

struct StampData {
  StampPosition position;
  float scale = 1;
};
ENGINE_JSON_FIELDS(StampData, position, scale);

struct StampDataList {
  std::vector<StampData> stampDatas;
};
ENGINE_JSON_FIELDS(StampDataList, stampDatas);

class StampCanvas : public engine::Behaviour {
 public:
  // The bounds of a placed stamp's scale.
  static constexpr float kMinScale = 0.05f;
  static constexpr float kMaxScale = 20.f;

  engine::Ref<StampStorage> stampStorage;

  // The storage's asset name; "unkown" without one.
  std::string Identifier() const;
  // The saved list (made and stored when none is saved).
  std::vector<StampData>& StampDatas();
  // Nothing without a storage.
  void PlaceStamp(const Stamp& stamp, engine::Vector3 position, float scale);
  // Clamped to the list; nothing on an empty canvas.
  void RemoveStampAt(int index);
  void RemoveLastStampAt(int indexFromLast);
  // The entry at the index clamped to the list; a default entry on an empty canvas.
  StampData GetStampDataAt(int index);

 protected:
  virtual void OnRemoveStampAt(int /*index*/) {}

 private:
  SavableJsonObject<StampDataList>& Saver();
  std::unique_ptr<SavableJsonObject<StampDataList>> saver_;
  std::string saverKey_;
};

// A stamp canvas drawn in the interface, beside an AgentsSpawner whose template is the placed
// stamp widget.
class StampCanvasUi : public StampCanvas {
 public:
  // The size of a stamp while it is dragged.
  float stampSize = 60;

  // The template's rectangle size; (128, 128) without one.
  engine::Vector2 DefaultSizeDelta() const;
  // Shows the canvas storage's stamps where their entries place them, as decoration.
  void SpawnSavedStamps();
  // Places the stamp of the dragged rectangle where it stands, at its size; the dragged object is
  // destroyed.
  void PlaceStamp(engine::RectTransform* stampRectangle);
  using StampCanvas::PlaceStamp;

  void OnEnable() override { SpawnSavedStamps(); }

 protected:
  void OnRemoveStampAt(int index) override;

 private:
  engine::Vector2 ClampToCanvas(engine::Vector2 position) const;
};

// Drags a stamp from the tray onto the canvas: a click on a tray stamp picks it, a pointer down on
// the canvas shows it under the pointer, drags move it, and the pointer up places it.
class StampCanvasUiPointerPlacer : public engine::Behaviour,
                                   public engine::IPointerDownHandler,
                                   public engine::IDragHandler,
                                   public engine::IPointerUpHandler {
 public:
  engine::Ref<StampAgentsSpawner> sourceStamps;
  engine::Ref<IntBehaviour> stampOffsetToPointer;
  engine::Ref<BoolBehaviour> isPlacing;
  Vector3Event onPlace;
  std::vector<engine::Ref<GenericButton>> stampButtons;

  GenericButton* PlacingStampButton() const { return placingStampButton_.get(); }
  void SetPlacingStampButton(GenericButton* button);
  StampCanvasUi* CanvasUi() const { return GetComponent<StampCanvasUi>(); }

  void ReloadStamps();
  void HandleStampClicked(GenericButton* button);
  void PlaceStamp();

  void Start() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  void UpdatePosition(const engine::PointerEventData& eventData);
  void Unsubscribe();

  engine::Ref<GenericButton> placingStampButton_;
  std::size_t lastTrayCount_ = 0;
};

}  // namespace wx
