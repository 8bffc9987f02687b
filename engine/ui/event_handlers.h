#pragma once
// The notifications of the user-interface event system. A component receives one by implementing
// its interface (`class Tile : public Behaviour, public IPointerDownHandler`); ExecuteEvents
// delivers a notification to the components of an object.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/event_data.h"

namespace engine {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and a release on the same object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& eventData) = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// Navigation input while the object is selected.
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(AxisEventData& eventData) = 0;
};

class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& eventData) = 0;
};

class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(BaseEventData& eventData) = 0;
};

// Told when a press may become a drag, before the drag begins: a handler may turn off the drag
// threshold so that the drag starts with the first move.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

// A drag: a pressed pointer that moved farther than the event system's drag threshold. The
// object that handles drags at or above the pressed one gets begin, each move, and end.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// The mouse wheel turned over the object (or over one below it); `scrollDelta` says how far.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

struct ExecuteEvents {
  // Whether the component takes notifications now: a behaviour only while active and enabled.
  static bool ShouldReceive(const Component* component) {
    if (!IsAlive(component)) return false;
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return !behaviour || behaviour->isActiveAndEnabled();
  }

  template <class Handler>
  static bool CanHandle(const GameObject* target) {
    if (!IsAlive(target)) return false;
    for (Component* c : target->components())
      if (dynamic_cast<Handler*>(c) && ShouldReceive(c)) return true;
    return false;
  }

  // Calls `call(handler)` on every component of the target that implements Handler and takes
  // notifications, in component order. A handler may destroy anything: the ones whose component
  // has gone, or no longer takes notifications, are skipped. True when some component was called.
  template <class Handler, class Call>
  static bool Execute(GameObject* target, Call&& call) {
    if (!IsAlive(target)) return false;
    std::vector<Ref<Component>> receivers;
    for (Component* c : target->components())
      if (dynamic_cast<Handler*>(c) && ShouldReceive(c)) receivers.emplace_back(c);
    bool called = false;
    for (const Ref<Component>& receiver : receivers) {
      if (!ShouldReceive(receiver.get())) continue;
      call(*dynamic_cast<Handler*>(receiver.get()));
      called = true;
    }
    return called;
  }

  // The object itself, or its nearest parent, that has a Handler taking notifications.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* go = start; IsAlive(go);
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
      if (CanHandle<Handler>(go)) return go;
    return nullptr;
  }

  // Executes on GetEventHandler<Handler>(start); the object that handled it, or none.
  template <class Handler, class Call>
  static GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* handler = GetEventHandler<Handler>(start);
    if (handler) Execute<Handler>(handler, call);
    return handler;
  }
};

}  // namespace engine
