/*
 * Turns polled input into calls on the handler interfaces of scene objects. Process handles
 * navigation first and then either the touches or the mouse. Each pointer keeps a PointerEventData
 * in pointers_ between frames, and this state links a press to its later drag and release. Within
 * a frame the position and raycast are refreshed before anything else, because hovering, pressing,
 * clicking and scrolling all take their target from that raycast. Handlers run in the middle of
 * these steps and may change the selection or switch the module off.
 */
#include "engine/ui/standalone_input_module.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/world.h"

namespace engine {

namespace {
// A stick must be pushed this far before it navigates.
constexpr float kMoveDeadZone = 0.6f;
// Frame times add up with rounding errors; a repeat due this close to now is due now.
constexpr float kTimeSlack = 1e-4f;

MoveDirection DirectionOf(Vector2 move) {
  // The stronger axis decides, and a tie goes to the vertical one: (0.8, 0.7) is Right, (0.7, 0.7)
  // is Up. A push of exactly the dead zone is still None.
  if (std::fabs(move.x) > std::fabs(move.y)) {
    if (move.x > kMoveDeadZone) return MoveDirection::Right;
    if (move.x < -kMoveDeadZone) return MoveDirection::Left;
    return MoveDirection::None;
  }
  if (move.y > kMoveDeadZone) return MoveDirection::Up;
  if (move.y < -kMoveDeadZone) return MoveDirection::Down;
  return MoveDirection::None;
}
}  // namespace

// The settings are copied one by one because pointers_ holds shared pointers: a memberwise copy
// would leave two modules changing the same pointer state.
StandaloneInputModule::StandaloneInputModule(const StandaloneInputModule& other)
    : BaseInputModule(other),
      horizontalAxis_(other.horizontalAxis_),
      verticalAxis_(other.verticalAxis_),
      submitButton_(other.submitButton_),
      cancelButton_(other.cancelButton_),
      inputActionsPerSecond_(other.inputActionsPerSecond_),
      repeatDelay_(other.repeatDelay_) {}

void StandaloneInputModule::Process() {
  if (!eventSystem()) return;
  ProcessNavigation();
  if (input()->touchCount() > 0)
    ProcessTouches();
  else if (input()->mousePresent())
    ProcessMouse();
}

// A direction already held at activation therefore counts as new and moves at once.
void StandaloneInputModule::ActivateModule() { heldDirection_ = MoveDirection::None; }

void StandaloneInputModule::DeactivateModule() {
  // The map is emptied before any handler runs, so a handler that reaches pointers_ again cannot
  // disturb this loop. The clear() is there because a moved-from map has no guaranteed content.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, pointer] : pointers) {
    const Ref<GameObject> pressed(pointer->pointerPress());
    ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(*pointer); });
    if (const Ref<GameObject> dragged(pointer->pointerDrag()); dragged && pointer->dragging)
      ExecuteEvents::Execute<IEndDragHandler>(dragged.get(), [&](IEndDragHandler& h) { h.OnEndDrag(*pointer); });
    // A Release further up the call stack may still be using this pointer, when its up handler
    // switched the module off. With these fields cleared it sends neither a click nor a second end
    // of the drag.
    pointer->dragging = false;
    pointer->SetPointerDrag(nullptr);
    pointer->SetPointerPress(nullptr);
    pointer->eligibleForClick = false;
    HandlePointerExitAndEnter(*pointer, nullptr);
  }
  heldDirection_ = MoveDirection::None;
  if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(nullptr);
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* pointer = GetPointerData(pointerId);
  return pointer && pointer->pointerEnter();
}

const PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

std::shared_ptr<PointerEventData> StandaloneInputModule::Pointer(int pointerId) {
  // An unknown id gets its entry here, so callers that need to know whether the pointer is new
  // must look in pointers_ before calling this.
  auto& pointer = pointers_[pointerId];
  if (!pointer) {
    pointer = std::make_shared<PointerEventData>(eventSystem());
    pointer->pointerId = pointerId;
  }
  return pointer;
}

void StandaloneInputModule::ProcessNavigation() {
  EventSystem* system = eventSystem();
  const Vector2 move(input()->GetAxisRaw(horizontalAxis_), input()->GetAxisRaw(verticalAxis_));
  const MoveDirection direction = DirectionOf(move);
  const float now = world().time().unscaledTime();
  bool send = false;
  if (direction == MoveDirection::None) {
    heldDirection_ = MoveDirection::None;
  } else if (direction != heldDirection_) {
    send = true;
    heldDirection_ = direction;
    // With the default settings, a direction first held at 2.0 s moves at 2.0, then at 2.5, 2.6,
    // 2.7 and so on. Changing direction starts this over with an immediate move.
    nextMoveTime_ = now + repeatDelay_;
  } else if (now + kTimeSlack >= nextMoveTime_) {
    send = true;
    // The next repeat counts from now and not from the time it was due, so a long frame causes one
    // move and no burst to catch up. A rate of zero or less allows the one repeat after the delay,
    // then none until the direction changes or is let go.
    nextMoveTime_ =
        inputActionsPerSecond_ > 0 ? now + 1 / inputActionsPerSecond_ : std::numeric_limits<float>::infinity();
  }
  if (send) {
    AxisEventData data(system);
    data.moveVector = move;
    data.moveDir = direction;
    ExecuteEvents::Execute<IMoveHandler>(system->currentSelectedGameObject(), [&](IMoveHandler& h) { h.OnMove(data); });
  }
  // The selection is read again for each event, so if a move in this same frame changed it, the
  // submit goes to the newly selected object.
  if (input()->GetButtonDown(submitButton_)) {
    BaseEventData data(system);
    ExecuteEvents::Execute<ISubmitHandler>(system->currentSelectedGameObject(),
                                           [&](ISubmitHandler& h) { h.OnSubmit(data); });
  }
  if (input()->GetButtonDown(cancelButton_)) {
    BaseEventData data(system);
    ExecuteEvents::Execute<ICancelHandler>(system->currentSelectedGameObject(),
                                           [&](ICancelHandler& h) { h.OnCancel(data); });
  }
}

void StandaloneInputModule::MovePointer(PointerEventData& pointer, Vector2 position, bool first) {
  // Must come before the position is overwritten. A new pointer has no earlier position, and
  // measuring from the default one would look like a sudden jump.
  pointer.delta = first ? Vector2::zero : position - pointer.position;
  pointer.position = position;
  const auto hits = eventSystem()->RaycastAll(position);
  pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult{nullptr, nullptr, position} : hits.front();
}

void StandaloneInputModule::ProcessMouse() {
  const bool first = !pointers_.contains(kMousePointerId);
  const auto mouse = Pointer(kMousePointerId);
  const Vector2 position = input()->mousePosition();
  // A mouse that stands still with its button neither going down, held nor going up stays over
  // what it was over: no raycast (a headless frame, which nobody points at, does none at all).
  const bool still = !first && position == mouse->position && !input()->GetMouseButtonDown(0) &&
                     !input()->GetMouseButton(0) && !input()->GetMouseButtonUp(0);
  if (still)
    mouse->delta = Vector2::zero;
  else
    MovePointer(*mouse, position, first);
  // Hovering is brought up to date before the press. Press, drag and release then follow in that
  // order, so a button that goes down and up within one frame still gives a complete click.
  HandlePointerExitAndEnter(*mouse, mouse->pointerCurrentRaycast.gameObject.get());
  if (input()->GetMouseButtonDown(0)) Press(*mouse);
  if (!still) ProcessDrag(*mouse);
  if (input()->GetMouseButtonUp(0)) Release(*mouse);
  // Runs on still frames too, since the wheel can turn while the mouse rests; the target is then
  // the raycast kept from an earlier frame.
  ProcessScroll(*mouse, input()->mouseScrollDelta());
}

void StandaloneInputModule::ProcessScroll(PointerEventData& pointer, Vector2 delta) {
  pointer.scrollDelta = delta;
  if (delta == Vector2::zero) return;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(pointer.pointerCurrentRaycast.gameObject.get(),
                                                  [&](IScrollHandler& h) { h.OnScroll(pointer); });
}

void StandaloneInputModule::ProcessDrag(PointerEventData& pointer) {
  const Ref<GameObject> dragged(pointer.pointerDrag());
  if (!dragged || pointer.delta == Vector2::zero) return;
  if (!pointer.dragging) {
    const float threshold = static_cast<float>(eventSystem()->pixelDragThreshold());
    // Measures the whole way from the press, not this frame's step, and compares squares to avoid
    // a root. With a threshold of 10, a move of (6, 7) gives 85 < 100 and waits, while (6, 8)
    // gives 100 and starts the drag.
    if (pointer.useDragThreshold && (pointer.position - pointer.pressPosition).sqrMagnitude() < threshold * threshold)
      return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragged.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
    pointer.dragging = true;
  }
  // A drag of something other than what was pressed takes the press away from it: no click.
  if (const Ref<GameObject> pressed(pointer.pointerPress()); pressed && pressed != dragged) {
    // Clearing the press below also makes this happen once per drag, as later frames find no
    // pressed object.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    pointer.eligibleForClick = false;
    pointer.SetPointerPress(nullptr);
    pointer.SetRawPointerPress(nullptr);
  }
  ExecuteEvents::Execute<IDragHandler>(dragged.get(), [&](IDragHandler& h) { h.OnDrag(pointer); });
}

void StandaloneInputModule::ProcessTouches() {
  const int count = input()->touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch touch = input()->GetTouch(i);
    const bool first = !pointers_.contains(touch.fingerId);
    const auto pointer = Pointer(touch.fingerId);
    MovePointer(*pointer, touch.position, first);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // The pointer has already been moved, so the click test uses the touch's final position.
      Release(*pointer);
      HandlePointerExitAndEnter(*pointer, nullptr);
      // Without this, a later touch with the same finger id would not count as new and would get a
      // delta from the old position.
      pointers_.erase(touch.fingerId);
      continue;
    }
    HandlePointerExitAndEnter(*pointer, pointer->pointerCurrentRaycast.gameObject.get());
    if (touch.phase == TouchPhase::Began) Press(*pointer);
    ProcessDrag(*pointer);
  }
}

void StandaloneInputModule::Press(PointerEventData& pointer) {
  EventSystem* system = eventSystem();
  // Copied before any handler runs, so that the selection, press and drag targets are all looked
  // up from the same object.
  const Ref<GameObject> over = pointer.pointerCurrentRaycast.gameObject;
  pointer.Reset();
  pointer.eligibleForClick = true;
  pointer.pressPosition = pointer.position;
  pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;

  // The selection changes first, so that the press handlers already see it.
  GameObject* selectTarget = ExecuteEvents::GetEventHandler<ISelectHandler>(over.get());
  const auto* selectable = selectTarget ? selectTarget->GetComponent<Selectable>() : nullptr;
  // A press on the object that is already selected keeps it selected even if it fails this test;
  // the branch below clears only a selection that lies elsewhere.
  if (selectable && selectable->IsInteractable() && selectable->navigation().mode != Navigation::Mode::None)
    system->SetSelectedGameObject(selectTarget, pointer);
  else if (system->currentSelectedGameObject() != selectTarget)
    system->SetSelectedGameObject(nullptr, pointer);

  GameObject* pressTarget = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over.get());
  // Lets an object that handles only clicks be remembered as pressed, which Release needs before
  // it sends a click.
  if (!pressTarget) pressTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
  pointer.SetPointerPress(pressTarget);
  pointer.SetRawPointerPress(over.get());
  ExecuteEvents::Execute<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });

  pointer.dragging = false;
  // Set before the handlers below run, because they may turn it off again, as Slider does.
  pointer.useDragThreshold = true;
  pointer.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(over.get()));
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      pointer.pointerDrag(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer); });
}

void StandaloneInputModule::Release(PointerEventData& pointer) {
  const Ref<GameObject> pressed(pointer.pointerPress());
  ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
  GameObject* clickTarget =
      ExecuteEvents::GetEventHandler<IPointerClickHandler>(pointer.pointerCurrentRaycast.gameObject.get());
  // The click handler is looked up from where the pointer is now, so pressing one button and
  // letting go over another clicks neither.
  if (pressed && pressed == clickTarget && pointer.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressed.get(),
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
  pointer.eligibleForClick = false;
  pointer.SetPointerPress(nullptr);
  pointer.SetRawPointerPress(nullptr);
  const Ref<GameObject> dragged(pointer.pointerDrag());
  if (dragged && pointer.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(dragged.get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
  pointer.dragging = false;
  pointer.SetPointerDrag(nullptr);
}

}  // namespace engine
