/*
 * Pushes an element's icon and colour to the bound events whenever the actor changes, with
 * fallbacks when there is no actor.
 */
#include "presentation/element_info_sync.h"

namespace wx {

wx::ElementType ElementInfoSync::ElementType() const {
  const ActorType info = Actor();
  return info ? info->ElementType() : wx::ElementType::Metal;
}

void ElementInfoSync::SetElementType(wx::ElementType value) { SetActor(ElementInfo::GetByElementType(value)); }

void ElementInfoSync::SyncInfo() {
  const ActorType info = Actor();
  icon.Invoke(info ? info->icon : nullptr);
  color.Invoke(info ? info->Color() : engine::Color::white);
}

void ElementInfoSync::OnActorChanged(ActorType prevActor) {
  // The base handles the change first; prevActor is moved away here and must not be read
  // afterwards.
  AgentBehaviour<ElementInfo>::OnActorChanged(std::move(prevActor));
  SyncInfo();
}

}  // namespace wx
