/*
 * Tracks a world's enabled event systems, changes the selection, finds the graphics under a point
 * and drives one input module per update. Enabling and disabling edit a list kept in the world,
 * and the first active entry in it is the current system, the one whose Update runs a module. A
 * selection change notifies the old object and then the new one, with a flag that turns away
 * nested changes.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/internal_log.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {
// The world's enabled event systems in the order they were enabled.
struct EnabledEventSystems {
  std::vector<Ref<EventSystem>> list;
};
// Only the address matters: it is the key of this list's slot in the world.
constexpr char kEnabledEventSystemsKey = 0;

std::vector<Ref<EventSystem>>& Enabled(World& world) {
  return world.Slot<EnabledEventSystems>(&kEnabledEventSystemsKey).list;
}
}  // namespace

EventSystem* EventSystem::current() { return current(World::Current()); }

EventSystem* EventSystem::current(World& world) {
  for (const Ref<EventSystem>& system : Enabled(world))
    if (system && system->isActiveAndEnabled()) return system.get();
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& list = Enabled(world());
  // Removing the system before appending it keeps it listed once and puts a re-enabled system
  // last. Empty references are dropped along the way.
  std::erase_if(list, [this](const Ref<EventSystem>& e) { return !e || e == this; });
  list.emplace_back(this);
}

void EventSystem::OnDisable() {
  std::erase_if(Enabled(world()), [this](const Ref<EventSystem>& e) { return !e || e == this; });
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  BaseEventData eventData(this);
  SetSelectedGameObject(selected, eventData);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
  if (selecting_) {
    detail::EngineError(
        "Cannot select " + (selected ? selected->name() : std::string("nothing")) + " while the selection is changing.",
        this);
    return;
  }
  if (selected_ == selected) return;
  // Until this is cleared, a handler that tries to select is refused above. OnDeselect handlers
  // still see the old object as the current selection, and OnSelect handlers already see the new
  // one. Selecting null runs only the first half, because Execute does nothing for a target that
  // is not alive.
  selecting_ = true;
  // Either object may be destroyed by the other's handlers.
  Ref<GameObject> previous = selected_;
  Ref<GameObject> next(selected);
  ExecuteEvents::Execute<IDeselectHandler>(previous.get(), [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
  selected_ = next;
  ExecuteEvents::Execute<ISelectHandler>(next.get(), [&](ISelectHandler& h) { h.OnSelect(eventData); });
  selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
  std::vector<RaycastResult> hits;
  auto groups = GraphicsInDrawOrder(world());
  // Both loops run against the draw order, so what is drawn last is hit first.
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    Canvas* canvas = group->canvas;
    const Camera* camera = canvas->eventCamera();
    if (canvas->renderMode() == Canvas::RenderMode::WorldSpace && !camera) continue;
    canvas->FitToScreen();
    for (auto graphic = group->graphics.rbegin(); graphic != group->graphics.rend(); ++graphic) {
      if (!(*graphic)->raycastTarget()) continue;
      const RectTransform* rect = (*graphic)->rectTransform();
      if (rect && rect->ContainsScreenPoint(screenPosition, camera) &&
          RectMask2D::IsVisibleAt((*graphic)->gameObject(), screenPosition, camera))
        hits.push_back({(*graphic)->gameObject(), *graphic, screenPosition});
    }
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  return currentModule_ && currentModule_->IsPointerOverGameObject(pointerId);
}

void EventSystem::Update() {
  BaseInputModule* module = nullptr;
  for (BaseInputModule* each : GetComponents<BaseInputModule>())
    if (each->isActiveAndEnabled()) {
      module = each;
      break;
    }
  // A second enabled system stops here, so the world's input is processed by one system's module
  // only.
  if (!module || current() != this) return;
  if (currentModule_ != module) {
    // The old module is switched off before the new one is activated, and both happen before the
    // new module's first Process.
    if (currentModule_) currentModule_->DeactivateModule();
    currentModule_ = module;
    module->ActivateModule();
  }
  module->Process();
}

}  // namespace engine
