/*
 * Forwards module and selection requests to the event system given at construction, yielding null
 * without one, and keeps a pointer's press history and hovered objects as references.
 */
#include "engine/ui/event_data.h"

#include <algorithm>

#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

BaseInputModule* BaseEventData::currentInputModule() const {
  return eventSystem() ? eventSystem()->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
  return eventSystem() ? eventSystem()->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* selected) {
  if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(selected, *this);
}

void PointerEventData::SetPointerPress(GameObject* pressed) {
  // Setting the same object again must not copy it into lastPress_. Pressing A, releasing to null
  // and then pressing B leaves A there: the null step stores A, and the unassigned press that
  // follows is not copied.
  if (pointerPress_ == pressed) return;
  if (pointerPress_.IsAssigned()) lastPress_ = pointerPress_;
  pointerPress_ = pressed;
}

std::vector<GameObject*> PointerEventData::hovered() const {
  std::vector<GameObject*> out;
  // Entries whose reference tests false are dropped, so the result can be shorter than the list
  // that was set.
  for (const Ref<GameObject>& go : hovered_)
    if (go) out.push_back(go.get());
  return out;
}

void PointerEventData::SetHovered(std::vector<GameObject*> objects) { hovered_.assign(objects.begin(), objects.end()); }

bool PointerEventData::IsHovering(const GameObject* object) const {
  return object &&
         std::any_of(hovered_.begin(), hovered_.end(), [&](const Ref<GameObject>& go) { return go == object; });
}

}  // namespace engine
