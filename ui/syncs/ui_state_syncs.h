#pragma once
// What happens to an element of the interface, as a number of range 0..1: 1 while it is selected,
// while the selection is in its subtree, while it is pressed, while it is dragged. Event
// triggers, switches and displays of numbers so react to the interface.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui/event_handlers.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

// The common part: a flag read as 1 or 0; the range cannot be written.
class UiStateNumberSync : public NumberBehaviour {
 public:
  float MaxValueAsFloat() const override { return 1; }
  float ValueAsFloat() override { return Flag() ? 1.f : 0.f; }
  // A value other than the current one sets the flag to (value > 0) and announces the change.
  void SetValueAsFloat(float value) override;

 protected:
  UiStateNumberSync() = default;
  virtual bool Flag() const = 0;
  virtual void SetFlag(bool flag) = 0;
};

class UiHasSelectedChildNumberSync : public UiStateNumberSync {
 public:
  // None: its own object.
  engine::Ref<engine::Transform> uiRoot;
  bool hasSelectedChild = false;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 protected:
  bool Flag() const override { return hasSelectedChild; }
  void SetFlag(bool flag) override { hasSelectedChild = flag; }

 private:
  void Refresh();
};

class UiIsSelectedNumberSync : public UiStateNumberSync,
                               public engine::ISelectHandler,
                               public engine::IDeselectHandler {
 public:
  bool isSelected = false;

  void OnEnable() override;
  void OnSelect(engine::BaseEventData&) override { SetValueAsFloat(1); }
  void OnDeselect(engine::BaseEventData&) override { SetValueAsFloat(0); }

 protected:
  bool Flag() const override { return isSelected; }
  void SetFlag(bool flag) override { isSelected = flag; }
};

// Pressed while a pointer is down on it, and for a moment after a submit.
class UiIsPressingNumberSync : public UiStateNumberSync,
                               public engine::IPointerDownHandler,
                               public engine::IPointerExitHandler,
                               public engine::IPointerUpHandler,
                               public engine::ISubmitHandler {
 public:
  static constexpr float SubmitPressDuration = 0.1f;
  bool isPressing = false;

  void OnPointerDown(engine::PointerEventData&) override { SetValueAsFloat(1); }
  void OnPointerExit(engine::PointerEventData&) override { SetValueAsFloat(0); }
  void OnPointerUp(engine::PointerEventData&) override { SetValueAsFloat(0); }
  void OnSubmit(engine::BaseEventData&) override;
  void OnDisable() override;

 protected:
  bool Flag() const override { return isPressing; }
  void SetFlag(bool flag) override { isPressing = flag; }

 private:
  engine::Routine ClearAfterSubmit();
  engine::RoutineHandle clear_;
};

class UiIsDraggingNumberSync : public UiStateNumberSync,
                               public engine::IEndDragHandler,
                               public engine::IBeginDragHandler {
 public:
  engine::Event<engine::PointerEventData&> DragEnded;
  engine::Event<engine::PointerEventData&> DragBegan;
  bool logInfo = false;
  bool isDragging = false;

  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDisable() override { SetValueAsFloat(0); }

 protected:
  bool Flag() const override { return isDragging; }
  void SetFlag(bool flag) override { isDragging = flag; }
};

}  // namespace wx
