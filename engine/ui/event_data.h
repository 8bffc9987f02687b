#pragma once
// What the user-interface event system tells the objects it notifies: the event system and the
// current selection (every event), the direction of a move, and for pointers the position and
// the objects the pointer is over, pressed and pressed before.
#include <vector>

#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "engine/math/vector.h"

namespace engine {

class BaseInputModule;
class EventSystem;
class Graphic;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem);
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem() const { return eventSystem_.get(); }
  BaseInputModule* currentInputModule() const;
  // The event system's current selection; setting it selects through the event system.
  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* selected);

  // A handler marks the event as taken care of.
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  Ref<EventSystem> eventSystem_;
  bool used_ = false;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
ENGINE_NAMESPACE_ENUM_NAMES(MoveDirection, "MoveDirection", Left, Up, Right, Down, None)

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  // The raw navigation axes.
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

// A graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vector2 screenPosition;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  ENGINE_ENUM_NAMES(InputButton, "PointerEventData.InputButton", Left, Right, Middle)

  using BaseEventData::BaseEventData;

  // -1 for the mouse; a touch's finger id.
  int pointerId = -1;
  InputButton button = InputButton::Left;
  // Screen pixels from the lower left corner.
  Vector2 position;
  // The movement since the previous frame.
  Vector2 delta;
  Vector2 pressPosition;
  // Released over the object it was pressed on, without having left for another object since.
  bool eligibleForClick = false;
  // The wheel's turn in this frame (positive y: away from the user).
  Vector2 scrollDelta;
  // A drag is under way; before it begins, whether it waits for the drag threshold.
  bool dragging = false;
  bool useDragThreshold = true;

  // The object the pointer is over (the one that received the enter notification).
  GameObject* pointerEnter() const { return pointerEnter_.get(); }
  void SetPointerEnter(GameObject* entered) { pointerEnter_ = entered; }
  // The object handling the current press; none while not pressed.
  GameObject* pointerPress() const { return pointerPress_.get(); }
  void SetPointerPress(GameObject* pressed);
  // The object of the press before the current one (or of the last press, while not pressed).
  GameObject* lastPress() const { return lastPress_.get(); }
  // The object under the pointer when it was pressed, whether or not it handles presses.
  GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
  void SetRawPointerPress(GameObject* pressed) { rawPointerPress_ = pressed; }
  // The object that handles the drag of the current press; none while not pressed.
  GameObject* pointerDrag() const { return pointerDrag_.get(); }
  void SetPointerDrag(GameObject* dragged) { pointerDrag_ = dragged; }
  // The pointer is over these objects: the entered one and its parents.
  std::vector<GameObject*> hovered() const;
  void SetHovered(std::vector<GameObject*> objects);
  bool IsHovering(const GameObject* object) const;

  // What is under the pointer now, and what was under it when pressed.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

 private:
  Ref<GameObject> pointerEnter_;
  Ref<GameObject> pointerPress_;
  Ref<GameObject> lastPress_;
  Ref<GameObject> rawPointerPress_;
  Ref<GameObject> pointerDrag_;
  std::vector<Ref<GameObject>> hovered_;
};

}  // namespace engine
