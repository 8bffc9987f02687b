/*
 * Gives input modules their raw input source and turns pointer movement into exit and enter
 * notifications. The pointer's event data holds the last entered object and the chain of hovered
 * ones; each move compares that chain with the new object's parent chain, notifies what differs,
 * and stores the new state between the exits and the enters.
 */
#include "engine/ui/base_input_module.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"

namespace engine {

BaseInput* BaseInputModule::input() {
  if (!input_) input_ = GetComponent<BaseInput>();
  if (!input_) input_ = gameObject()->AddComponent<BaseInput>();
  return input_.get();
}

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseInputModule::OnDisable() {
  if (EventSystem* system = eventSystem(); system && system->currentInputModule() == this) DeactivateModule();
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* entered) {
  std::vector<GameObject*> chain;
  for (GameObject* go = entered; engine::IsAlive(go);
       go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
    chain.push_back(go);
  // The chain is compared too, since reparenting can change the parents while the entered object
  // stays the same.
  if (eventData.pointerEnter() == entered && eventData.hovered() == chain) return;

  // Handlers may destroy any of these.
  const std::vector<Ref<GameObject>> under(chain.begin(), chain.end());
  std::vector<Ref<GameObject>> left;
  for (GameObject* go : eventData.hovered())
    if (std::find(chain.begin(), chain.end(), go) == chain.end()) left.emplace_back(go);
  std::vector<Ref<GameObject>> reached;
  for (GameObject* go : chain)
    if (!eventData.IsHovering(go)) reached.emplace_back(go);

  for (const Ref<GameObject>& go : left)
    ExecuteEvents::Execute<IPointerExitHandler>(go.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(eventData); });
  chain.clear();
  for (const Ref<GameObject>& go : under)
    if (go) chain.push_back(go.get());
  // Null when an exit handler destroyed the entered object, even if its parents survive in the
  // hovered chain.
  eventData.SetPointerEnter(chain.empty() ? nullptr : under.front().get());
  eventData.SetHovered(chain);
  for (const Ref<GameObject>& go : reached)
    ExecuteEvents::Execute<IPointerEnterHandler>(go.get(),
                                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(eventData); });
}

}  // namespace engine
